/*
 * Picks one detail level from how much of the view's height the object fills, then hides the
 * renderers of the other levels. The hidden flag sits on the renderer and not on the camera, so a
 * choice lasts until the next ApplyFor or until the group is disabled.
 */
#include "engine/render/components/LodGroup.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"

namespace Engine {

// With size 2, distance 10 and a 60 degree view, half the view is 5.77 high, so the result is 2 /
// 11.55 = 0.17. At zero distance it returns 1.
float LodGroup::ScreenRelativeHeight(const Camera& camera) const {
    Vector3 scale = GetTransform().LossyScale();
    float size = Size * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    if (camera.Orthographic) return camera.OrthographicSize > 0 ? size / (2 * camera.OrthographicSize) : 1.0f;
    float distance = Vector3::Distance(GetTransform().Position(), camera.GetTransform().Position());
    float halfHeight =
        distance * std::tan(Mathf::Clamp(camera.FieldOfView, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad);
    return halfHeight > 1e-6f ? size / (2 * halfHeight) : 1.0f;
}

// The first threshold reached wins, so levels must run from largest to smallest: with 0.5 and 0.1,
// a height of 0.17 picks level 1. Below them all, -1 hides every level.
int LodGroup::LevelFor(const Camera& camera) const {
    float height = ScreenRelativeHeight(camera);
    for (size_t k = 0; k < Levels.size(); ++k)
        if (height >= Levels[k].ScreenRelativeHeight) return int(k);
    return -1;
}

void LodGroup::ApplyFor(const Camera& camera) const {
    int chosen = LevelFor(camera);
    for (size_t k = 0; k < Levels.size(); ++k)
        for (const auto& handle : Levels[k].Renderers)
            if (MeshRenderer* r = handle.TryGet()) r->SetLodHidden(int(k) != chosen);
    // A renderer listed in the chosen level and in another one stays shown.
    if (chosen >= 0)
        for (const auto& handle : Levels[chosen].Renderers)
            if (MeshRenderer* r = handle.TryGet()) r->SetLodHidden(false);
}

void LodGroup::OnDisable() {
    ActiveList<LodGroup>::Remove(this);
    // Without the group every level's renderers draw as they are.
    for (const auto& level : Levels)
        for (const auto& handle : level.Renderers)
            if (MeshRenderer* r = handle.TryGet()) r->SetLodHidden(false);
}

void LodGroup::OnDestroy() {
    ActiveList<LodGroup>::Remove(this);
}

} // namespace Engine
