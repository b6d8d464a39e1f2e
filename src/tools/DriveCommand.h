/// `tandor-tools drive`: the autopilot races a track scene and reports how it went.
#pragma once

#include "race/ghosts/format/Ghost.h"
#include "tools/Autopilot.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Tandor::Tools {

struct DriveOptions {
    std::string Scene;    ///< A baked scene file or a track layout's name.
    std::string GhostOut; ///< Where to write the run's ghost; empty for none.
    std::string PlayerId = "Autopilot";
    std::string TrackId;   ///< Defaults to the scene's name.
    float TimeLimit = 300; ///< Seconds of race before giving up.
    /// Non-zero: instead of the autopilot, buttons are mashed from this seed (held for random
    /// spans), to shake out tunnelling and NaNs.
    std::uint64_t RandomInputSeed = 0;
    Autopilot::Styles Style = Autopilot::Styles::Racing;
    /// Which of the autopilot's variants drives; −1 tries them in turn until one is clean.
    int Attempt = -1;
    int StartGridOffset = 0; ///< The grid slot the car starts on.
    /// Drives as a player of the game must: the throttle held on, as the touch controls hold it by
    /// default, so that the autopilot slows only by braking; and the buttons pressed once a frame
    /// of a game at 60 frames a second.
    bool AsPlayer = false;
};

struct DriveResult {
    bool Loaded = false; ///< False when the scene could not be found or read; Error says why.
    std::string Error;
    bool Finished = false;
    int Time = -1; ///< Milliseconds; −1 without a finish.
    int WallHits = 0;
    int DriftZones = 0; ///< Drift zones driven through without failing.
    int DriftZonesOnTrack = 0;
    int Attempt = 0; ///< The autopilot variant that drove this run.
    /// Finished without touching a wall or falling off, and, driving to race, through every drift zone.
    bool Clean = false;
    double Progress = 0; ///< 0..1 of the navigation line.
    std::optional<Ghost> RecordedGhost;
    /// Metres the car's origin got below the road while over it (|offset| < 0.9): negative would
    /// mean it sank into the road.
    float LowestHeightOnRoad = 0;
    /// Largest |offset| in half road widths while at road height: past the walls means through one.
    float WidestOffsetAtRoadLevel = 0;
    int Respawns = 0; ///< Times the car fell off the course and was put back.
};

/// Races the scene with the autopilot, one fixed step at a time without a window. Unless told
/// which, it tries the autopilot's variants in turn and keeps the first clean run (or, when none
/// is, the last).
DriveResult Drive(const DriveOptions& options);
/// Prints {"Finished", "Time", "WallHits", "DriftZones"} as JSON; 1 when the scene cannot load.
int RunDrive(const DriveOptions& options);

} // namespace Tandor::Tools
