/// The soft dark blob under a car, laid flat on the ground the track lighting finds beneath it.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "track/TrackLighting.h"

namespace Tandor {

class ContactShadow : public Engine::Component {
public:
    /// Past this, forward and ground normal are too close to parallel to give the blob a heading.
    static constexpr float ForwardNormalParallelThreshold = 0.98f;

    Engine::Handle<Engine::Transform> RaycastOrigin;
    Engine::Handle<Engine::SceneObject> Shadow;
    float MaxShadowDistance = 1; ///< m.
    Engine::Vector3 LightDirection{0, -1, 0};
    float GroundOffset = 0.03f; ///< m above the ground.

    /// False, leaving the blob where it was, when forward is (nearly) along the normal.
    bool TryAlign(Engine::Vector3 position, Engine::Vector3 normal, Engine::Vector3 forward);
    void Show();
    void Hide();

    /// This shadow as the track lighting drives it.
    IContactShadow& Lighting() { return mLighting; }

    static void Describe(Engine::FieldTable<ContactShadow>& fields);

private:
    class LightingFace final : public IContactShadow {
    public:
        explicit LightingFace(ContactShadow& owner) : mOwner(owner) {}
        Engine::Vector3 RaycastOrigin() const override;
        Engine::Vector3 LightDirection() const override { return mOwner.LightDirection; }
        float MaxShadowDistance() const override { return mOwner.MaxShadowDistance; }
        bool TryAlign(Engine::Vector3 p, Engine::Vector3 n, Engine::Vector3 f) override {
            return mOwner.TryAlign(p, n, f);
        }
        void Show() override { mOwner.Show(); }
        void Hide() override { mOwner.Hide(); }

    private:
        ContactShadow& mOwner;
    };
    void SetShown(bool shown);

    LightingFace mLighting{*this};
    Engine::Handle<Engine::SceneObject> mShownObject; ///< The blob last shown or hidden.
    bool mShown = false;
};

} // namespace Tandor
