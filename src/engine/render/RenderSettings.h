/// The scene-wide look: ambient light, default reflections, the graded sky and the haze.
#pragma once

#include "engine/render/SphericalHarmonicsL2.h"
#include "engine/render/Texture.h"

#include <memory>

namespace Engine {

/// A sky graded from the zenith through the horizon to the ground, with a sun disc and glow.
struct SkySettings {
    Color Zenith{0.16f, 0.17f, 0.42f};
    Color Horizon{0.78f, 0.56f, 0.62f};
    Color Ground{0.22f, 0.25f, 0.30f};
    float HorizonSharpness = 2.5f; ///< Above 1 narrows the horizon band.
    Color SunColor{1.0f, 0.93f, 0.70f};
    float SunSize = 3.0f;  ///< Angular radius of the disc, degrees.
    float SunGlow = 0.35f; ///< Strength of the halo around the disc.
    bool DrawSunDisc = true;
};

/// Haze that thickens with distance and thins with height above BaseHeight.
struct FogSettings {
    bool Enabled = true;
    Color Tint{0.72f, 0.60f, 0.70f}; ///< Haze colour; blended towards the sky's horizon colour.
    float HorizonBlend = 0.6f;       ///< 0 uses Tint only, 1 the sky's horizon colour only.
    float Density = 0.012f;          ///< Per metre, exponential.
    float StartDistance = 8.0f;      ///< Metres of clear air before the haze starts.
    float HeightFalloff = 0.08f;     ///< Per metre above BaseHeight; 0 for uniform fog.
    float BaseHeight = 0.0f;         ///< Metres.
    float MaxOpacity = 0.92f;        ///< 0..1; keeps distant hills faintly visible.
};

class RenderSettings {
public:
    /// The settings of the scene being drawn.
    static RenderSettings& Current();

    SphericalHarmonicsL2 AmbientProbe; ///< The scene's ambient light.
    float AmbientIntensity = 1.0f;
    float ReflectionIntensity = 1.0f;
    /// Sky reflections for renderers that no probe reaches; none uses the sky's own colours.
    std::shared_ptr<Cubemap> DefaultReflection;
    SkySettings Sky;
    FogSettings Fog;

    /// Sets AmbientProbe from the sky's gradient (the light a surface gets from the open sky).
    void AmbientFromSky(float intensity = 1.0f);
    /// The sky's colour looking along a direction, without the sun (the same as the sky shader).
    Color SkyColor(Vector3 direction) const;
    /// Resets everything to the defaults above.
    void Reset() { *this = RenderSettings(); }
};

} // namespace Engine
