/*
 * Each frame smooths the car's acceleration, looks up a clip time for it and plays the clip at
 * that time on animators whose own speed is zero. OnRaceLoaded must come first, as it supplies the
 * car, its frame time and the clip's name. The same frame call keeps a text panel in step with the
 * car's ShowTelemetry flag.
 */
#include "race/vehicle/visuals/VehicleTelemetryDisplay.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/timeline/AnimationClip.h"
#include "engine/timeline/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"

namespace Tandor {

void VehicleTelemetryDisplay::Describe(Engine::FieldTable<VehicleTelemetryDisplay>& fields) {
    fields.Add("AcceleratorAnimator", &VehicleTelemetryDisplay::AcceleratorAnimator);
    fields.Add("AcceleratorAnim", &VehicleTelemetryDisplay::AcceleratorAnim);
    fields.Add("_smoothTime", &VehicleTelemetryDisplay::_smoothTime);
    fields.Add("_animatorTimeLookup", &VehicleTelemetryDisplay::_animatorTimeLookup);
}

// A null controller is accepted and makes FrameUpdate do nothing. Without a clip the name stays
// empty, which turns off the scrubbing alone.
void VehicleTelemetryDisplay::OnRaceLoaded(VehicleController* controller) {
    Controller = controller;
    mHub = controller ? controller->GetComponent<Vehicle>() : nullptr;
    for (const auto& handle : AcceleratorAnimator)
        if (Engine::Animator* animator = handle.TryGet()) animator->Speed = 0;
    const Engine::AnimationClip* clip = AcceleratorAnim.TryGet();
    mAnimationName = clip ? clip->Name : std::string();
}

void VehicleTelemetryDisplay::FrameUpdate() {
    if (!Controller) return;
    // Comes before the clip check so that the panel works without an animation; the smoothing does
    // too, which keeps SmoothedAcceleration current.
    UpdateTelemetryPanel();
    mSmoothT.SetTargetWithDesiredTime(Controller->Acceleration, _smoothTime);
    mSmoothT.Step(mHub ? mHub->FrameTime : Engine::Time::DeltaTime());
    if (mAnimationName.empty()) return;
    const float t = _animatorTimeLookup.Evaluate(mSmoothT.Value());
    for (const auto& handle : AcceleratorAnimator)
        if (Engine::Animator* animator = handle.TryGet()) animator->Play(mAnimationName, 0, t);
}

// Needs a non-null Controller, which FrameUpdate has checked. Hiding keeps the panel for the next
// time and empties the text.
void VehicleTelemetryDisplay::UpdateTelemetryPanel() {
    if (!Controller->ShowTelemetry) {
        if (Engine::SceneObject* panel = mPanel.TryGet()) panel->SetActive(false);
        mTelemetryText.clear();
        return;
    }
    if (!mPanel) {
        // Top left, three quarters of the screen, black text: a developer's readout.
        Engine::SceneObject& root = Engine::SceneObject::Create("TelemetryPanel");
        root.AddComponent<Engine::RectTransform>();
        root.AddComponent<Engine::Canvas>().SortOrder = 1000;
        root.AddComponent<Engine::CanvasScaler>();
        Engine::SceneObject& body = Engine::SceneObject::Create("Text", &root);
        auto& rect = body.AddComponent<Engine::RectTransform>();
        // Three quarters of 1280 by 720 is 960 by 540.
        rect.Place({0, 1}, {20, -50}, {1280 * 0.75f, 720 * 0.75f}, Engine::Vector2{0, 1});
        auto& label = body.AddComponent<Engine::Label>();
        label.FontSize = 14;
        label.RichText = false;
        label.VerticalAlign = Engine::TextVerticalAlign::Top;
        label.TintColor = Engine::Color::Black();
        mPanel = &root;
        mPanelText = &label;
    }
    mPanel->SetActive(true);
    Controller->DescribeTelemetry(mTelemetryText);
    if (Engine::Label* label = mPanelText.TryGet()) label->SetText(std::string_view(mTelemetryText));
}

// The panel is created without a parent, so it would outlive this component if it were not
// destroyed here.
void VehicleTelemetryDisplay::OnDestroy() {
    if (Engine::SceneObject* panel = mPanel.TryGet()) Engine::Object::Destroy(panel);
}

} // namespace Tandor
