/*
 * Moves a camera behind a car once per fixed step. Step picks a target rotation from the track or
 * the car's flight, eases the current rotation towards it, advances the pullback and field-of-view
 * filters, and leaves Place to turn the results into a camera pose. SnapToCar ends in the same
 * Place but sets rotation and filters outright. TargetRotation also stores the last track frame,
 * which the airborne view and Place read later. Nothing moves without a target that has a vehicle
 * controller.
 */
#include "race/cameras/ThirdPersonCameraController.h"

#include "framework/SpeedUnit.h"
#include "race/vehicle/VehicleController.h"

#include "engine/render/components/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Tandor {

using Engine::Quaternion;
using Engine::Vector3;

namespace {

/// A car without a navigation line reports a zero track frame: its own frame stands in, and is
/// read only then.
template <typename Own>
Vector3 OrOwn(const std::optional<Vector3>& track, Own own) {
    return track && track->SqrMagnitude() > 1e-6f ? track->Normalized() : own();
}

} // namespace

void ThirdPersonCameraController::OnTargetSet() {
    Engine::Transform* target = Target();
    // The controller may sit above the target in the hierarchy. A null target clears the handle
    // too, which makes Step, SnapToCar and Place do nothing.
    VehicleController* car =
        target ? target->GetSceneObject().GetComponentInParent<VehicleController>() : nullptr;
    mVehicleController = car;
}

void ThirdPersonCameraController::OnBecameActive() {
    // Reset before the snap, because Place reads this time to pick the introduction offsets.
    mIntroductionTime = 0;
    SnapToCar();
}

void ThirdPersonCameraController::OnResetRace() {
    mFreeze = false;
    SnapToCar();
}

void ThirdPersonCameraController::PostTransformUpdateFixedUpdate() {
    if (mFreeze || Target() == nullptr || !mVehicleController) return;
    Step();
}

float ThirdPersonCameraController::IntroductionLength() const {
    return std::max(_introductionDistanceCurve.EndTime(), _introductionHeightCurve.EndTime());
}

// Two thresholds keep the view from flipping back and forth near standstill. With the defaults,
// -12 km/h turns it backwards, -5 km/h then keeps it there, and only a speed above 0 turns it
// forwards again.
void ThirdPersonCameraController::UpdateLookingDirection(float speedKPH) {
    if (mLookingForwards && speedKPH < MinRequiredSwitchBackwardsSpeed)
        mLookingForwards = false;
    else if (!mLookingForwards && speedKPH > MinRequiredSwitchForwardsSpeed)
        mLookingForwards = true;
}

// Needs a vehicle controller to be set. On the ground it overwrites the remembered track frame; in
// the air it works from the frame last stored.
Quaternion ThirdPersonCameraController::TargetRotation() {
    const VehicleController& car = *mVehicleController;
    const Engine::Transform& body = car.GetTransform();
    const float facing = mLookingForwards ? 1.0f : -1.0f;
    if (car.IsGrounded()) {
        mLastTrackForward = OrOwn(car.TrackForward, [&] { return body.Forward(); });
        mLastTrackNormal = OrOwn(car.TrackNormal, [&] { return body.Up(); });
        return Quaternion::LookRotation(mLastTrackForward * facing, mLastTrackNormal);
    }
    // In the air the track under the car means little: the view swings, with time aloft, from
    // the last road direction towards where the car is flying.
    const Vector3 travel = car.Velocity().Normalized();
    const float weight = AirborneVelocityDirectionWeight.Length() > 0
                             ? AirborneVelocityDirectionWeight.Evaluate(car.TimeInAir)
                             : 0.0f;
    Vector3 view = (mLastTrackForward * facing * (1 - weight) + travel * weight).Normalized();
    // The blend can cancel out, for example at weight 0.5 with the car flying exactly against the
    // view. LookRotation needs a direction, so the road's is used.
    if (view.SqrMagnitude() < 1e-6f) view = mLastTrackForward * facing;
    return Quaternion::LookRotation(view, mLastTrackNormal);
}

void ThirdPersonCameraController::Step() {
    if (!mVehicleController || Target() == nullptr) return;
    const VehicleController& car = *mVehicleController;
    const float dt = Engine::Time::FixedDeltaTime();

    // Switching the introduction off rewinds it, so switching it on again plays it from the start.
    // The clock stops once it passes the end of the longer curve.
    if (!_showIntroduction)
        mIntroductionTime = 0;
    else if (mIntroductionTime < IntroductionLength())
        mIntroductionTime += dt;
    mTimeSinceBoost = car.Boosting ? 0.0f : mTimeSinceBoost + dt;

    const float kph = SpeedUnit::MPStoKPH(car.Speed);
    UpdateLookingDirection(kph);

    mTargetRotation = TargetRotation();
    const float rate = !car.IsGrounded() ? AirborneRotationDamping
                       : car.Drifting    ? DriftRotationDamping
                                         : RotationDamping;
    // Each step closes a share of the remaining turn: a rate of 1 and a step of 0.02 s give 2
    // percent. The clamp stops a large rate from turning past the target.
    mCurrentRotation =
        Quaternion::Lerp(mCurrentRotation, mTargetRotation, std::clamp(rate * dt, 0.0f, 1.0f)).Normalized();

    const float absKph = std::fabs(kph);
    const float speedPart =
        ApplySpeedPullback && SpeedPullback.Length() > 0 ? SpeedPullback.Evaluate(absKph) : 0.0f;
    const float accelerationPart = ApplyAccelerationPullback && AccelerationPullback.Length() > 0
                                       ? AccelerationPullback.Evaluate(car.Acceleration)
                                       : 0.0f;
    const bool closingIn = accelerationPart < mPullback.Value() || accelerationPart < 0;
    mPullback.SetTargetWithDesiredTime(speedPart + accelerationPart,
                                       closingIn ? DecelerationPullbackTime : AccelerationPullbackTime);

    // A curve left empty scales nothing rather than shrinking the view to a point.
    const float scale =
        ApplyFOVSpeedScale && SpeedFOVScale.Length() > 0 ? SpeedFOVScale.Evaluate(absKph) : 1.0f;
    // The boost is added after scaling: a base of 60, a scale of 1.1 and a boost of 10 give 76
    // degrees.
    const float fov = BaseFOV * scale + (car.Boosting ? BoostFOVIncrease : 0.0f);
    float fovRate = FOVVelocity;
    if (!car.Boosting && OffBoostVelocityFOVAdjustment.Length() > 0 &&
        mTimeSinceBoost <= OffBoostVelocityFOVAdjustment.EndTime())
        fovRate += OffBoostVelocityFOVAdjustment.Evaluate(mTimeSinceBoost);
    // The filter takes a time, not a rate, so the remaining angle is divided by the rate: 10
    // degrees at 5 per second give 2 seconds. A rate of zero or less passes a time of 0.
    mFOV.SetTargetWithDesiredTime(fov, fovRate > 0 ? std::fabs(mFOV.Value() - fov) / fovRate : 0.0f);

    mPullback.Step(dt);
    mFOV.Step(dt);
    Place();
}

void ThirdPersonCameraController::SnapToCar() {
    if (Target() == nullptr || !mVehicleController) return;
    const VehicleController& car = *mVehicleController;
    // Starting from forwards makes the result independent of the earlier view: only a speed below
    // the backwards threshold turns it round.
    mLookingForwards = true;
    UpdateLookingDirection(SpeedUnit::MPStoKPH(car.Speed));
    if (car.IsGrounded()) {
        mTargetRotation = TargetRotation();
    } else {
        // The remembered track frame may belong to another place on the road, so the car's own
        // axes replace it before the view is built.
        const Engine::Transform& body = car.GetTransform();
        mLastTrackForward = body.Forward();
        mLastTrackNormal = body.Up();
        mTargetRotation =
            Quaternion::LookRotation(mLastTrackForward * (mLookingForwards ? 1.0f : -1.0f), mLastTrackNormal);
    }
    mCurrentRotation = mTargetRotation;
    mPullback.SetConstant(0);
    mFOV.SetConstant(BaseFOV);
    Place();
}

void ThirdPersonCameraController::Place() {
    if (mCamera == nullptr || !mVehicleController) return;
    const Vector3 car = mVehicleController->GetTransform().Position();
    float distance = Distance + mPullback.Value();
    float height = Height;
    if (IntroductionRuns()) {
        if (_introductionDistanceCurve.Length() > 0)
            distance += _introductionDistanceCurve.Evaluate(mIntroductionTime);
        if (_introductionHeightCurve.Length() > 0)
            height += _introductionHeightCurve.Evaluate(mIntroductionTime);
    }
    Engine::Transform& eye = mCamera->GetTransform();
    // The offset is turned by the damped rotation, so the camera swings round the car with a
    // delay. By default, without pullback or introduction, it sits 5.5 m back and 2.5 m up in that
    // frame.
    eye.SetPosition(car + mCurrentRotation * (Vector3::Back() * distance + Vector3::Up() * height));
    // The final aim is at a point over the car; here the damped rotation supplies only the up
    // direction.
    eye.LookAt(car + mLastTrackNormal * TargetLookUpOffset, mCurrentRotation * Vector3::Up());
    // A perspective view breaks down at 0 and 180 degrees, so the limits hold whatever the curves
    // yield.
    mCamera->FieldOfView = std::clamp(mFOV.Value(), 1.0f, 179.0f);
}

// Each text key is separate from its member, so renaming a member leaves the key as it was.
// Running state such as rotations, timers and filters is not listed.
void ThirdPersonCameraController::Describe(Engine::FieldTable<ThirdPersonCameraController>& fields) {
    using T = ThirdPersonCameraController;
    fields.Base<CameraController>();
    fields.Add("_showIntroduction", &T::_showIntroduction);
    fields.Add("_introductionDistanceCurve", &T::_introductionDistanceCurve);
    fields.Add("_introductionHeightCurve", &T::_introductionHeightCurve);
    fields.Add("Distance", &T::Distance);
    fields.Add("Height", &T::Height);
    fields.Add("TargetLookUpOffset", &T::TargetLookUpOffset);
    fields.Add("RotationDamping", &T::RotationDamping);
    fields.Add("DriftRotationDamping", &T::DriftRotationDamping);
    fields.Add("AirborneRotationDamping", &T::AirborneRotationDamping);
    fields.Add("AirborneVelocityDirectionWeight", &T::AirborneVelocityDirectionWeight);
    fields.Add("MinRequiredSwitchForwardsSpeed", &T::MinRequiredSwitchForwardsSpeed);
    fields.Add("MinRequiredSwitchBackwardsSpeed", &T::MinRequiredSwitchBackwardsSpeed);
    fields.Add("BaseFOV", &T::BaseFOV);
    fields.Add("SpeedFOVScale", &T::SpeedFOVScale);
    fields.Add("BoostFOVIncrease", &T::BoostFOVIncrease);
    fields.Add("FOVVelocity", &T::FOVVelocity);
    fields.Add("OffBoostVelocityFOVAdjustment", &T::OffBoostVelocityFOVAdjustment);
    fields.Add("AccelerationPullback", &T::AccelerationPullback);
    fields.Add("AccelerationPullbackTime", &T::AccelerationPullbackTime);
    fields.Add("DecelerationPullbackTime", &T::DecelerationPullbackTime);
    fields.Add("SpeedPullback", &T::SpeedPullback);
    fields.Add("ApplyFOVSpeedScale", &T::ApplyFOVSpeedScale);
    fields.Add("ApplyAccelerationPullback", &T::ApplyAccelerationPullback);
    fields.Add("ApplySpeedPullback", &T::ApplySpeedPullback);
}

} // namespace Tandor
