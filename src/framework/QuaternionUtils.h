/// Quaternion arithmetic outside the unit sphere, for integrating rotations.
#pragma once

#include "engine/core/Math.h"

namespace Tandor {

struct QuaternionUtils {
    /// Component-wise; not normalised.
    static Engine::Quaternion Add(Engine::Quaternion a, Engine::Quaternion b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    static Engine::Quaternion Scale(float s, Engine::Quaternion q) {
        return {q.x * s, q.y * s, q.z * s, q.w * s};
    }
    /// One explicit Euler step of q under angular velocity ω (rad/s) for t seconds:
    /// q + (t/2) (ω, 0) q. Not normalised: callers that need a rotation normalise.
    static Engine::Quaternion Integrate(Engine::Quaternion q, Engine::Vector3 angularVelocity, float t) {
        Engine::Quaternion spin{angularVelocity.x, angularVelocity.y, angularVelocity.z, 0};
        return Add(q, Scale(t * 0.5f, spin) * q);
    }
};

} // namespace Tandor
