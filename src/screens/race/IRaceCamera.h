/// What the race widgets need of the race camera: where a point of the world falls on the screen.
#pragma once

#include "engine/core/Math.h"

namespace Tandor {

class IRaceCamera {
public:
    virtual ~IRaceCamera() = default;
    /// Pixels from the lower left corner in x and y; z is the depth in metres, below 0 behind the camera.
    virtual Engine::Vector3 WorldToScreenPoint(Engine::Vector3 world) const = 0;
    /// Pixels.
    virtual Engine::Vector2 ScreenSize() const = 0;
};

} // namespace Tandor
