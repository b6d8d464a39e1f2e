/*
 * Keeps an entry for each car and works out its light every frame from the tunnel weight the car
 * reports. Initialise stores the tunnel's setup, renderers and volumes, OnRaceLoaded writes the
 * tunnel's own block and the starting weights, and cars join through AddVehicle. FrameUpdate
 * blends tunnel and scene ambient into the entry, then VehicleEntry::Update rewrites the car's
 * property block if something differs. Blend and block are cached beside the inputs they came
 * from, so a new input must join the matching comparison too.
 */
#include "track/TrackLighting.h"

#include "engine/core/Mathf.h"
#include "engine/render/PropertySheet.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/PostEffectVolume.h"
#include "engine/render/components/ReflectionProbe.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cstring>

namespace Tandor {

namespace {

// Bit for bit first, one block compare for the usual frame where nothing changed, then float by
// float as before. Equal bits that compare unequal as floats hold a NaN, and blending or applying
// them again would give the same bits.
bool SameLight(const Engine::SphericalHarmonicsL2& a, const Engine::SphericalHarmonicsL2& b) {
    // The floats' bits are meant here, compared where they lie rather than copied out first.
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    return std::memcmp(&a.Coefficients, &b.Coefficients, sizeof a.Coefficients) == 0 ||
           a.Coefficients == b.Coefficients;
}

} // namespace

// A fifth degree polynomial without a constant term: 0 gives 0, 1 gives about 4.59 and 2 about
// 21.1. The getter returns the stored result, so this has to run again after
// EnvironmentMapIntensity changes.
void TrackAmbientLightingSetup::RefreshHDRReflectionIntensity() {
    const float x = EnvironmentMapIntensity;
    HDRReflectionIntensity = 0.003846f * x * x * x * x * x - 0.0701303f * x * x * x * x +
                             0.651779f * x * x * x + 4.43916f * x * x - 0.429857f * x;
}

// Makes the block once and writes the probe into it. Setters called earlier only store their
// value, because the refresh methods do nothing without a block, and a cubemap or intensity stored
// that way isn't written here.
void TrackLighting::AmbientLightingOverride::InitialiseMaterialPropertyBlock() {
    if (!mMaterialPropertyBlock) mMaterialPropertyBlock = std::make_unique<Engine::MaterialPropertyBlock>();
    RefreshProbeCoefficientPropertyBlock();
}

void TrackLighting::AmbientLightingOverride::SetProbeCoefficients(const Engine::SphericalHarmonicsL2& probe) {
    mProbeCoefficients[0] = probe;
    RefreshProbeCoefficientPropertyBlock();
}

void TrackLighting::AmbientLightingOverride::SetEnvironmentMap(std::shared_ptr<Engine::Cubemap> map) {
    mEnvironmentMap = std::move(map);
    RefreshEnvironmentMapPropertyBlock();
}

void TrackLighting::AmbientLightingOverride::SetEnvironmentMapIntensity(float intensity) {
    mEnvironmentMapIntensity = intensity;
    RefreshEnvironmentMapIntensityBlock();
}

// Empties the block but keeps the stored probe, cubemap and intensity, so each has to be set or
// refreshed again to come back.
void TrackLighting::AmbientLightingOverride::ClearMaterialPropertyBlock() {
    if (mMaterialPropertyBlock) mMaterialPropertyBlock->Clear();
}

void TrackLighting::AmbientLightingOverride::RefreshProbeCoefficientPropertyBlock() {
    if (mMaterialPropertyBlock) mMaterialPropertyBlock->CopySHCoefficientArraysFrom(mProbeCoefficients);
}

void TrackLighting::AmbientLightingOverride::RefreshEnvironmentMapPropertyBlock() {
    // A null map is skipped rather than written, so the block keeps the cubemap it had until it is
    // cleared.
    if (mMaterialPropertyBlock && mEnvironmentMap)
        mMaterialPropertyBlock->SetCubemap(Engine::ShaderProperty::ReflectionCube, mEnvironmentMap);
}

void TrackLighting::AmbientLightingOverride::RefreshEnvironmentMapIntensityBlock() {
    if (mMaterialPropertyBlock)
        mMaterialPropertyBlock->SetVector(Engine::ShaderProperty::ReflectionHDR,
                                          {mEnvironmentMapIntensity, 1, 0, 0});
}

void TrackLighting::AmbientLightingOverride::ApplyTo(Engine::MeshRenderer& renderer) const {
    if (mMaterialPropertyBlock) renderer.SetPropertyBlock(*mMaterialPropertyBlock);
}

void TrackLighting::AmbientLightingOverride::ApplyTo(
    const std::vector<Engine::Handle<Engine::MeshRenderer>>& renderers) const {
    for (const auto& renderer : renderers)
        if (Engine::MeshRenderer* r = renderer.TryGet()) ApplyTo(*r);
}

void TrackLighting::VehicleEntry::Update(bool reblended, const std::shared_ptr<Engine::Cubemap>* cubemap,
                                         const float* intensity) {
    const Engine::SphericalHarmonicsL2& probe = Blend;
    // Out of a tunnel the light is the same frame after frame: the blocks the car's renderers
    // hold are then already these, and copying them again was most of the lighting's work.
    const Engine::Cubemap* map = cubemap ? cubemap->get() : nullptr;
    // The probes are compared only after a new blend. The has-flags tell a null cubemap that was
    // given from none given, and an intensity of 0 from no intensity.
    const bool same = Applied && (!reblended || SameLight(AppliedProbe, probe)) && AppliedCubemap == map &&
                      AppliedHasCubemap == (cubemap != nullptr) &&
                      AppliedHasIntensity == (intensity != nullptr) &&
                      (!intensity || AppliedIntensity == *intensity);
    if (same) return;
    Applied = true;
    AppliedProbe = probe;
    AppliedCubemap = map;
    AppliedHasCubemap = cubemap != nullptr;
    AppliedHasIntensity = intensity != nullptr;
    AppliedIntensity = intensity ? *intensity : 0.0f;
    // The clear is what removes the tunnel's cubemap and intensity once the car is out again, as
    // the calls below only add. The renderers get the block last, when it is complete.
    Override.ClearMaterialPropertyBlock();
    Override.SetProbeCoefficients(probe);
    if (cubemap) Override.SetEnvironmentMap(*cubemap);
    if (intensity) Override.SetEnvironmentMapIntensity(*intensity);
    Override.ApplyTo(MeshRenderers);
}

// Only stores; the tunnel's renderers and volumes are first touched by OnRaceLoaded, so this has
// to come before it.
void TrackLighting::Initialise(std::shared_ptr<TrackAmbientLightingSetup> setup,
                               std::vector<Engine::Handle<Engine::MeshRenderer>> tunnelMeshRenderers,
                               Engine::PostEffectVolume* globalVolume,
                               Engine::PostEffectVolume* tunnelVolume) {
    mTunnelAmbientLightingSetup = std::move(setup);
    _TunnelMeshRenderers = std::move(tunnelMeshRenderers);
    _GlobalVolume = globalVolume;
    _TunnelVolume = tunnelVolume;
}

void TrackLighting::OnRaceLoaded(PerformRaycastCallback raycastCallback) {
    mRaycastCallback = std::move(raycastCallback);
    if (const TrackAmbientLightingSetup* setup = mTunnelAmbientLightingSetup.get()) {
        AmbientLightingOverride& tunnel = mTunnelAmbientLightingOverride;
        // The block has to exist before the setters run, or their values wouldn't reach it, and be
        // filled before it is applied.
        tunnel.InitialiseMaterialPropertyBlock();
        tunnel.SetProbeCoefficients(setup->ProbeCoefficients);
        if (setup->EnvironmentMap) {
            tunnel.SetEnvironmentMap(setup->EnvironmentMap);
            tunnel.SetEnvironmentMapIntensity(setup->GetHDRReflectionIntensity());
        }
        tunnel.ApplyTo(_TunnelMeshRenderers);
    }
    // The race starts in the open: full global effects, none of the tunnel's.
    if (Engine::PostEffectVolume* global = _GlobalVolume.TryGet()) {
        global->SetEnabled(true);
        global->Weight = 1;
    }
    if (Engine::PostEffectVolume* tunnel = _TunnelVolume.TryGet()) {
        tunnel->SetEnabled(true);
        tunnel->Weight = 0;
    }
}

void TrackLighting::SetPostEffectsEnabled(bool enabled) {
    if (Engine::PostEffectVolume* global = _GlobalVolume.TryGet()) global->SetEnabled(enabled);
    if (Engine::PostEffectVolume* tunnel = _TunnelVolume.TryGet()) tunnel->SetEnabled(enabled);
}

void TrackLighting::AddVehicle(ITrackLitVehicle& vehicle, bool useRealTimeLightingRig,
                               ReflectionModes reflectionMode, DynamicReflectionSettings settings) {
    if (mVehicles.capacity() < 8) mVehicles.reserve(8);
    Engine::SceneObject& car = vehicle.VehicleObject();
    for (Engine::Light* light : car.GetComponentsInChildren<Engine::Light>(false))
        light->SetEnabled(useRealTimeLightingRig);
    Engine::ReflectionProbe* probe = nullptr;
    if (reflectionMode == ReflectionModes::Dynamic) {
        Engine::SceneObject& probeObject = Engine::SceneObject::Create("DynamicReflectionProbe");
        probeObject.SetParent(&car, false);
        probe = &probeObject.AddComponent<Engine::ReflectionProbe>();
        probe->Mode = Engine::ReflectionProbe::Modes::Realtime;
        probe->RefreshMode = Engine::ReflectionProbe::RefreshModes::EveryFrame;
        probe->TimeSlicingMode = Engine::ReflectionProbe::TimeSlicingModes::NoTimeSlicing;
        int mask = settings.CullMask;
        // Takes these two layers out of what the probe draws, so cars on them don't show in the
        // reflection. Layer 8, say, clears bit 256 of the mask; an unknown name gives a negative
        // number, which can't be shifted by and is skipped.
        for (const char* name : {"PlayerVehicle", "GhostVehicle"})
            if (int layer = Engine::Layers::NameToLayer(name); layer >= 0) mask &= ~(1 << layer);
        probe->CullingMask = mask;
        probe->FarClipPlane = settings.FarPlaneDistance;
        probe->ShadowDistance = settings.ShadowDistance;
    }
    VehicleEntry entry;
    entry.Vehicle = &vehicle;
    entry.ReflectionMode = reflectionMode;
    entry.ReflectionProbe = probe;
    // True until the first renderer is seen, so the default bounds never stretch the union, and
    // still true after the loop for a car without renderers.
    bool first = true;
    Engine::Bounds bounds;
    for (Engine::MeshRenderer* renderer : car.GetComponentsInChildren<Engine::MeshRenderer>(false)) {
        renderer->ProbeAnchor = probe ? &probe->GetTransform() : nullptr;
        renderer->ReflectionProbeUsage = Engine::MeshRenderer::ReflectionProbeUsages::Simple;
        const Engine::Bounds b = renderer->WorldBounds();
        if (first)
            bounds = b;
        else
            bounds.SetMinMax(Engine::Vector3::Min(bounds.Min(), b.Min()),
                             Engine::Vector3::Max(bounds.Max(), b.Max()));
        first = false;
        entry.MeshRenderers.emplace_back(renderer);
    }
    // Placed only now because the centre of the car's bounds is known after the loop. The probe's
    // object is a child of the car and so travels with it.
    if (probe) {
        probe->GetTransform().SetRotation(Engine::Quaternion::Identity());
        probe->GetTransform().SetPosition(first ? Engine::Vector3::Zero() : bounds.center);
    }
    entry.Override.InitialiseMaterialPropertyBlock();
    mVehicles.push_back(std::move(entry));
}

void TrackLighting::RemoveDynamicObject(ITrackLitVehicle& vehicle) {
    auto found = std::find_if(mVehicles.begin(), mVehicles.end(),
                              [&](const VehicleEntry& e) { return e.Vehicle == &vehicle; });
    if (found == mVehicles.end()) return;
    // Only a dynamic car has a probe object, made in AddVehicle. It is destroyed before the entry
    // goes, since the entry holds the handle to it.
    if (found->ReflectionMode == ReflectionModes::Dynamic)
        if (Engine::ReflectionProbe* probe = found->ReflectionProbe.TryGet())
            Engine::Object::Destroy(&probe->GetSceneObject());
    mVehicles.erase(found);
}

void TrackLighting::RemoveAllDynamicObjects() {
    // Ends because the front entry's vehicle is always found, so each pass erases one entry.
    while (!mVehicles.empty())
        RemoveDynamicObject(*mVehicles.front().Vehicle);
}

void TrackLighting::UpdatePostEffectWeights() {
    // Without a vehicle to follow, both weights stay as they were. A tunnel weight of 0.3 gives
    // 0.7 global and 0.3 tunnel.
    if (!PostEffectVehicle) return;
    const float w = PostEffectVehicle->TunnelLightingWeight();
    if (Engine::PostEffectVolume* global = _GlobalVolume.TryGet()) global->Weight = 1 - w;
    if (Engine::PostEffectVolume* tunnel = _TunnelVolume.TryGet()) tunnel->Weight = w;
}

void TrackLighting::FrameUpdate() {
    UpdatePostEffectWeights();
    const Engine::RenderSettings& scene = Engine::RenderSettings::Current();
    for (VehicleEntry& entry : mVehicles) {
        ITrackLitVehicle& vehicle = *entry.Vehicle;
        // Without a setup the ambient, reflections and lamps are left alone, but the contact
        // shadow below is still handled.
        if (const TrackAmbientLightingSetup* setup = mTunnelAmbientLightingSetup.get()) {
            const float w = vehicle.TunnelLightingWeight();
            const float f = AmbientFactor(scene.AmbientIntensity);
            // The blend is redone only when one of its inputs changed.
            const bool reblend = !entry.Blended || entry.BlendWeight != w || entry.BlendFactor != f ||
                                 !SameLight(entry.BlendTunnel, setup->ProbeCoefficients) ||
                                 !SameLight(entry.BlendScene, scene.AmbientProbe);
            if (reblend) {
                // The factor scales only the scene's share. At a weight of 0.25 and an ambient
                // intensity of 2, f is 4.4, so the blend is 0.25 of the tunnel's probe plus 3.3 of
                // the scene's.
                entry.Blend = setup->ProbeCoefficients * w + scene.AmbientProbe * (f * (1 - w));
                entry.Blended = true;
                entry.BlendWeight = w;
                entry.BlendFactor = f;
                entry.BlendTunnel = setup->ProbeCoefficients;
                entry.BlendScene = scene.AmbientProbe;
            }
            // The static reflection and the lamps switch at the same point, and a weight of
            // exactly 0.9 isn't there yet.
            const bool deep = w > 0.9f;
            // A static car takes the tunnel's map in one step; a dynamic car never takes it and
            // instead fades its own probe's intensity with the weight.
            if (entry.ReflectionMode == ReflectionModes::Static && deep) {
                const float intensity = setup->GetHDRReflectionIntensity();
                entry.Update(reblend, &setup->EnvironmentMap, &intensity);
            } else {
                if (entry.ReflectionMode == ReflectionModes::Dynamic)
                    if (Engine::ReflectionProbe* own = entry.ReflectionProbe.TryGet())
                        own->Intensity =
                            Engine::Mathf::Lerp(scene.ReflectionIntensity, setup->EnvironmentMapIntensity, w);
                entry.Update(reblend, nullptr, nullptr);
            }
            vehicle.SetTunnelLightsEnabled(w > 0.9f);
            vehicle.SetDrivingLightsOn(w > 0.9f);
        }
        if (IContactShadow* shadow = vehicle.ContactShadow()) {
            RaycastResult hit;
            // Each test guards the next: an empty callback can't be called, and the alignment
            // needs the hit the ray filled in. Failing at any of them hides the shadow, so it
            // doesn't linger at its last place.
            const bool shown =
                mRaycastCallback &&
                mRaycastCallback(shadow->RaycastOrigin(), shadow->LightDirection(),
                                 shadow->MaxShadowDistance(), hit) &&
                shadow->TryAlign(hit.Point, hit.Normal, vehicle.VehicleObject().GetTransform().Forward());
            if (shown)
                shadow->Show();
            else
                shadow->Hide();
        }
    }
}

} // namespace Tandor
