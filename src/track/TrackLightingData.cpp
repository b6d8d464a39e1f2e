/*
 * Turns the stored tunnel colours, probe values and effect settings into a working TrackLighting
 * on the same object. SetTunnelAmbient flattens a gradient probe into TunnelProbe, and Probe
 * rebuilds it from there. Apply gathers that probe, a small generated reflection cubemap, the
 * renderers of the tunnel pieces and two effect volumes, and hands them to
 * TrackLighting::Initialise. It does so once, so values changed after the first Apply don't reach
 * the lighting.
 */
#include "track/TrackLightingData.h"

#include "track/TrackLighting.h"
#include "track/TrackMesh.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/PostEffectVolume.h"
#include "engine/scene/SceneObject.h"

namespace Tandor {

namespace {

/// What a car's paint and glass reflect deep in a tunnel instead of the sky: the lining all round,
/// darker below, and the lamps as a bright patch overhead. Faces +x, -x, +y, -y, +z, -z.
std::shared_ptr<Engine::Cubemap> TunnelEnvironmentMap(Engine::Color roof, Engine::Color lining,
                                                      Engine::Color floor) {
    constexpr int kSize = 16;
    auto map = std::make_shared<Engine::Cubemap>(kSize);
    map->Name = "tunnel_reflection";
    for (int face = 0; face < 6; ++face) {
        const Engine::Color base = face == 2 ? roof : face == 3 ? floor : lining;
        Engine::Image image(kSize, kSize, base);
        // Only +y gets the lamps: a 4 by 4 patch over pixels 6 to 9 both ways, in a slightly
        // yellow white.
        if (face == 2)
            for (int y = kSize / 2 - 2; y < kSize / 2 + 2; ++y)
                for (int x = kSize / 2 - 2; x < kSize / 2 + 2; ++x) {
                    uint8_t* px = image.At(x, y);
                    px[0] = px[1] = 235;
                    px[2] = 210;
                }
        map->SetFace(face, image);
    }
    return map;
}

/// A tunnel piece takes the tunnel's ambient, unless it is one of the lamps, which light themselves.
bool UnderTunnel(const Engine::SceneObject& object) {
    if (object.Name.find("trenchlighting") != std::string::npos) return false;
    // Starts at the object itself and needs the exact name, whereas the lamp test above matches
    // anywhere in the object's own name: trenchlighting_2 under tunnel is left out.
    for (const Engine::SceneObject* o = &object; o; o = o->Parent())
        if (o->Name == "tunnel") return true;
    return false;
}

// Reuses an object and volume that exist already and creates what is missing; the priority is
// written in both cases.
Engine::PostEffectVolume& Volume(Engine::SceneObject& owner, const char* name, float priority) {
    Engine::SceneObject* object = owner.Find(name);
    if (!object) {
        object = &Engine::SceneObject::Create(name);
        object->SetParent(&owner, false);
    }
    auto* volume = object->GetComponent<Engine::PostEffectVolume>();
    if (!volume) volume = &object->AddComponent<Engine::PostEffectVolume>();
    volume->Priority = priority;
    return *volume;
}

} // namespace

Engine::SphericalHarmonicsL2 TrackLightingData::GradientProbe(Engine::Color sky, Engine::Color equator,
                                                              Engine::Color ground) {
    Engine::SphericalHarmonicsL2 probe;
    // The equator is the even base, and only the differences are added from above and below. Sky
    // 0.5, equator 0.3 and ground 0.1 add +0.2 from above and -0.2 from below.
    probe.AddAmbientLight(equator);
    probe.AddDirectionalLight(Engine::Vector3::Up(), sky - equator, 1);
    probe.AddDirectionalLight(Engine::Vector3::Down(), ground - equator, 1);
    return probe;
}

void TrackLightingData::SetTunnelAmbient(Engine::Color sky, Engine::Color equator, Engine::Color ground) {
    TunnelSkyColor = sky;
    TunnelEquatorColor = equator;
    TunnelGroundColor = ground;
    const Engine::SphericalHarmonicsL2 probe = GradientProbe(sky, equator, ground);
    TunnelProbe.clear();
    // Channel after channel, the order Probe reads: coefficient 2 of channel 1 lands at 1 * 9 + 2
    // = 11.
    for (const auto& channel : probe.Coefficients)
        TunnelProbe.insert(TunnelProbe.end(), channel.begin(), channel.end());
}

Engine::SphericalHarmonicsL2 TrackLightingData::Probe() const {
    Engine::SphericalHarmonicsL2 probe;
    constexpr size_t kCount = size_t{3} * Engine::SphericalHarmonicsL2::CoefficientCount;
    // An empty list passes silently, while any other wrong size is logged. Both return the probe
    // as constructed, so the loops below never read past the list.
    if (TunnelProbe.size() != kCount) {
        if (!TunnelProbe.empty())
            Engine::Log::Warning("the tunnel probe holds " + std::to_string(TunnelProbe.size()) +
                                 " values, not 27; the tunnel stays unlit");
        return probe;
    }
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < Engine::SphericalHarmonicsL2::CoefficientCount; ++i)
            probe(c, i) =
                TunnelProbe[static_cast<size_t>(c) * Engine::SphericalHarmonicsL2::CoefficientCount +
                            static_cast<size_t>(i)];
    return probe;
}

TrackLighting& TrackLightingData::Apply() {
    Engine::SceneObject& owner = GetSceneObject();
    auto* lighting = owner.GetComponent<TrackLighting>();
    if (!lighting) lighting = &owner.AddComponent<TrackLighting>();
    if (mApplied) return *lighting;
    mApplied = true;

    auto setup = std::make_shared<TrackAmbientLightingSetup>();
    setup->Name = owner.Name + "_tunnel_lighting";
    setup->SkyColor = TunnelSkyColor;
    setup->EquatorColor = TunnelEquatorColor;
    setup->GroundColor = TunnelGroundColor;
    // Comes from the stored values; the colours copied above don't feed it.
    setup->ProbeCoefficients = Probe();
    setup->EnvironmentMapIntensity = EnvironmentMapIntensity;
    // The map is dim: renderers scale it by the fitted intensity (about 4.6 at 1).
    auto dim = [](Engine::Color c, float k) { return Engine::Color(c.r * k, c.g * k, c.b * k, 1); };
    // An equator of 0.5 gives a roof of 0.06 and a lining of 0.03, which the fitted scale at
    // intensity 1 brings to about 0.28 and 0.14.
    setup->EnvironmentMap = TunnelEnvironmentMap(
        dim(TunnelEquatorColor, 0.12f), dim(TunnelEquatorColor, 0.06f), dim(TunnelGroundColor, 0.05f));
    // Needs the authored intensity set above; without this call the setup would keep its default
    // of 4.594794 whatever was authored.
    setup->RefreshHDRReflectionIntensity();

    std::vector<Engine::Handle<Engine::MeshRenderer>> tunnelRenderers;
    for (TrackMesh* mesh : owner.GetComponentsInChildren<TrackMesh>(true)) {
        if (!UnderTunnel(mesh->GetSceneObject())) continue;
        // Comes first so that the lookup below has a renderer to find.
        mesh->CreateRenderer();
        if (auto* renderer = mesh->GetComponent<Engine::MeshRenderer>())
            tunnelRenderers.emplace_back(renderer);
    }

    Engine::PostEffectVolume& global = Volume(owner, "Global Volume", 0);
    Engine::PostEffectVolume& tunnel = Volume(owner, "Tunnel Volume", 1);
    // A global profile that is already there is kept, whereas the tunnel's is replaced by one made
    // from the stored settings.
    if (!global.Profile) global.Profile = std::make_shared<Engine::PostEffectProfile>();
    auto profile = std::make_shared<Engine::PostEffectProfile>();
    profile->Name = "tunnel";
    profile->Settings.PostExposure = TunnelPostExposure;
    profile->Settings.Saturation = TunnelSaturation;
    profile->Settings.VignetteIntensity = TunnelVignette;
    profile->OverrideBloom = false;
    tunnel.Profile = std::move(profile);
    tunnel.Weight = 0;

    lighting->Initialise(std::move(setup), std::move(tunnelRenderers), &global, &tunnel);
    return *lighting;
}

} // namespace Tandor
