/// Scrubs an animation by the car's smoothed acceleration: the body squats as the car pulls away
/// and dives under braking, or a dashboard needle follows the pull.
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/FloatSmoothDampFilter.h"
#include "race/vehicle/VehicleParts.h"

#include <string>
#include <vector>

namespace Engine {
class AnimationClip;
class Animator;
class Label;
class SceneObject;
} // namespace Engine

namespace Tandor {

class Vehicle;
class VehicleController;

class VehicleTelemetryDisplay : public VehicleTelemetryPart {
public:
    std::vector<Engine::Handle<Engine::Animator>> AcceleratorAnimator;
    Engine::Handle<Engine::AnimationClip> AcceleratorAnim;
    float _smoothTime = 0.1f;                   ///< Seconds.
    Engine::AnimationCurve _animatorTimeLookup; ///< Smoothed m/s² → normalised clip time.

    VehicleController* Controller = nullptr;

    /// Holds every animator still, so that only the acceleration moves the clip.
    void OnRaceLoaded(VehicleController* controller);
    void OnRaceLoaded(VehicleController& controller) override { OnRaceLoaded(&controller); }
    /// Once per rendered frame; also shows the car's telemetry panel while the car asks for it.
    void FrameUpdate() override;
    /// The panel's text as last shown; empty while it is hidden.
    const std::string& TelemetryText() const { return mTelemetryText; }

    float SmoothedAcceleration() const { return mSmoothT.Value(); }

    static void Describe(Engine::FieldTable<VehicleTelemetryDisplay>& fields);

private:
    Engine::Handle<Vehicle> mHub; ///< Found at race load: its frame time paces the smoothing.
    FloatSmoothDampFilter mSmoothT;
    std::string mAnimationName;
    /// The debugging panel over the screen, made the first time the car asks for it.
    Engine::Handle<Engine::SceneObject> mPanel;
    Engine::Handle<Engine::Label> mPanelText;
    std::string mTelemetryText;

    void UpdateTelemetryPanel();

protected:
    void OnDestroy() override;
};

} // namespace Tandor
