/*
 * Writes and reads one frame as a fixed run of bytes with no padding or tags. Both methods must
 * keep the same field order, and their byte counts must match SizeForVersion, which
 * Ghost::Deserialize uses to judge a file's frame count before reading any frame.
 */
#include "race/ghosts/format/GhostFrame.h"

#include "race/ghosts/format/GhostReader.h"
#include "race/ghosts/format/GhostWriter.h"

namespace Tandor {

void GhostFrame::Serialize(GhostWriter& writer) const {
    writer.WriteFloat(Position.x);
    writer.WriteFloat(Position.y);
    writer.WriteFloat(Position.z);
    writer.WriteFloat(Rotation.x);
    writer.WriteFloat(Rotation.y);
    writer.WriteFloat(Rotation.z);
    writer.WriteFloat(Rotation.w);
    writer.WriteFloat(Speed);
    writer.WriteInt8(Throttle);
    writer.WriteInt8(Brake);
    writer.WriteInt8(SteeringAngle);
    // Eight floats take 32 bytes, the three inputs 3 and the state 1, which makes kSize.
    writer.WriteUInt8(mState);
}

GhostFrame GhostFrame::Deserialize(GhostReader& reader, int version) {
    GhostFrame frame;
    frame.Position.x = reader.ReadFloat();
    frame.Position.y = reader.ReadFloat();
    frame.Position.z = reader.ReadFloat();
    frame.Rotation.x = reader.ReadFloat();
    frame.Rotation.y = reader.ReadFloat();
    frame.Rotation.z = reader.ReadFloat();
    frame.Rotation.w = reader.ReadFloat();
    frame.Speed = reader.ReadFloat();
    // In older files the state byte comes straight after the speed, at offset 32 instead of 35,
    // and the inputs stay 0.
    if (version >= 10) {
        frame.Throttle = reader.ReadInt8();
        frame.Brake = reader.ReadInt8();
        frame.SteeringAngle = reader.ReadInt8();
    }
    frame.mState = reader.ReadUInt8();
    return frame;
}

} // namespace Tandor
