// The car's driving forces, applied in the pre-step. Most set or change velocities directly: an
// arcade model, scaled everywhere by the tyre load so a car barely touching the road barely grips.
#include "race/vehicle/VehicleController.h"

#include "engine/render/DebugDraw.h"

#include "engine/core/Mathf.h"
#include "engine/scene/RigidBody.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "framework/SpeedUnit.h"
#include "physics/contacts/CollisionManifold.h"
#include "race/vehicle/BodyMotion.h"
#include "race/vehicle/WheelController.h"

#include <cmath>

namespace Tandor {

using namespace Engine;

namespace {
/// Leaning further than this from the road, the car may only come back.
constexpr float kMaxLeanDegrees = 25;
} // namespace

// The same vector goes to the body, to the wheels and into Gravity. ApplyDownforce reads Gravity
// for its limit, so a step that skips this call leaves it working with the last stored value.
void VehicleController::ApplyGravity() {
    Vector3 g{0, GravityY, 0};
    if (ShowGravity) {
        const Vector3 at = GetTransform().Position();
        DebugDraw::Line(at, at + g * 0.1f, Color::Blue());
    }
    BodyMotion::AddAcceleration(*Rigidbody, g, Time::FixedDeltaTime());
    for (WheelController* wheel : Wheels)
        wheel->gravity = g;
    Gravity = g;
}

// The push is split over the driven wheels that touch the road, not over those fitted: with two
// driven wheels each takes half, and with one lifted the other takes the whole. The first line
// also keeps the division from meeting a zero count.
void VehicleController::ApplyEngineForce() {
    if (mGroundedWheelCount == 0 || mGroundedPoweredWheelCount == 0) return;
    float j = ClampedNormalisedTotalTireLoad * Throttle * Power.Acceleration() * Rigidbody->Mass;
    float share = j / static_cast<float>(mGroundedPoweredWheelCount);
    for (const Axle& axle : Axles) {
        if (!axle.Power) continue;
        // Pushing at the contact point rather than the centre of mass also turns the body, so
        // HoldUprightAgainstWall has to allow for it.
        for (WheelController* wheel : {axle.LeftWheel.TryGet(), axle.RightWheel.TryGet()})
            if (wheel != nullptr && wheel->isGrounded())
                BodyMotion::AddImpulseAtPoint(*Rigidbody, wheel->wheelHit.forwardDir * share,
                                              wheel->wheelHit.point);
    }
}

void VehicleController::ApplyBraking() {
    const float dt = Time::FixedDeltaTime();
    // The timer runs before the ground check, so a brake held in the air is already engaged on
    // landing. Releasing it starts the wait afresh: with 0.02 s steps and 0.05 s to engage, force
    // comes on the third step.
    mBrakeTimer = Brake > 0 ? mBrakeTimer + dt : 0.0f;
    if (mGroundedWheelCount == 0 || mBrakeTimer < TimeToEngageBrake || !TrackVelocity) return;
    float m = Rigidbody->Mass;
    // Never more than cancels the in-plane motion within the step, so braking cannot reverse.
    float f = std::fmin(m * TrackVelocity->Magnitude() / dt, Brake * BrakeTorque * m);
    Rigidbody->AddForce(-*TrackVelocityDirection * f * ClampedNormalisedTotalTireLoad, ForceMode::Force);
}

// Drag acts in the air or when coasting; any throttle on the ground switches it off. The force
// carries no mass factor, so a heavier car loses less speed to it.
void VehicleController::ApplyDrag() {
    float c;
    if (mGroundedWheelCount == 0)
        c = AirborneDragCoefficient;
    else if (Throttle == 0)
        c = CarDragCoefficient;
    else
        return;
    Rigidbody->AddForce(-Rigidbody->Velocity.Normalized() * c * Speed, ForceMode::Force);
}

void VehicleController::ApplyTyreForces() {
    RigidBody& body = *Rigidbody;
    const float dt = Time::FixedDeltaTime();
    // Grip and direct steering apply only outside a drift; ApplyDriftForces takes over sideways
    // force and steering during one, so the two never push in the same step.
    if (mGroundedWheelCount > 0 && !Drifting && TrackRight && TrackVelocityDirection) {
        float load = ClampedNormalisedTotalTireLoad;
        Vector3 up = CarUp();
        float yaw = MaxSteeringYawSpeed * SteeringYawSpeedForSpeedCurve.Evaluate(NormalizedSpeed()) *
                    SteeringAngle * load;
        // Rolling backwards, the same wheel lock turns the car the other way.
        if (Speed < 0) yaw = -yaw;
        // Replaces the turn rate about the car's up and leaves roll and pitch alone. Half steering
        // with the curve and load at 1 gives 2.2 * 0.5 = 1.1 rad/s, whatever spin the car had
        // before.
        body.AngularVelocity += up * (yaw - Vector3::Dot(up, body.AngularVelocity));

        float m = body.Mass;
        float s = Vector3::Dot(body.Velocity, *TrackRight);
        // The impulse that would stop the sideways slide within this step, up to the limit. At
        // 1000 kg and a limit of 600, a 0.4 m/s slide vanishes (400), while a 2 m/s slide loses
        // only 0.6 m/s.
        float g = Mathf::Sign(-s * m) * std::fmin(MaxGripImpulse, std::fabs(s * m));
        Vector3 grip = *TrackRight * g;
        Vector3 along = *TrackVelocityDirection;
        float loss = DriftAngleSpeedLossScale.Evaluate(std::fabs(DriftAngle));
        // Takes out the part of the grip that lies along the travel. With a loss of 1 the grip
        // only bends the path; with 0 it also costs speed.
        grip -= along * (loss * Vector3::Dot(along, grip));
        BodyMotion::AddImpulseAtPoint(
            body, grip, GetTransform().Position() + up * (SteeringRollDamping * LocalCenterOfMassY()));
        Record(TelemetryKeys::GripImpulse, g);

        // Steering counts twice, once directly and once through its curve, so a gentle turn can be
        // made to cost far less speed than full lock.
        float d = std::fabs(SteeringAngle) * MaxSteeringDeceleration *
                  SteeringDecelerationScaleForSpeed.Evaluate(NormalizedSpeed()) *
                  SteeringDecelerationScaleForSteeringAngle.Evaluate(std::fabs(SteeringAngle));
        BodyMotion::AddAcceleration(body, -along * d, dt);
        SteeringDeceleration = d;
    }
    // The wheels get their update even in the air or in a drift, outside the grip condition above.
    for (const Axle& axle : Axles) {
        if (axle.LeftWheel) axle.LeftWheel->UpdateForces();
        if (axle.RightWheel) axle.RightWheel->UpdateForces();
    }
}

void VehicleController::ApplyBoost() {
    const float dt = Time::FixedDeltaTime();
    Boosting = false;
    for (BoostTracker::Entry& slot : mBoostTracker.Boosts) {
        if (!slot.Active()) continue;
        // Set before the slot is stepped, so the step in which a boost runs out still counts as
        // boosting. Active slots add up, and their push is not scaled by the tyre load.
        Boosting = true;
        if (mGroundedWheelCount > 0 && Power.CurrentGear() > 0 && TrackForward)
            BodyMotion::AddAcceleration(*Rigidbody, *TrackForward * slot.AccelerationMPS, dt);
        // The slot is stepped even when the push was withheld, in the air or in gear 0.
        slot.Update(dt);
    }
}

void VehicleController::ApplyDownforce() {
    float applied = 0;
    const float dt = Time::FixedDeltaTime();
    // Two wheels are assumed per axle, and a single wheel off the road removes the downforce
    // altogether.
    int wheelCount = static_cast<int>(Axles.size()) * 2;
    if (mGroundedWheelCount == wheelCount && TrackNormal) {
        float vn = Vector3::Dot(*TrackNormal, Rigidbody->Velocity);
        float g = Gravity.Magnitude();
        // vn is positive when the car moves away from the road. With g * dt = 0.196 and vn = 0.5,
        // the limit is 0.696 m/s times the mass, which leaves the car closing at 0.196 m/s.
        // Already closing faster than that, it gets nothing.
        if (vn > -(g * dt)) {
            // Never pulls the car into the road faster than one step of gravity would.
            applied = std::fmin(DownforceCurve.Evaluate(NormalizedSpeed()) * Downforce,
                                (vn + g * dt) * Rigidbody->Mass);
            Rigidbody->AddForce(-*TrackNormal * applied, ForceMode::Impulse);
        }
    }
    Record(TelemetryKeys::Downforce, applied);
}

void VehicleController::ApplyVelocityDamping() {
    RigidBody& body = *Rigidbody;
    const float dt = Time::FixedDeltaTime();
    Vector3 axis = TrackNormal ? *TrackNormal : CarUp();
    float w = Vector3::Dot(axis, body.AngularVelocity);
    // The rate times the step is the share removed: 10 * 0.02 takes a fifth. The clamp stops a
    // large rate or a long step from reversing the spin.
    float k = Mathf::Clamp01((Drifting ? DriftYawPitchVelocityDamping : YawPitchVelocityDamping) * dt);
    body.AngularVelocity -= axis * (w * k);
    if (mGroundedWheelCount > 0) return;
    Vector3 right = CarRight();
    float pitch = Vector3::Dot(right, body.AngularVelocity);
    // Slow pitching is left alone so the nose can still follow the flight; roll below has no such
    // threshold but uses the same rate.
    if (std::fabs(pitch) > MinAirbornePitchVelocityDampingSpeed)
        body.AngularVelocity -= right * (pitch * Mathf::Clamp01(dt * AirbornePitchVelocityDamping));
    Vector3 forward = CarForward();
    float roll = Vector3::Dot(forward, body.AngularVelocity);
    if (roll != 0)
        body.AngularVelocity -= forward * (roll * Mathf::Clamp01(dt * AirbornePitchVelocityDamping));
}

void VehicleController::ApplyWallPenalty(const CollisionInfo& info) {
    if (Rigidbody == nullptr || info.CollisionManifold == nullptr ||
        info.CollisionManifold->ContactCount() == 0)
        return;
    // Only the first contact is read. Its normal must point from the wall to the car, since impact
    // is the speed against it; moving away counts as 0.
    Vector3 n = info.CollisionManifold->Contacts()[0].Normal;
    Vector3 v = Rigidbody->Velocity;
    float impact = std::fmax(0.0f, -Vector3::Dot(v, n));
    float penalty = WallCollisionPenaltyLookupKPH.Evaluate(SpeedUnit::MPStoKPH(impact));
    // The loss is taken along the velocity, not the normal, so it slows the car without turning
    // it.
    if (penalty > 0)
        BodyMotion::AddImpulse(*Rigidbody, -v.Normalized() * SpeedUnit::KPHtoMPS(penalty) * Rigidbody->Mass);
}

void VehicleController::HoldUprightAgainstWall() {
    const bool wall = mTouchedWall;
    // Cleared before the early return, so one touch counts for one call only.
    mTouchedWall = false;
    // Roll and pitch that lean the car further from the road's up are taken away while a wall
    // holds it, and beyond a steep lean at any time. Pressed to a wall, the tyres and the engine
    // push below the centre of mass while the wall pushes back higher up, and flat out at full
    // lock the grip pushes below it too: either would roll the car up the wall or over. The turn
    // about the car's own up stays, and so does whatever brings a leaning car back level.
    RigidBody& body = *Rigidbody;
    const Vector3 up = CarUp();
    const Vector3 road = TrackNormal ? *TrackNormal : Vector3::Up();
    const float lean = Vector3::Angle(up, road);
    if (!wall && lean < kMaxLeanDegrees) return;
    const Vector3 w = body.AngularVelocity;
    const Vector3 yaw = up * Vector3::Dot(up, w);
    const Vector3 level = Vector3::Cross(up, road);
    // With the two ups parallel there is no axis to level about, and normalising would fail; roll
    // and pitch are dropped altogether.
    if (level.Magnitude() < 1e-3f) {
        body.AngularVelocity = yaw;
        return;
    }
    const Vector3 axis = level.Normalized(); // turning about it brings the car's up to the road's
    const Vector3 tilt = w - yaw;
    const float back = Vector3::Dot(tilt, axis);
    // Only the part about the levelling axis is limited: -2 rad/s, leaning further, becomes 0,
    // while 1.5, coming back, stays. Tilt about the other direction is kept.
    body.AngularVelocity = yaw + (tilt - axis * back) + axis * std::fmax(back, 0.0f);
}

void VehicleController::UpdateDrifting() {
    const float dt = Time::FixedDeltaTime();
    // This holds on every step the brake stays down at speed, so StartDrift must stand being
    // called during a drift.
    if (Brake > 0 && Power.CurrentGear() >= 1 && Speed >= SpeedUnit::KPHtoMPS(DriftStartMinSpeedKPH))
        StartDrift();
    if (!Drifting) return;
    if (mDriftStartWindow > 0) {
        Record(TelemetryKeys::DriftDirection, mDriftDirection);
        // The first clear steering input within the start window picks the side, which then stays
        // fixed here.
        if (mDriftDirection == 0 && std::fabs(SteeringAngle) > 0.1f)
            mDriftDirection = Mathf::Sign(SteeringAngle);
        mDriftStartWindow -= dt;
    }
    bool steeringHolds = mDriftDirection != 0 && std::fabs(SteeringAngle) > 0.05f &&
                         Mathf::Sign(SteeringAngle) == mDriftDirection;
    bool slideHolds =
        mGroundedWheelCount > 0 && std::fabs(DriftAngle) >= DriftEndAngleDegrees && Power.CurrentGear() >= 2;
    // Either hold resets the count, so the drift must go without both for the whole end window,
    // unbroken.
    mDriftEndWindow = steeringHolds || slideHolds ? 0.0f : mDriftEndWindow + dt;
    bool end = false;
    // Judged only once the start window has run out, giving the car time to pick a side and swing
    // out. The speed check below applies even within it.
    if (mDriftStartWindow < 0)
        end = mDriftEndWindow > DriftEndWindow || mDriftDirection == 0 ||
              Mathf::Sign(mDriftDirection) != Mathf::Sign(DriftAngle);
    if (Speed < SpeedUnit::KPHtoMPS(ForceDriftEndSpeedKPH)) end = true;
    if (end) EndDrift();
}

void VehicleController::ApplyDriftForces() {
    Record(TelemetryKeys::Drifting, Drifting ? 1.0f : 0.0f);
    if (!Drifting || mGroundedWheelCount == 0 || !TrackRight || !TrackNormal || !TrackVelocityDirection) {
        DriftAngle = 0;
        return;
    }
    RigidBody& body = *Rigidbody;
    const float dt = Time::FixedDeltaTime();
    float m = body.Mass;
    float load = ClampedNormalisedTotalTireLoad;
    Vector3 up = CarUp();
    // At a scale of 0 the forces act at the centre of mass and cause no roll; larger values move
    // the point down and lean the body more.
    Vector3 point = body.WorldCenterOfMass() - up * (LocalCenterOfMassY() * DriftBodyRollTorqueScale);
    Vector3 along = *TrackVelocityDirection;

    float s = Vector3::Dot(*TrackRight, body.Velocity);
    float grip = -(Mathf::Sign(s) * DriftFrictionCoefficientCurveScale *
                   DriftFrictionCoefficientCurve.Evaluate(std::fabs(s)) * m);
    // Pushes square to the travel, so this force bends the path; the speed lost in a drift comes
    // from the braking below.
    body.AddForceAtPosition(Vector3::Cross(*TrackNormal, along) * (load * grip), point, ForceMode::Force);

    // grip is in newtons, so this reaches 1 as soon as the friction opposes the travel by 1 N, and
    // is 0 when it does not.
    float c = Mathf::Clamp01(-Vector3::Dot(along, *TrackRight * grip));
    Vector3 braking =
        -along *
        (DriftAngleBrakingForceScaleCurve.Evaluate(std::fabs(DriftAngle)) * DriftBrakingForceCurveScale *
         DriftBrakingScaleForSpeedCurve.Evaluate(std::fabs(NormalizedSpeed())) * c) *
        m;
    body.AddForceAtPosition(braking * load, point, ForceMode::Force);
    Record(TelemetryKeys::SidewaysSpeed, s);
    Record(TelemetryKeys::DriftGripForce, grip);
    Record(TelemetryKeys::DriftBrakingForce, load * braking.Magnitude());

    float torque = SteeringAngle * AdditionalSteeringTorqueCurve.Evaluate(std::fabs(DriftAngle)) * m;
    if (Power.CurrentGear() == 0) torque = -torque;
    if (Mathf::Sign(SteeringAngle) != Mathf::Sign(DriftAngle)) torque *= DriftCounterSteerTorqueScale;
    BodyMotion::AddTorque(body, up * torque, dt);
    Record(TelemetryKeys::DriftSteeringTorque, torque);

    float yaw = Vector3::Dot(up, body.AngularVelocity);
    float cap = MaxYawSpeedForDriftAngleCurve.Evaluate(std::fabs(DriftAngle));
    // Only the excess is removed and the direction kept: at -3 rad/s with a cap of 2, adding 1
    // leaves -2.
    if (std::fabs(yaw) > cap) body.AngularVelocity += up * (cap * Mathf::Sign(yaw) - yaw);
}

} // namespace Tandor
