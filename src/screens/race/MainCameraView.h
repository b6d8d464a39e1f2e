/// The race widgets' view of the world through the scene's main camera, in window pixels.
#pragma once

#include "screens/race/IRaceCamera.h"

namespace Tandor {

class MainCameraView final : public IRaceCamera {
public:
    /// Behind everything (depth −1) when there is no camera.
    Engine::Vector3 WorldToScreenPoint(Engine::Vector3 world) const override;
    Engine::Vector2 ScreenSize() const override;
};

} // namespace Tandor
