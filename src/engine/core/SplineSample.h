/// What a spline gives at one parameter: a point with its frame, width and colour.
#pragma once

#include "engine/core/Math.h"

namespace Engine {

struct SplineSample {
    Vector3 Position;
    Vector3 Direction = Vector3::Forward(); ///< Unit tangent in the direction of travel.
    Vector3 Normal = Vector3::Up();         ///< Unit up, perpendicular to Direction.
    Vector3 Right = Vector3::Right();       ///< Unit, Cross(Normal, Direction).
    float Width = 1;
    Engine::Color Color = Engine::Color::White();
    double Percent = 0; ///< Where on the spline, 0 at the start to 1 at the end.

    Quaternion Rotation() const { return Quaternion::LookRotation(Direction, Normal); }
};

} // namespace Engine
