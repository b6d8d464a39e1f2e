/*
 * Gives a point a weight from its distance to a box, and takes the strongest weight where several
 * boxes overlap rather than their sum.
 */
#include "track/TunnelLightingVolume.h"

#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Tandor {

float TunnelLightingVolume::Weight(Engine::Vector3 worldPoint) const {
    const Engine::Vector3 local = GetTransform().InverseTransformPoint(worldPoint) - Center;
    // A negative size counts as zero, which shrinks the box to a plane, line or point.
    const Engine::Vector3 half = Engine::Vector3::Max(Size, Engine::Vector3::Zero()) * 0.5f;
    const Engine::Vector3 outside(std::max(0.0f, std::abs(local.x) - half.x),
                                  std::max(0.0f, std::abs(local.y) - half.y),
                                  std::max(0.0f, std::abs(local.z) - half.z));
    const float distance = outside.Magnitude();
    if (distance <= 0) return 1;
    // A zero, negative or NaN blend distance gives a hard edge and avoids the division below.
    if (!(BlendDistance > 0)) return 0;
    // With a blend distance of 6, a point 1.5 outside gets 0.75.
    return Engine::Mathf::Clamp01(1 - distance / BlendDistance);
}

float TunnelLightingVolume::TunnelWeight(const Engine::SceneObject& root, Engine::Vector3 worldPoint) {
    float weight = 0;
    for (const TunnelLightingVolume* volume : root.GetComponentsInChildren<TunnelLightingVolume>())
        if (volume->Enabled()) weight = std::max(weight, volume->Weight(worldPoint));
    return weight;
}

} // namespace Tandor
