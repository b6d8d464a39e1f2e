/// One recorded fixed step of a ghost: the car's pose, speed, inputs and state bits.
#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

#include <cstdint>

namespace Tandor {

class GhostReader;
class GhostWriter;

struct GhostFrame {
    /// Bytes of a frame in files of version 10 and above; older files lack the three inputs.
    static constexpr int kSize = 36;
    static constexpr int kSizeWithoutInputs = 33;

    static constexpr std::uint8_t kDriftingBit = 1;
    static constexpr std::uint8_t kGroundedBit = 2;
    static constexpr std::uint8_t kBoostingBit = 4;

    Engine::Vector3 Position;      ///< World position, metres.
    Engine::Quaternion Rotation;   ///< World rotation, unit quaternion.
    float Speed = 0;               ///< Signed speed of the car model, m/s.
    std::int8_t Throttle = 0;      ///< Input × 127, −127 .. 127.
    std::int8_t Brake = 0;         ///< Input × 127.
    std::int8_t SteeringAngle = 0; ///< Steering −1 .. 1 × 127.
    std::uint8_t mState = 0;       ///< Drifting, grounded and boosting bits.

    bool Drifting() const { return (mState & kDriftingBit) != 0; }
    bool Grounded() const { return (mState & kGroundedBit) != 0; }
    bool Boosting() const { return (mState & kBoostingBit) != 0; }
    void SetDrifting(bool on) { SetBit(kDriftingBit, on); }
    void SetGrounded(bool on) { SetBit(kGroundedBit, on); }
    void SetBoosting(bool on) { SetBit(kBoostingBit, on); }

    /// Always the 36-byte layout.
    void Serialize(GhostWriter& writer) const;
    /// Reads the layout of the given file version. Throws GhostFormatError when the bytes run out.
    static GhostFrame Deserialize(GhostReader& reader, int version);

    /// Bytes a frame takes in a file of the given version.
    static constexpr int SizeForVersion(int version) { return version >= 10 ? kSize : kSizeWithoutInputs; }

private:
    void SetBit(std::uint8_t bit, bool on) {
        mState = on ? std::uint8_t(mState | bit) : std::uint8_t(mState & ~bit);
    }
};

} // namespace Tandor
