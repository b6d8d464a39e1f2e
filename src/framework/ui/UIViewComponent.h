/// The base of widgets that do their per-frame work only while their view is shown.
#pragma once
#include "engine/scene/Component.h"
#include "framework/ui/UIView.h"

namespace Vantle {

class UIViewComponent : public Engine::Component, public IUIViewComponent {
public:
    bool ComponentEnabled() const override { return mComponentEnabled; }
    void EnableComponent() override { mComponentEnabled = true; }
    void DisableComponent() override { mComponentEnabled = false; }

protected:
    virtual void ComponentUpdate() = 0;
    void Update() override {
        if (mComponentEnabled) ComponentUpdate();
    }

private:
    bool mComponentEnabled = false;
};

/// The spinning busy indicator; it turns in real time, so it keeps going while the game is paused.
class Spinner : public UIViewComponent {
public:
    float RotationSpeed = 200; ///< Degrees a second about its own z axis.
    static void Describe(Engine::FieldTable<Spinner>& fields);

protected:
    void OnEnable() override;
    void ComponentUpdate() override;
};

} // namespace Vantle
