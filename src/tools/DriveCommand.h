/// `tandor-tools drive`: the autopilot races a track scene and reports how it went.
#pragma once

#include <string>

namespace Tandor::Tools {

struct DriveOptions {
    std::string Scene;    ///< A baked scene file or a track layout's name.
    std::string GhostOut; ///< Where to write the run's ghost; empty for none.
    std::string PlayerId = "Autopilot";
    std::string TrackId;   ///< Defaults to the scene's name.
    float TimeLimit = 300; ///< Seconds of race before giving up.
};

/// Prints {"Finished", "Time", "WallHits", "DriftZones"} as JSON; 1 when the scene cannot load.
int RunDrive(const DriveOptions& options);

} // namespace Tandor::Tools
