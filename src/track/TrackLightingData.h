/// The lighting of a built track as plain data a baked scene keeps: the tunnel's ambient light
/// and reflection strength and the tunnel's post effects. When the scene comes to life it makes
/// the track's `TrackLighting`, its tunnel lighting asset and its two post-effect volumes.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/render/SphericalHarmonicsL2.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace Tandor {

class TrackAmbientLightingSetup;
class TrackLighting;

class TrackLightingData : public Engine::Component {
public:
    /// The tunnel's gradient ambient, linear; the probe below is made from it.
    Engine::Color TunnelSkyColor{0.45f, 0.42f, 0.36f, 1};
    Engine::Color TunnelEquatorColor{0.22f, 0.2f, 0.18f, 1};
    Engine::Color TunnelGroundColor{0.08f, 0.08f, 0.08f, 1};
    /// The tunnel's ambient probe: 27 floats, red, green then blue, 9 coefficients each.
    std::vector<float> TunnelProbe;
    float EnvironmentMapIntensity = 1;
    /// Tunnel post effects, blended in by the lead car's tunnel weight.
    float TunnelPostExposure = 0.35f; ///< Stops.
    float TunnelSaturation = 0.85f;   ///< 0 grey, 1 as is.
    float TunnelVignette = 0.3f;      ///< 0..1.

    /// Sets the colours and the probe made from them.
    void SetTunnelAmbient(Engine::Color sky, Engine::Color equator, Engine::Color ground);
    /// The stored probe; zero when it does not hold 27 floats.
    Engine::SphericalHarmonicsL2 Probe() const;
    /// A gradient ambient as a probe: sky from above, ground from below, the equator all round.
    static Engine::SphericalHarmonicsL2 GradientProbe(Engine::Color sky, Engine::Color equator,
                                                      Engine::Color ground);

    /// Makes (once) and initialises the `TrackLighting` on this object from the data, with the
    /// renderers of every track mesh under a "tunnel" object. Safe to call again.
    TrackLighting& Apply();

    void Awake() override { Apply(); }

    static void Describe(Engine::FieldTable<TrackLightingData>& fields) {
        fields.Add("TunnelSkyColor", &TrackLightingData::TunnelSkyColor);
        fields.Add("TunnelEquatorColor", &TrackLightingData::TunnelEquatorColor);
        fields.Add("TunnelGroundColor", &TrackLightingData::TunnelGroundColor);
        fields.Add("TunnelProbe", &TrackLightingData::TunnelProbe);
        fields.Add("EnvironmentMapIntensity", &TrackLightingData::EnvironmentMapIntensity);
        fields.Add("TunnelPostExposure", &TrackLightingData::TunnelPostExposure);
        fields.Add("TunnelSaturation", &TrackLightingData::TunnelSaturation);
        fields.Add("TunnelVignette", &TrackLightingData::TunnelVignette);
    }

private:
    bool mApplied = false;
};

} // namespace Tandor
