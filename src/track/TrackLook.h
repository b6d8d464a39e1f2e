/// The light and air of a track scene: graded sky, sun and haze. It sets the renderer's scene
/// settings and places the sun when the scene comes to life.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"

#include <string>

namespace Tandor {

class TrackLook : public Engine::Component {
public:
    // Colours are linear.
    Engine::Color Zenith{0.05f, 0.07f, 0.42f};
    Engine::Color Horizon{0.62f, 0.36f, 0.50f};
    Engine::Color Ground{0.11f, 0.11f, 0.24f};
    float HorizonSharpness = 3;
    Engine::Color SunColor{1.0f, 0.88f, 0.48f};
    float SunSize = 3.5f; ///< Degrees.
    float SunGlow = 0.12f;
    Engine::Vector3 SunEuler{18, 205, 0}; ///< Degrees; the light shines along its forward.
    float SunIntensity = 1.6f;
    float ShadowStrength = 0.7f;
    Engine::Color FogTint{0.35f, 0.36f, 0.55f};
    float FogHorizonBlend = 0.35f;
    float FogDensity = 0.0012f;  ///< Per metre.
    float FogStartDistance = 30; ///< Metres.
    float FogHeightFalloff = 0.01f;
    float FogMaxOpacity = 0.6f;
    float AmbientIntensity = 0.9f;

    /// Writes the settings and adds the sun under this object (once).
    void Apply();
    void Awake() override { Apply(); }

    static void Describe(Engine::FieldTable<TrackLook>& fields);
};

} // namespace Tandor
