#include "framework/MathUtils.h"

#include <cmath>

namespace Tandor {

using Engine::Vector3;

float MathUtils::Round(float value, int digits) {
    float scale = std::pow(10.0f, static_cast<float>(digits));
    float r = value * scale;
    if (!std::isfinite(r) || scale == 0.0f) return value;
    // nearbyint rounds to nearest with ties to even in one exact step; adding 0.5 and flooring
    // would round 0.49999997 up, because the sum itself rounds to 1.
    return std::nearbyint(r) / scale;
}

Vector3 MathUtils::Round(Vector3 value, int digits) {
    return {Round(value.x, digits), Round(value.y, digits), Round(value.z, digits)};
}

float MathUtils::ReMap(float a1, float a2, float b1, float b2, float s) {
    if (a1 == a2) return b1;
    return (b2 - b1) * (s - a1) / (a2 - a1) + b1;
}

double MathUtils::ReMap(double a1, double a2, double b1, double b2, double s) {
    if (a1 == a2) return b1;
    return (b2 - b1) * (s - a1) / (a2 - a1) + b1;
}

float MathUtils::Normalize(float current, float min, float max) {
    if (min == max) return 0.0f;
    return (current - min) / (max - min);
}

float MathUtils::ClampNormalize(float current, float min, float max) {
    return Engine::Mathf::Clamp01(Normalize(current, min, max));
}

Vector3 MathUtils::Interpolate(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float u) {
    return ((-a + b * 3.0f - c * 3.0f + d) * (u * u * u) + (a * 2.0f - b * 5.0f + c * 4.0f - d) * (u * u) +
            (-a + c) * u + b * 2.0f) *
           0.5f;
}

Vector3 MathUtils::FindInterceptVector(Vector3 origin, float velocity, float radius, Vector3 targetOrigin,
                                       Vector3 targetVelocity, float targetRadius, float& timeToCollision,
                                       Vector3& collisionPoint) {
    timeToCollision = 0;
    collisionPoint = Vector3::Zero();
    Vector3 dir = (targetOrigin - origin).Normalized();
    float along = Vector3::Dot(targetVelocity, dir);
    Vector3 vj = dir * along;
    Vector3 vi = targetVelocity - vj;
    float across = vi.Magnitude();
    if (velocity < across) return targetVelocity.Normalized() * across;

    float s = std::sqrt(velocity * velocity - across * across);
    // The gap closes at s less the target's speed away from us: a target coming towards us
    // closes it faster, so the signed component counts, not its size.
    float closing = s - along;
    if (closing > 0.0f) {
        timeToCollision = ((origin - targetOrigin).Magnitude() - radius - targetRadius) / closing;
    }
    Vector3 result = dir * s + vi;
    if (timeToCollision > 0) collisionPoint = origin + result * timeToCollision;
    return result;
}

float MathUtils::CalculateVelocityConstraintImpulseMagnitude(const Engine::RigidBody& rigidBody,
                                                             Vector3 worldPosition, float velocityError,
                                                             Vector3 axis, float /*e*/) {
    Vector3 r = worldPosition - rigidBody.Position();
    Engine::Quaternion q = rigidBody.Rotation();
    // The inverse inertia in world space, with the tensor diagonal in the body's frame; a zero
    // axis of the tensor is infinitely stiff.
    Vector3 local = Engine::Quaternion::Inverse(q) * Vector3::Cross(r, axis);
    Vector3 inertia = rigidBody.InertiaTensor;
    Vector3 scaled{inertia.x != 0 ? local.x / inertia.x : 0.0f, inertia.y != 0 ? local.y / inertia.y : 0.0f,
                   inertia.z != 0 ? local.z / inertia.z : 0.0f};
    Vector3 angular = q * scaled;
    float inverseMass = rigidBody.Mass > 0 ? 1.0f / rigidBody.Mass : 0.0f;
    float k = inverseMass + Vector3::Dot(Vector3::Cross(angular, r), axis);
    if (!(k != 0.0f) || !std::isfinite(k)) return 0.0f;
    return -velocityError / k;
}

bool MathUtils::BoundsOutsideBounds(const Engine::Bounds& b1, const Engine::Bounds& b2) {
    Vector3 min1 = b1.Min(), max1 = b1.Max(), min2 = b2.Min(), max2 = b2.Max();
    for (int axis = 0; axis < 3; ++axis)
        if (min2[axis] < min1[axis] || max2[axis] > max1[axis]) return true;
    return false;
}

} // namespace Tandor
