/*
 * Fills, writes and reads back one recorded run. A recording gets its header from SetMetadata and
 * its frames from AppendFrame; Serialize then writes header and frames in one fixed order, which
 * Deserialize must follow field by field because the file carries no tags. Differences between
 * file versions are settled on the reading side, and malformed input leaves Deserialize as a
 * GhostFormatError.
 */
#include "race/ghosts/format/Ghost.h"

#include "race/ghosts/format/GhostReader.h"
#include "race/ghosts/format/GhostWriter.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace Tandor {

Ghost::Ghost(int minimumFrameBuffer) {
    // A negative count cast to size_t would become enormous and make reserve throw, so zero and
    // below reserve nothing.
    if (minimumFrameBuffer > 0) Frames.reserve(std::size_t(minimumFrameBuffer));
}

void Ghost::SetMetadata(std::string_view id, std::string_view name, std::string_view trackId,
                        std::string_view raceType, int time, int fixedTimeStep, bool finished) {
    SetMetadata(id, name, trackId, raceType, time, fixedTimeStep, finished, Engine::DateTime::UtcNow());
}

void Ghost::SetMetadata(std::string_view id, std::string_view name, std::string_view trackId,
                        std::string_view raceType, int time, int fixedTimeStep, bool finished,
                        Engine::DateTime recordedUtc) {
    Id = id;
    Name = name;
    TrackId = trackId;
    RaceType = raceType;
    Time = time;
    // The value is kept as steps per second, not as the length of one step.
    RecordedFrameRate = fixedTimeStep;
    Finished = finished;
    Version = CurrentVersion;
    RecordedDateUTC = recordedUtc;
}

void Ghost::AppendFrame(const GhostFrame& frame) {
    Frames.push_back(frame);
    Length = int(Frames.size());
}

std::int8_t Ghost::ToSByte(float value) {
    // NaN needs its own answer: fmax would drop it in favour of -1, and the result would be -127.
    // Otherwise 0.5 gives 63.5, stored as 63, and -0.5 gives -63.
    if (std::isnan(value)) return 0;
    float clamped = std::fmin(std::fmax(value, -1.0f), 1.0f);
    return static_cast<std::int8_t>(std::trunc(clamped * 127.0f));
}

void Ghost::Serialize(GhostWriter& writer) const {
    // The frames below always go out in the newest layout, so the version number must say so too,
    // even for a ghost read from an older file.
    writer.WriteInt32(CurrentVersion);
    writer.WriteString(Id);
    writer.WriteString(Name);
    writer.WriteString(TrackId);
    writer.WriteString(RaceType);
    writer.WriteInt32(Time);
    writer.WriteBool(Finished);
    // The frame list is the truth: a stale Length would make a file that cannot be read back.
    writer.WriteInt32(static_cast<std::int32_t>(Frames.size()));
    writer.WriteString(RecordedDateUTC.ToIsoString());
    writer.WriteInt32(RecordedFrameRate);
    for (const GhostFrame& frame : Frames)
        frame.Serialize(writer);
}

Ghost Ghost::Deserialize(GhostReader& reader) {
    Ghost ghost;
    ghost.Version = reader.ReadInt32();
    ghost.Id = reader.ReadString();
    ghost.Name = reader.ReadString();
    ghost.TrackId = reader.ReadString();
    ghost.RaceType = reader.ReadString();
    ghost.Time = reader.ReadInt32();
    ghost.Finished = reader.ReadBool();
    ghost.Length = reader.ReadInt32();
    std::string dateText = reader.ReadString();
    auto date = Engine::DateTime::TryParse(dateText);
    if (!date) {
        // Quoted only when it could be a date: a corrupt file may put kilobytes of anything here,
        // and the message is one line of a tool's output.
        const bool printable =
            dateText.size() <= 40 &&
            std::all_of(dateText.begin(), dateText.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
        throw GhostFormatError(
            printable ? fmt::format("the recording date \"{}\" does not parse", dateText)
                      : fmt::format("the recording date ({} bytes) does not parse", dateText.size()));
    }
    ghost.RecordedDateUTC = *date;

    const int v = ghost.Version;
    // After the date, versions 5 and 6 hold a frame rate and one more int32, version 7 only the
    // int32 dropped below, version 8 neither, and 9 and up only the frame rate. A wrong choice
    // here would shift every frame that follows.
    const bool hasFrameRate = v >= 5 && v != 7 && v != 8;
    ghost.RecordedFrameRate = hasFrameRate ? reader.ReadInt32() : kDefaultFrameRate;
    if (v <= 7) reader.ReadInt32();

    if (ghost.Length < 0) throw GhostFormatError(fmt::format("the frame count {} is negative", ghost.Length));
    // Checked before reserving: a corrupt count must fail here, not in the allocator.
    const std::size_t frameBytes = std::size_t(GhostFrame::SizeForVersion(v));
    // Dividing the bytes left avoids a product that could overflow. With 3600 bytes left, a
    // version 10 file may claim up to 100 frames of 36 bytes; 101 is refused. Bytes left over
    // after the last frame are not an error.
    if (std::size_t(ghost.Length) > reader.Remaining() / frameBytes)
        throw GhostFormatError(fmt::format("{} frames of {} bytes do not fit in the {} bytes left",
                                           ghost.Length, frameBytes, reader.Remaining()));
    ghost.Frames.reserve(std::size_t(ghost.Length));
    for (int i = 0; i < ghost.Length; ++i)
        ghost.Frames.push_back(GhostFrame::Deserialize(reader, v));
    return ghost;
}

} // namespace Tandor
