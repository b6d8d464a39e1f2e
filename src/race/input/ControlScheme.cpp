#include "race/input/ControlScheme.h"

#include "engine/core/Mathf.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <cmath>

namespace Tandor {

using namespace Engine;

void ControlScheme::AddInputBinding(IInputBinding& binding) {
    if (HasInputBinding(binding)) return;
    BindingEntry entry;
    entry.Binding = &binding;
    if (auto* component = dynamic_cast<Engine::Component*>(&binding)) {
        entry.Owner = component;
        entry.IsComponent = true;
    }
    mInputBindings.push_back(entry);
}

bool ControlScheme::HasInputBinding(const IInputBinding& binding) const {
    return std::any_of(mInputBindings.begin(), mInputBindings.end(), [&](const BindingEntry& entry) {
        return entry.Binding == &binding && (!entry.IsComponent || entry.Owner);
    });
}

void ControlScheme::RemoveInputBinding(const IInputBinding& binding) {
    std::erase_if(mInputBindings, [&](const BindingEntry& entry) { return entry.Binding == &binding; });
}

void ControlScheme::FixedUpdate() {
    MergeInputs(Time::FixedDeltaTime());
}

void ControlScheme::MergeInputs(float tickLength) {
    float steering = 0, throttle = 0, brake = 0;
    bool restart = false;
    float threshold = Settings ? Settings->BrakeCancelsAutoAccelerateThreshold : 1.0f;
    // A destroyed component's address may come back as another's: it must be gone before a new
    // binding is looked up or asked anything.
    std::erase_if(mInputBindings,
                  [](const BindingEntry& entry) { return entry.IsComponent && !entry.Owner; });
    for (const BindingEntry& entry : mInputBindings) {
        const IInputBinding* binding = entry.Binding;
        float s = binding->Steering();
        if (!Mathf::Approximately(s, 0)) steering = s;
        // A long brake overrides auto-acceleration so the car can stop and reverse.
        bool throttleCounts = !binding->AutoAccelerate() || mBrakeDuration < threshold;
        float t = binding->Throttle();
        if (throttleCounts && !Mathf::Approximately(t, 0)) throttle = t;
        float b = binding->Brake();
        if (!Mathf::Approximately(b, 0)) brake = b;
        if (binding->Restart()) restart = true;
    }
    mBrakeDuration = brake > 0 ? mBrakeDuration + tickLength : 0.0f;
    if (steering == 0) mSteeringHeldBack = false;
    TargetSteeringAngle = mSteeringHeldBack ? 0.0f : steering;
    Throttle = throttle;
    Brake = brake;
    Restart = restart;
}

void ControlScheme::HoldBackHeldSteering() {
    mSteeringHeldBack = TargetSteeringAngle != 0;
    TargetSteeringAngle = 0;
}

namespace {

/// Moves a ramp position toward the input's side at the rate its time asks; 0 jumps to the input.
float Wind(float position, float input, float direction, float dt, float time) {
    if (time == 0) return input;
    return Mathf::Clamp(position + direction * dt / time, -1.0f, 1.0f);
}

float Unwind(float position, float dt, float time) {
    if (time == 0) return 0;
    return Mathf::Sign(position) * Mathf::Clamp01(std::fabs(position) - dt / time);
}

} // namespace

void ControlScheme::PreTransformUpdateFixedUpdate(float dt) {
    if (!Settings) return;
    const ControlSchemeCommonSettings& settings = *Settings;
    if (TargetSteeringAngle != 0) {
        float s = Mathf::Sign(TargetSteeringAngle);
        // Both ramps decide from the normal ramp's side. The centre counts as the right side,
        // so a left press from dead centre starts at the release rate.
        bool towards = Mathf::Sign(mSteeringTime) == s;
        mSteeringTime = Wind(mSteeringTime, TargetSteeringAngle, s, dt,
                             towards ? settings.TimeToFullLock : settings.TimeToRelease);
        mDriftSteeringTime = Wind(mDriftSteeringTime, TargetSteeringAngle, s, dt,
                                  towards ? settings.DriftTimeToFullLock : settings.DriftTimeToRelease);
    } else {
        mSteeringTime = Unwind(mSteeringTime, dt, settings.TimeToRelease);
        mDriftSteeringTime = Unwind(mDriftSteeringTime, dt, settings.DriftTimeToRelease);
    }
    const AnimationCurve& lookup = settings.SteeringTimeToAngleLookup;
    SteeringAngle = Mathf::Sign(mSteeringTime) * lookup.Evaluate(std::fabs(mSteeringTime));
    DriftSteeringAngle = Mathf::Sign(mDriftSteeringTime) * lookup.Evaluate(std::fabs(mDriftSteeringTime));
}

void ControlScheme::Describe(FieldTable<ControlScheme>& fields) {
    fields.Add("Settings", &ControlScheme::Settings);
}

} // namespace Tandor
