/// Small vector helpers shared by the car, the cameras and the collision code.
#pragma once

#include "engine/core/Math.h"

namespace Tandor {

struct Vector3Utils {
    static Engine::Vector3 GetX0Z(Engine::Vector3 v) { return {v.x, 0, v.z}; }
    static Engine::Vector3 Abs(Engine::Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

    /// (pitch, yaw) in degrees: pitch positive looking down, yaw positive turning right from +z.
    /// A vector of length 0.001 or less gives (0, 0).
    static Engine::Vector2 ToPitchYaw(Engine::Vector3 v);
    /// The unit direction of pitch `yawPitch.x` and yaw `yawPitch.y` in degrees; the inverse of
    /// ToPitchYaw while the pitch is within ±90.
    static Engine::Vector3 FromPitchYaw(Engine::Vector2 yawPitch);

    /// The thresholds apply to the plain dot product: pass unit vectors for an angle test.
    static bool AreParallel(Engine::Vector3 v1, Engine::Vector3 v2, float threshold) {
        float dot = Engine::Vector3::Dot(v1, v2);
        return dot > threshold || dot < -threshold;
    }
    static bool AreSameDirection(Engine::Vector3 v1, Engine::Vector3 v2, float threshold) {
        return Engine::Vector3::Dot(v1, v2) > threshold;
    }
    /// The dot product, or 0 when its size is below the threshold.
    static float ThresholdDot(Engine::Vector3 v1, Engine::Vector3 v2, float threshold) {
        float dot = Engine::Vector3::Dot(v1, v2);
        return std::fabs(dot) < threshold ? 0.0f : dot;
    }
    /// Component by component; a zero divisor component gives 0 in place of an infinity.
    static Engine::Vector3 Divide(Engine::Vector3 v, Engine::Vector3 v2);
    /// v shortened to `maxMagnitude` when longer.
    static Engine::Vector3 Clamp(Engine::Vector3 v, float maxMagnitude);
    /// The largest component; NaN components are passed over (all NaN gives minus infinity).
    static float GetMaxComponent(Engine::Vector3 v);
};

} // namespace Tandor
