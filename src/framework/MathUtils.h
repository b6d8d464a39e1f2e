/// The game's shared scalar and geometric helpers: rounding, remapping, unit conversion, curve
/// interpolation, interception and a constraint impulse. None allocates.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/RigidBody.h"

#include <utility>

namespace Tandor {

struct MathUtils {
    /// Rounds to `digits` decimal places in single precision; exact halves go to the even
    /// neighbour (2.5 → 2, 3.5 → 4 with 0 digits).
    static float Round(float value, int digits);
    static Engine::Vector3 Round(Engine::Vector3 value, int digits);

    /// Maps s from [a1, a2] onto [b1, b2] without clamping; equal a1 and a2 give b1.
    static float ReMap(float a1, float a2, float b1, float b2, float s);
    static double ReMap(double a1, double a2, double b1, double b2, double s);

    static float MSToKPH(float ms) { return ms * 3.6f; }
    static float KPHToMS(float kph) { return kph / 3.6f; }

    /// Where current lies from min (0) to max (1); equal ends give 0.
    static float Normalize(float current, float min, float max);
    static float ClampNormalize(float current, float min, float max);

    /// The uniform Catmull-Rom point between b (u = 0) and c (u = 1).
    static Engine::Vector3 Interpolate(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c,
                                       Engine::Vector3 d, float u);

    /// The velocity with which a body at `origin`, moving at speed `velocity`, meets a target at
    /// `targetOrigin` moving with `targetVelocity`, the two of the given radii. The time and
    /// point of meeting are written when the meeting lies ahead; otherwise they stay 0 and zero.
    static Engine::Vector3 FindInterceptVector(Engine::Vector3 origin, float velocity, float radius,
                                               Engine::Vector3 targetOrigin, Engine::Vector3 targetVelocity,
                                               float targetRadius, float& timeToCollision,
                                               Engine::Vector3& collisionPoint);

    /// The impulse along `axis` at `worldPosition` that removes `velocityError` of the body's
    /// velocity there, with the inertia taken as diagonal in the body's frame. `e` is unused.
    /// A body that no impulse can move gives 0.
    static float CalculateVelocityConstraintImpulseMagnitude(const Engine::RigidBody& rigidBody,
                                                             Engine::Vector3 worldPosition,
                                                             float velocityError, Engine::Vector3 axis,
                                                             float e);

    /// True when b2 reaches outside b1 on any axis.
    static bool BoundsOutsideBounds(const Engine::Bounds& b1, const Engine::Bounds& b2);

    template <typename T>
    static void Swap(T& lhs, T& rhs) {
        using std::swap;
        swap(lhs, rhs);
    }
};

} // namespace Tandor
