/*
 * Start caches handles to the mesh renderers, and Refresh, run there and on every LateUpdate,
 * rebuilds the light as spherical harmonics and hands it over in one shared property block.
 * OnDisable replaces that block with an empty one.
 */
#include "track/AmbientLightOverride.h"

#include "track/TrackLighting.h"

#include "engine/render/RenderSettings.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace Tandor {

void AmbientLightOverride::Start() {
    mMeshRenderers.clear();
    for (Engine::MeshRenderer* renderer :
         GetSceneObject().GetComponentsInChildren<Engine::MeshRenderer>(false))
        mMeshRenderers.emplace_back(renderer);
    mMaterialPropertyBlock.Clear();
    Refresh();
}

void AmbientLightOverride::Refresh() {
    const Engine::RenderSettings& scene = Engine::RenderSettings::Current();
    // Cleared first because the Add calls accumulate; otherwise each frame would add to the last
    // one's light.
    mOverrideProbe.Clear();
    mOverrideProbe.AddAmbientLight(AmbientColor);
    for (const DirectionalLight& light : DirectionalLights)
        mOverrideProbe.AddDirectionalLight(light.LightDirection.Normalized(), light.LightColor,
                                           light.LightIntesity);
    const float f = TrackLighting::AmbientFactor(scene.AmbientIntensity);
    // With a blend of 0.25 the result is 0.75 of the own probe plus 0.25 * f of the scene's.
    mOutputProbe[0] =
        mOverrideProbe * (1 - EnvironmentBlendAmount) + scene.AmbientProbe * (f * EnvironmentBlendAmount);
    mMaterialPropertyBlock.CopySHCoefficientArraysFrom(mOutputProbe);
    // A handle whose renderer is gone yields null and is skipped, so objects may be destroyed
    // after Start.
    for (const auto& renderer : mMeshRenderers)
        if (Engine::MeshRenderer* r = renderer.TryGet()) r->SetPropertyBlock(mMaterialPropertyBlock);
}

void AmbientLightOverride::OnDisable() {
    const Engine::MaterialPropertyBlock none;
    for (const auto& renderer : mMeshRenderers)
        if (Engine::MeshRenderer* r = renderer.TryGet()) r->SetPropertyBlock(none);
}

} // namespace Tandor
