/// A car's driver input: merges every binding's buttons, then winds the digital steering into a
/// ramped angle, one for normal driving and a quicker one for drifts.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "race/input/ControlSchemeCommonSettings.h"
#include "race/input/IInputBinding.h"

#include <vector>

namespace Tandor {

class ControlScheme : public Engine::Component {
public:
    Engine::Handle<ControlSchemeCommonSettings> Settings;

    float TargetSteeringAngle = 0; ///< Merged steering, −1..1.
    float SteeringAngle = 0;       ///< Ramped, −1..1.
    float DriftSteeringAngle = 0;  ///< Ramped for drifting, −1..1.
    float Throttle = 0;            ///< Merged, 0..1.
    float Brake = 0;               ///< Merged, 0..1.
    bool Restart = false;

    /// Bindings are borrowed: their owner keeps them alive for the car's life, or removes them.
    /// A binding that is a component (the race screen's touch buttons) may go with its view
    /// first: it then drops out of the scheme by itself.
    void AddInputBinding(IInputBinding& binding);
    bool HasInputBinding(const IInputBinding& binding) const;
    void RemoveInputBinding(const IInputBinding& binding);

    /// Merges the bindings on every engine tick, independent of the race's simulation steps.
    void FixedUpdate() override;
    /// One merge over a tick of tickLength seconds. Later bindings with a non-zero value win.
    void MergeInputs(float tickLength);
    /// Advances the steering ramps by one simulation step of dt seconds. Does nothing without
    /// settings.
    void PreTransformUpdateFixedUpdate(float dt);
    /// The race goes on after a pause: steering held now was given to what stood over the race
    /// (a prompt that asked for it, the pause menu), so it reaches the car only once it has been
    /// let go and pressed again.
    void HoldBackHeldSteering();

    float SteeringTime() const { return mSteeringTime; }
    float DriftSteeringTime() const { return mDriftSteeringTime; }
    float BrakeDuration() const { return mBrakeDuration; }

    static void Describe(Engine::FieldTable<ControlScheme>& fields);

private:
    float mSteeringTime = 0;        ///< −1..1, signed ramp position.
    float mDriftSteeringTime = 0;   ///< −1..1.
    float mBrakeDuration = 0;       ///< Seconds the merged brake has been held.
    bool mSteeringHeldBack = false; ///< Steering reads 0 until every binding lets go of it.
    struct BindingEntry {
        IInputBinding* Binding = nullptr;
        /// Set for a binding that is a component; once it tests absent the binding is gone.
        Engine::Handle<Engine::Component> Owner;
        bool IsComponent = false;
    };
    std::vector<BindingEntry> mInputBindings;
};

} // namespace Tandor
