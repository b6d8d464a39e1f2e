#include "race/vehicle/effects/ContactShadow.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "race/vehicle/visuals/ShowObject.h"

#include <cmath>

namespace Tandor {

using Engine::Vector3;

void ContactShadow::Describe(Engine::FieldTable<ContactShadow>& fields) {
    fields.Add("RaycastOrigin", &ContactShadow::RaycastOrigin);
    fields.Add("Shadow", &ContactShadow::Shadow);
    fields.Add("MaxShadowDistance", &ContactShadow::MaxShadowDistance);
    fields.Add("LightDirection", &ContactShadow::LightDirection);
    fields.Add("GroundOffset", &ContactShadow::GroundOffset);
}

bool ContactShadow::TryAlign(Vector3 position, Vector3 normal, Vector3 forward) {
    if (std::fabs(Vector3::Dot(forward, normal)) >= ForwardNormalParallelThreshold) return false;
    Engine::SceneObject* shadow = Shadow.TryGet();
    if (!shadow) return false;
    const Vector3 heading = Vector3::ProjectOnPlane(forward, normal).Normalized();
    shadow->GetTransform().SetPositionAndRotation(position + normal * GroundOffset,
                                                  Engine::Quaternion::LookRotation(heading, normal));
    return true;
}

Vector3 ContactShadow::LightingFace::RaycastOrigin() const {
    if (const Engine::Transform* origin = mOwner.RaycastOrigin.TryGet()) return origin->Position();
    return mOwner.GetTransform().Position() + Vector3(0, 0.5f, 0);
}

// The lighting shows and hides the blob as its ray finds ground or not, often around jumps and
// respawns, so it must not touch activation (see ShowObject.h).
// The blob's renderers are flagged only when the state changes: the lighting asks every frame,
// and walking the blob's tree for its renderers was a good part of the lighting's work.
void ContactShadow::SetShown(bool shown) {
    Engine::SceneObject* shadow = Shadow.TryGet();
    if (!shadow || (shadow == mShownObject.TryGet() && mShown == shown)) return;
    ShowTree(*shadow, shown);
    mShownObject = shadow;
    mShown = shown;
}

void ContactShadow::Show() {
    SetShown(true);
}

void ContactShadow::Hide() {
    SetShown(false);
}

} // namespace Tandor
