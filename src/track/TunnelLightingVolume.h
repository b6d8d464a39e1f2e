/// The stretch of a tunnel segment where cars take the tunnel's light: full inside its box, fading
/// to nothing over a blend distance outside it.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"

namespace Engine {
class SceneObject;
}

namespace Tandor {

class TunnelLightingVolume : public Engine::Component {
public:
    Engine::Vector3 Center;        ///< Local to the object, metres.
    Engine::Vector3 Size{1, 1, 1}; ///< Local, metres; each at least 0.
    float BlendDistance = 6;       ///< Metres outside the box over which the light fades.

    /// 1 inside the box, 0 at the blend distance from it and beyond.
    float Weight(Engine::Vector3 worldPoint) const;
    /// The strongest weight of the active volumes below `root`; 0 when there are none.
    static float TunnelWeight(const Engine::SceneObject& root, Engine::Vector3 worldPoint);

    static void Describe(Engine::FieldTable<TunnelLightingVolume>& fields) {
        fields.Add("Center", &TunnelLightingVolume::Center);
        fields.Add("Size", &TunnelLightingVolume::Size);
        fields.Add("BlendDistance", &TunnelLightingVolume::BlendDistance);
    }
};

} // namespace Tandor
