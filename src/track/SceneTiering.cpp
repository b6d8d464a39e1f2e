/*
 * OnRaceLoaded collects handles to active renderers and groups, and ApplyTiering then walks those
 * lists for each tier it is given, setting shadows per renderer and visibility per group.
 * MeshCombiner works apart from this: it gathers child meshes, switches their objects off and
 * shows the merged result on its own object.
 */
#include "track/SceneTiering.h"

#include "engine/render/Mesh.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace Tandor {

void TieringGroup::ApplyTiering(const PerformanceTier& tier) {
    Engine::SceneObject& object = GetSceneObject();
    // Sets the state both ways, so a group hidden by one tier comes back under a tier that does
    // not cull its layer.
    object.SetActive(!PerformanceTier::Flag(tier.CulledLayers, object.Layer));
}

void SceneTiering::OnRaceLoaded() {
    mMeshRenderers.clear();
    // Replaces any earlier list with an empty one, so a second load does not keep old groups.
    mTieringGroups.emplace();
    for (Engine::MeshRenderer* renderer : Engine::SceneManager::FindComponents<Engine::MeshRenderer>())
        if (renderer->GetSceneObject().ActiveInHierarchy()) mMeshRenderers.emplace_back(renderer);
    // Activity is tested at gathering time alone. A group that a tier hides later stays listed and
    // can be shown again, while one inactive now is left out until the next gathering.
    for (TieringGroup* group : Engine::SceneManager::FindComponents<TieringGroup>())
        if (group->GetSceneObject().ActiveInHierarchy()) mTieringGroups->emplace_back(group);
}

void SceneTiering::ApplyTiering(const PerformanceTier& tier) {
    // The engine has no video players: the tier's video setting has nothing to switch here.
    for (const auto& handle : mMeshRenderers)
        if (Engine::MeshRenderer* renderer = handle.TryGet())
            renderer->ShadowCastingMode =
                PerformanceTier::Flag(tier.CulledShadowLayers, renderer->GetSceneObject().Layer)
                    ? Engine::MeshRenderer::ShadowCastingModes::Off
                    : Engine::MeshRenderer::ShadowCastingModes::On;
    if (!mTieringGroups) return;
    for (const auto& handle : *mTieringGroups)
        if (TieringGroup* group = handle.TryGet()) group->ApplyTiering(tier);
}

void MeshCombiner::Combine() {
    Engine::SceneObject& self = GetSceneObject();
    std::vector<Engine::MeshFilter*> filters = self.GetComponentsInChildren<Engine::MeshFilter>(false);
    std::vector<Engine::MeshData::Instance> entries;
    // The entries hold raw pointers into the meshes' data; these shared references keep the meshes
    // alive until the merge is done.
    std::vector<std::shared_ptr<Engine::Mesh>> keep;
    std::shared_ptr<Engine::Material> material;
    for (Engine::MeshFilter* filter : filters) {
        Engine::SceneObject& object = filter->GetSceneObject();
        if (!object.ActiveInHierarchy() || !filter->SharedMesh) continue;
        keep.push_back(filter->SharedMesh);
        entries.push_back({&filter->SharedMesh->Data, object.GetTransform().LocalToWorldMatrix()});
        // The first material found serves the whole merged mesh; materials of later children are
        // not used.
        if (!material)
            if (auto* renderer = object.GetComponent<Engine::MeshRenderer>())
                material = renderer->SharedMaterial();
        // The source object is switched off so that its mesh is not drawn besides the merged one.
        object.SetActive(false);
    }
    if (auto* own = self.GetComponent<Engine::MeshFilter>())
        own->SharedMesh = std::make_shared<Engine::Mesh>(Engine::MeshData::Combine(entries, true), self.Name);
    if (auto* renderer = self.GetComponent<Engine::MeshRenderer>()) renderer->SetSharedMaterial(material);
    // The loop may have switched off this object too, if its own filter was among those gathered.
    self.SetActive(true);
}

} // namespace Tandor
