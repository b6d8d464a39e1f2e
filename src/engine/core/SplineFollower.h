/// Moves a place along a spline by distance or speed, with a choice of what happens at the ends,
/// and gives the position and rotation that an object riding it should take.
#pragma once

#include "engine/core/SplineTracer.h"

#include <functional>

namespace Engine {

class SplineFollower : public SplineTracer {
public:
    enum class WrapModes {
        Clamp,   ///< stops at the end
        Loop,    ///< carries on from the other end
        PingPong ///< turns round at the end
    };

    explicit SplineFollower(const Spline* spline = nullptr) : SplineTracer(spline) {}

    Spline::Directions Direction = Spline::Directions::Forward;
    WrapModes WrapMode = WrapModes::Clamp;
    float Speed = 0; ///< World units per second along Direction; may be negative.
    /// Where the object sits in the sample's frame: x along Right, y along Normal, z along Direction.
    Vector3 Offset;
    /// Called when a move arrives at percent 1 or 0 (in that move's direction), before any wrap.
    std::function<void(SplineFollower&)> OnEndReached;
    std::function<void(SplineFollower&)> OnBeginningReached;

    /// Goes `distance` world units along Direction (backwards when negative), firing triggers and
    /// end callbacks on the way. A loop may go round several times in one move.
    void Move(float distance);
    void Update(float deltaTime) { Move(Speed * deltaTime); }

    Vector3 Position() const;
    Quaternion Rotation() const;
};

} // namespace Engine
