/// Unit quaternion rotations with the Hamilton product. Euler angles are degrees applied z, then x,
/// then y: +x pitches down, +y turns right, +z rolls left. They read back in [0, 360), with pitch
/// limited to ±90 and the whole turn given to y at the poles.
#pragma once

#include "engine/core/Vector.h"

#include <cmath>

namespace Engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    /// Rotates a vector. Inline: the physics step rotates a few hundred vectors.
    Vector3 operator*(Vector3 v) const {
        // v + 2w(q × v) + 2 q × (q × v)
        const Vector3 q{x, y, z};
        const Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    /// True when both describe nearly the same rotation.
    bool operator==(Quaternion q) const { return Dot(*this, q) > 1.0f - 1e-6f; }

    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    Vector3 EulerAngles() const;
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    /// Inline: transforms and bodies normalise a score of rotations a step.
    static Quaternion Normalize(Quaternion q) {
        const float m = std::sqrt(Dot(q, q));
        if (m < Mathf::Epsilon || !std::isfinite(m)) return Identity();
        return {q.x / m, q.y / m, q.z / m, q.w / m};
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    /// Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    /// The rotation's angle in degrees and unit axis.
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    Quaternion Normalized() const { return Normalize(*this); }
};

} // namespace Engine
