/// What the race hub asks of its cameras. The cameras sit above the race library (they read the
/// car, the track and the screen), so the hub holds them through this face and the camera manager
/// fills it in.
#pragma once

#include "engine/scene/Component.h"

#include <array>

namespace Engine {
class Transform;
}

namespace Tandor {

class RaceCameras : public Engine::Component {
public:
    /// Every camera follows the target (the local player's car); null follows nothing.
    virtual void SetTarget(Engine::Transform* target) = 0;
    virtual void ApplyCullingSettings(int cullingMask, const std::array<float, 32>& layerCullDistances,
                                      bool spherical) = 0;
    virtual void PreTransformUpdateFixedUpdate() = 0;
    virtual void PostTransformUpdateFixedUpdate() = 0;
    virtual void OnRaceFinished() = 0;
    virtual void OnResetRace() = 0;
};

} // namespace Tandor
