#include "engine/render/RenderSettings.h"

namespace Engine {

RenderSettings& RenderSettings::Current() {
    static RenderSettings settings;
    return settings;
}

Color RenderSettings::SkyColor(Vector3 direction) const {
    float y = direction.Normalized().y;
    if (y >= 0) {
        float t = std::pow(Mathf::Clamp01(y), 1.0f / std::fmax(Sky.HorizonSharpness, 0.01f));
        return Color::Lerp(Sky.Horizon, Sky.Zenith, t);
    }
    float t = Mathf::Clamp01(-y * 4.0f);
    return Color::Lerp(Sky.Horizon, Sky.Ground, t);
}

void RenderSettings::AmbientFromSky(float intensity) {
    // Integrate the gradient over a fixed spiral of directions: deterministic and cheap.
    AmbientProbe.Clear();
    constexpr int kSamples = 256;
    const float golden = Mathf::PI * (3.0f - std::sqrt(5.0f));
    SphericalHarmonicsL2 sum;
    for (int i = 0; i < kSamples; ++i) {
        float y = 1.0f - (i + 0.5f) * 2.0f / kSamples;
        float r = std::sqrt(std::fmax(0.0f, 1.0f - y * y));
        Vector3 d(std::cos(golden * i) * r, y, std::sin(golden * i) * r);
        // Each sample is a directional light of the sky's colour, weighted by its share of the sphere.
        sum.AddDirectionalLight(d, SkyColor(d), 4.0f / kSamples);
    }
    AmbientProbe = sum * intensity;
}

} // namespace Engine
