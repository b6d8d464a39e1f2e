/*
 * Stateless vector arithmetic: conversion between directions and pitch/yaw angles in degrees, and
 * component or length operations that guard their divisions against zero.
 */
#include "framework/Vector3Utils.h"

#include <cmath>

namespace Tandor {

using Engine::Vector2;
using Engine::Vector3;

Vector2 Vector3Utils::ToPitchYaw(Vector3 v) {
    float length = v.Magnitude();
    // Written as a negated comparison so that a NaN length also returns here.
    if (!(length > 0.001f)) return {0, 0};
    // Rounding can put y / length a hair outside [-1, 1], where asin has no answer.
    float sine = Engine::Mathf::Clamp(v.y / length, -1.0f, 1.0f);
    return {std::asin(sine) * -57.29578f, std::atan2(v.x, v.z) * 57.29578f};
}

Vector3 Vector3Utils::FromPitchYaw(Vector2 yawPitch) {
    float p = yawPitch.x * Engine::Mathf::Deg2Rad, y = yawPitch.y * Engine::Mathf::Deg2Rad;
    // Pitch 30 and yaw 90 give about (0.866, -0.5, 0): level to the right, tilted down.
    return {std::cos(p) * std::sin(y), -std::sin(p), std::cos(p) * std::cos(y)};
}

Vector3 Vector3Utils::Divide(Vector3 v, Vector3 v2) {
    return {v2.x != 0 ? v.x / v2.x : 0.0f, v2.y != 0 ? v.y / v2.y : 0.0f, v2.z != 0 ? v.z / v2.z : 0.0f};
}

Vector3 Vector3Utils::Clamp(Vector3 v, float maxMagnitude) {
    float length = v.Magnitude();
    if (length <= maxMagnitude || length == 0.0f) return v;
    // Adds the signed excess along the unit direction: length 5 with a maximum of 2 adds -3 units,
    // leaving length 2.
    return v + v / length * (maxMagnitude - length);
}

float Vector3Utils::GetMaxComponent(Vector3 v) {
    float best = -std::numeric_limits<float>::infinity();
    for (float c : {v.x, v.y, v.z})
        if (c >= best) best = c;
    return best;
}

} // namespace Tandor
