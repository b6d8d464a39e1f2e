/// The chase camera: follows the car in the track's own frame, a little behind and above, turning
/// with damping, pulling back with speed and acceleration, and widening its view with speed and
/// boosts.
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "framework/FloatSmoothDampFilter.h"
#include "race/cameras/CameraController.h"

namespace Tandor {

class VehicleController;

class ThirdPersonCameraController : public CameraController {
public:
    bool _showIntroduction = false;
    Engine::AnimationCurve _introductionDistanceCurve; ///< Seconds of introduction → extra metres back.
    Engine::AnimationCurve _introductionHeightCurve;   ///< Seconds of introduction → extra metres up.
    float Distance = 5.5f;                             ///< Metres behind the car.
    float Height = 2.5f;                               ///< Metres above the car.
    float TargetLookUpOffset = 2;                      ///< Metres above the car, along the track normal.
    float RotationDamping = 1;                         ///< Per second, on the ground.
    float DriftRotationDamping = 1;                    ///< Per second, while drifting.
    float AirborneRotationDamping = 1;                 ///< Per second, in the air.
    /// Seconds in the air → 0..1 of the turn from the track's direction to the car's travel.
    Engine::AnimationCurve AirborneVelocityDirectionWeight;
    float MinRequiredSwitchForwardsSpeed = 0;    ///< km/h: above it a backwards camera turns round.
    float MinRequiredSwitchBackwardsSpeed = -10; ///< km/h: below it a forwards camera turns round.
    float BaseFOV = 60;                          ///< Degrees.
    Engine::AnimationCurve SpeedFOVScale;        ///< km/h → factor on the field of view.
    float BoostFOVIncrease = 10;                 ///< Degrees added while boosting.
    float FOVVelocity = 5;                       ///< Degrees per second.
    Engine::AnimationCurve
        OffBoostVelocityFOVAdjustment;           ///< Seconds since a boost → extra degrees per second.
    Engine::AnimationCurve AccelerationPullback; ///< m/s² → extra metres back.
    float AccelerationPullbackTime = 5;          ///< Seconds of smoothing while pulling back.
    float DecelerationPullbackTime = 0.5f;       ///< Seconds of smoothing while closing in.
    Engine::AnimationCurve SpeedPullback;        ///< km/h → extra metres back.
    bool ApplyFOVSpeedScale = true;
    bool ApplyAccelerationPullback = true;
    bool ApplySpeedPullback = true;

    bool ShowIntroduction() const { return _showIntroduction; }
    void SetShowIntroduction(bool show) { _showIntroduction = show; }
    bool Frozen() const { return mFreeze; }
    bool LookingForwards() const { return mLookingForwards; }
    float FieldOfView() const { return mFOV.Value(); }
    float Pullback() const { return mPullback.Value(); }

    /// Takes the target's car model.
    void OnTargetSet() override;
    /// Snaps behind the car and starts the introduction afresh.
    void OnBecameActive() override;
    /// Unfreezes and snaps behind the car.
    void OnResetRace() override;
    /// Holds still until the next reset.
    void OnRaceFinished() override { mFreeze = true; }
    /// After each physics step: follows the car, unless held still or without one.
    void PostTransformUpdateFixedUpdate() override;
    /// Advances and places the camera by one fixed step, whatever holds it.
    void Step();

    static void Describe(Engine::FieldTable<ThirdPersonCameraController>& fields);

private:
    float IntroductionLength() const;
    bool IntroductionRuns() const { return _showIntroduction && mIntroductionTime < IntroductionLength(); }
    void UpdateLookingDirection(float speedKPH);
    /// Where the view should point, from the track frame on the ground and the remembered frame
    /// blended towards the travel in the air.
    Engine::Quaternion TargetRotation();
    void SnapToCar();
    void Place();

    Engine::Quaternion mTargetRotation = Engine::Quaternion::Identity();
    Engine::Quaternion mCurrentRotation = Engine::Quaternion::Identity();
    Engine::Handle<VehicleController> mVehicleController;
    bool mFreeze = false;
    Engine::Vector3 mLastTrackNormal = Engine::Vector3::Up();
    Engine::Vector3 mLastTrackForward = Engine::Vector3::Forward();
    bool mLookingForwards = true;
    FloatSmoothDampFilter mFOV{1};
    FloatSmoothDampFilter mPullback{0};
    float mIntroductionTime = 0; ///< Seconds.
    float mTimeSinceBoost = 0;   ///< Seconds.
};

} // namespace Tandor
