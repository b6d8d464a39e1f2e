/// One recorded run of one car on one track: whose, where, how long, at what rate, and a frame per
/// fixed step. Reads every file version the game has shipped and always writes version 10.
#pragma once

#include "engine/core/DateTime.h"
#include "race/ghosts/format/GhostFrame.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tandor {

class Ghost {
public:
    static constexpr int CurrentVersion = 10;
    /// Frame rate of files whose version did not store one.
    static constexpr int kDefaultFrameRate = 120;

    int Version = CurrentVersion;
    std::string Id;   ///< Backend id of the recording player.
    std::string Name; ///< Driver's display name.
    std::string TrackId;
    std::string RaceType; ///< "Tutorial", "Campaign" or "Tournament".
    int Time = 0;         ///< Finish time, milliseconds.
    bool Finished = false;
    int Length = 0; ///< Number of frames; kept equal to Frames.size().
    Engine::DateTime RecordedDateUTC;
    int RecordedFrameRate = kDefaultFrameRate; ///< Whole fixed steps per second when recorded.
    std::vector<GhostFrame> Frames;

    Ghost() = default;
    /// Reserves room for a recording of that many frames so recording does not reallocate.
    explicit Ghost(int minimumFrameBuffer);

    /// The header of a fresh recording, dated now (UTC, from the engine clock) and marked with the
    /// current version.
    void SetMetadata(std::string_view id, std::string_view name, std::string_view trackId,
                     std::string_view raceType, int time, int fixedTimeStep, bool finished);
    void SetMetadata(std::string_view id, std::string_view name, std::string_view trackId,
                     std::string_view raceType, int time, int fixedTimeStep, bool finished,
                     Engine::DateTime recordedUtc);

    /// Appends a frame and keeps Length in step.
    void AppendFrame(const GhostFrame& frame);

    bool Validate(std::string_view trackId, std::string_view raceType) const {
        return TrackId == trackId && RaceType == raceType;
    }

    /// Clamped to −1 .. 1, × 127, truncated toward zero; NaN gives 0.
    static std::int8_t ToSByte(float value);
    static float FromSByte(std::int8_t value) { return float(value) / 127.0f; }

    /// Writes version 10 whatever Version says, so a ghost read from an old file comes back as a
    /// readable version-10 file. Throws GhostFormatError on a string that is not UTF-8.
    void Serialize(GhostWriter& writer) const;
    /// Throws GhostFormatError when the bytes end early or hold a malformed value.
    static Ghost Deserialize(GhostReader& reader);
};

} // namespace Tandor
