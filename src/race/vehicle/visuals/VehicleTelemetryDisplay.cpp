#include "race/vehicle/visuals/VehicleTelemetryDisplay.h"

#include "engine/scene/Time.h"
#include "engine/timeline/AnimationClip.h"
#include "engine/timeline/Animator.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"

namespace Tandor {

void VehicleTelemetryDisplay::Describe(Engine::FieldTable<VehicleTelemetryDisplay>& fields) {
    fields.Add("AcceleratorAnimator", &VehicleTelemetryDisplay::AcceleratorAnimator);
    fields.Add("AcceleratorAnim", &VehicleTelemetryDisplay::AcceleratorAnim);
    fields.Add("_smoothTime", &VehicleTelemetryDisplay::_smoothTime);
    fields.Add("_animatorTimeLookup", &VehicleTelemetryDisplay::_animatorTimeLookup);
}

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
    mSmoothT.SetTargetWithDesiredTime(Controller->Acceleration, _smoothTime);
    mSmoothT.Step(mHub ? mHub->FrameTime : Engine::Time::DeltaTime());
    if (mAnimationName.empty()) return;
    const float t = _animatorTimeLookup.Evaluate(mSmoothT.Value());
    for (const auto& handle : AcceleratorAnimator)
        if (Engine::Animator* animator = handle.TryGet()) animator->Play(mAnimationName, 0, t);
}

} // namespace Tandor
