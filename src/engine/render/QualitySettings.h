/// The engine's quality levels: what each costs in shadows, anti-aliasing, lights and effects.
#pragma once

#include <string>
#include <vector>

namespace Engine {

struct QualityLevel {
    std::string Name;
    int ShadowResolution = 1024;  ///< Texels per side of the sun's shadow map; 0 turns shadows off.
    float ShadowDistance = 60.0f; ///< Metres from the camera that the shadow map covers.
    int AntiAliasing = 4;         ///< Samples per pixel: 1, 2 or 4.
    int PixelLightCount = 2;      ///< Point and spot lights per object, the strongest first.
    bool Bloom = true;
    int ReflectionResolution = 64; ///< Texels per cubemap face of a real-time probe.
    /// Share of the output's width and height the 3D view is drawn at (0.25..1); the picture is
    /// stretched to the output, and what is drawn over it (the interface) keeps the full size.
    float RenderScale = 1.0f;
};

class QualitySettings {
public:
    /// Low, Medium, High and VeryHigh, in that order.
    static std::vector<QualityLevel>& Levels();
    static int GetQualityLevel() { return sLevel; }
    /// Out-of-range levels are clamped to the list. Also resets the pixel light count to the level's.
    static void SetQualityLevel(int level);
    static const QualityLevel& Current();
    /// Overrides the level's pixel light count until the next level change.
    static inline int PixelLightCount = 2;
    /// Real-time shadows from renderers; off leaves only the sky light.
    static inline bool ShadowsEnabled = true;

private:
    static inline int sLevel = 2;
};

} // namespace Engine
