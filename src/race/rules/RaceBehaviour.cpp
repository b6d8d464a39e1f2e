/*
 * Keeps one car's race state from three kinds of calls: simulation steps, frames, and collision or
 * trigger events. OnRaceLoaded has to come first, since it stores the controller that the
 * off-track test, the statistics and the respawn depend on. A step ramps the steering, applies the
 * inputs and then tests for off-track; a frame adds up distance and drift. Triggers open and close
 * drift zones and arm a charged gate, and the frame and collision code read that shared state to
 * fill the gate or fail the zone.
 */
#include "race/rules/RaceBehaviour.h"

#include "engine/core/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "framework/MathUtils.h"
#include "framework/SpeedUnit.h"
#include "physics/shapes/ChassisShape.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "track/ChargedGate.h"
#include "track/SplineComponent.h"
#include "track/SplineUtils.h"

#include <algorithm>
#include <cmath>

namespace Tandor {

using Engine::Vector3;

void RaceBehaviour::Describe(Engine::FieldTable<RaceBehaviour>& fields) {
    // The table name differs from the member's name here, so look for both when changing either.
    fields.Add("RaceBehaviourSettings", &RaceBehaviour::Settings);
    fields.Add("BelowTrackThreshold", &RaceBehaviour::BelowTrackThreshold);
    fields.Add("NormalizedTrackWidthThreshold", &RaceBehaviour::NormalizedTrackWidthThreshold);
    fields.Add("OffTrackGraceTime", &RaceBehaviour::OffTrackGraceTime);
    fields.Add("CapsizeTime", &RaceBehaviour::CapsizeTime);
    fields.Add("CapsizeSpeed", &RaceBehaviour::CapsizeSpeed);
    fields.Add("ControlScheme", &RaceBehaviour::ControlScheme);
}

float RaceBehaviour::ChargedGateCharge() const {
    return mActiveChargedGate ? mActiveChargedGate->GetChargePercent() : 0.0f;
}

void RaceBehaviour::OnRaceLoaded(Tandor::Vehicle& vehicle) {
    mVehicle = &vehicle;
    mController = &vehicle.Controller();
    if (ChassisShape* chassis = vehicle.ChassisCollider()) {
        // The hull's box in the car's own frame, wherever the hull's object sits under the car.
        const Engine::Bounds local = chassis->LocalBounds();
        const Engine::Transform& car = GetTransform();
        const Engine::Transform& hull = chassis->GetTransform();
        Bounds = Engine::Bounds(car.InverseTransformPoint(hull.TransformPoint(local.center)), local.Size());
    }
}

// Input being on or off and the stored car survive a reset; only the run's figures, the zone and
// the armed gate are dropped.
void RaceBehaviour::Reset() {
    mOffTrackTime = 0;
    mInDriftZone = false;
    mFailedThisDriftZone = false;
    mDriftZoneDriftTime = 0;
    mDriftZoneDriftDist = 0;
    mActiveChargedGate.Reset();
    DistanceTravelled = 0;
    NumCollisions = 0;
    DriftZones = 0;
    FailedDriftZonesStartedLate = FailedDriftZonesStoppedEarly = FailedDriftZonesCollision = 0;
    LargestDriftAngle = 0;
    LargestSteerDeceleration = 0;
    // Without this, the next frame would count the jump as driving: a car put back 100 m away
    // would gain 100 m of distance.
    LastPosition = GetTransform().Position();
}

void RaceBehaviour::EnableInput() {
    if (mInputEnabled) return;
    mInputEnabled = true;
    UpdateInputs();
}

// The brake is written after the inputs are cleared, and also when input was already off, so a
// second call can still apply or release it. It then holds, because ApplyInputs is not run while
// input is off.
void RaceBehaviour::DisableInput(bool forceBrake) {
    if (mInputEnabled) {
        mInputEnabled = false;
        if (mController) mController->ClearInputs();
    }
    if (mController) mController->Brake = forceBrake ? 1.0f : 0.0f;
}

void RaceBehaviour::PreTransformUpdateFixedUpdate() {
    // The ramp moves before the inputs are applied, so the car gets this step's angles. It also
    // moves while input is off.
    if (ControlScheme) ControlScheme->PreTransformUpdateFixedUpdate(Engine::Time::FixedDeltaTime());
    if (mInputEnabled) ApplyInputs();
    CheckOffTrack();
}

void RaceBehaviour::CheckOffTrack() {
    if (mController == nullptr) return;
    IsOffTrack = std::fabs(mController->NormalizedTrackOffset) > NormalizedTrackWidthThreshold ||
                 mController->TrackOffset.y < BelowTrackThreshold || IsCapsized();
    if (!IsOffTrack) {
        // The grace is not added up over several excursions: one step back on the track restores
        // all of it.
        mOffTrackTime = 0;
        return;
    }
    ChassisShape* chassis = mVehicle ? mVehicle->ChassisCollider() : nullptr;
    // A car that has left the drivable volume altogether spends its grace at once.
    const bool outside =
        chassis && MathUtils::BoundsOutsideBounds(TrackBounds, chassis->CalculateWorldBounds());
    // Adding the whole grace brings the remaining time to 0 or less in a single step. Otherwise
    // 1.5 s of grace runs out step by step, after about 75 steps of 0.02 s.
    mOffTrackTime += outside ? OffTrackGraceTime : Engine::Time::FixedDeltaTime();
}

// The limit of 0.5 on the up vector's height is a lean of 60° from upright, since cos 60° = 0.5. A
// car on its side reads near 0 and one on its roof near −1.
bool RaceBehaviour::IsCapsized() const {
    // Lying still on its side or its roof, no wheel has touched the road for a second: the car
    // cannot drive on, so it counts as off the track and the race puts it back. A car flying
    // over a jump, however it tumbles, is moving too fast to count.
    return mController != nullptr && !mController->IsGrounded() && mController->TimeInAir > CapsizeTime &&
           std::fabs(mController->Speed) < CapsizeSpeed && mController->GetTransform().Up().y < 0.5f;
}

void RaceBehaviour::FrameUpdate() {
    if (mController == nullptr) return;
    const Vector3 position = GetTransform().Position();
    const float d = Vector3::Distance(LastPosition, position);
    DistanceTravelled += d;
    LastPosition = position;
    // The two peaks are kept apart: a frame spent drifting can raise only the angle, any other
    // frame only the deceleration.
    if (mController->Drifting)
        LargestDriftAngle = std::max(LargestDriftAngle, std::fabs(mController->DriftAngle));
    else
        LargestSteerDeceleration =
            std::max(LargestSteerDeceleration, std::fabs(mController->SteeringDeceleration));
    if (mInDriftZone) {
        // The flag makes a zone fail at most once, so it adds to just one of the three failure
        // counters.
        if (!mFailedThisDriftZone && !mController->Drifting) {
            mFailedThisDriftZone = true;
            ++FailedDriftZonesStoppedEarly;
        }
        // Drifting again after a failure still charges the gate; the failure only keeps the zone
        // out of DriftZones.
        if (mController->Drifting) {
            mDriftZoneDriftTime += mVehicle ? mVehicle->FrameTime : Engine::Time::DeltaTime();
            // The charge is set to a running total, not increased by a step, and the gate's type
            // picks seconds or metres. Three frames of 0.5 m give a distance gate 0.5, 1.0 and
            // then 1.5.
            mDriftZoneDriftDist += d;
            if (mActiveChargedGate)
                mActiveChargedGate->SetCharge(mActiveChargedGate->ChargeType ==
                                                      ChargedGate::ChargeTypes::ChargeTime
                                                  ? mDriftZoneDriftTime
                                                  : mDriftZoneDriftDist);
        }
    }
    if (mInputEnabled) UpdateInputs();
}

void RaceBehaviour::OnCollisionStart(CollisionInfo collisionInfo) {
    // Contacts with anything but a wall neither count as hits nor spoil a drift zone.
    if (collisionInfo.PhysicsObjectType != PhysicsObjectTypes::Wall) return;
    if (mInDriftZone && !mFailedThisDriftZone) {
        mFailedThisDriftZone = true;
        ++FailedDriftZonesCollision;
    }
    ++NumCollisions;
}

void RaceBehaviour::EnterDriftZone(Engine::Component& trigger) {
    mInDriftZone = true;
    mFailedThisDriftZone = false;
    mDriftZoneDriftTime = mDriftZoneDriftDist = 0;
    // Arriving without a drift fails the zone at once, and the flag set here stops the next frame
    // from counting it again as stopped early.
    if (mController && !mController->Drifting) {
        mFailedThisDriftZone = true;
        ++FailedDriftZonesStartedLate;
    }
    if (auto* gateRef = trigger.GetComponent<ChargedGateRef>(); gateRef && gateRef->Gate) {
        mActiveChargedGate = gateRef->Gate;
        mActiveChargedGate->SetCharge(0);
    }
}

void RaceBehaviour::StartBoost(float kph, float seconds) {
    if (mController) mController->StartBoost(kph, seconds);
}

void RaceBehaviour::OnTriggerEnter(Engine::Component& other) {
    const std::string& tag = other.GetSceneObject().Tag;
    // Pads need their settings; without them a pad does nothing and a gate's push lasts 1 s.
    const RaceBehaviourSettings* settings = Settings.TryGet();
    if (tag == "DriftZoneStart") EnterDriftZone(other);
    if (tag == "DriftZoneEnd") {
        if (mInDriftZone && !mFailedThisDriftZone) ++DriftZones;
        // The gate stays armed after the zone ends, so the charge is still there when the car
        // reaches the charged boost trigger.
        LeaveDriftZone();
    }
    if (tag == "SpeedBoostCharged") {
        if (mActiveChargedGate) {
            // The power is read before the charge is set to 0. Dropping the handle then means a
            // second pass gives no push until a drift zone arms a gate again.
            StartBoost(mActiveChargedGate->GetGatePower(), settings ? settings->BoostMedLengthSeconds : 1.0f);
            mActiveChargedGate->SetCharge(0);
            mActiveChargedGate.Reset();
        }
        LeaveDriftZone();
    }
    if (settings && tag == "SpeedBoostLow")
        StartBoost(settings->BoostLowVelocityChangeKPH, settings->BoostLowLengthSeconds);
    if (settings && tag == "SpeedBoostMed")
        StartBoost(settings->BoostMedVelocityChangeKPH, settings->BoostMedLengthSeconds);
    if (settings && tag == "SpeedBoostHigh")
        StartBoost(settings->BoostHighVelocityChangeKPH, settings->BoostHighLengthSeconds);
    // Nothing here remembers a finish, so the callback runs on each entry into the line's trigger.
    if (tag == "FinishLine" && OnFinished) OnFinished(*this);
    if (tag == "RaceEvent" && OnRaceEventTrigger) OnRaceEventTrigger(other.GetSceneObject().Name);
}

void RaceBehaviour::SnapToTrackAtPosition(Vector3 position, bool maintainOffset) {
    const SplineComponent* spline = mController ? mController->NavigationLine() : nullptr;
    if (spline == nullptr || mVehicle == nullptr) return;
    const Engine::Spline& line = spline->Spline;
    const Engine::SplineSample sample = line.Project(position);
    const Vector3 carPosition = GetTransform().Position();
    // With maintainOffset the offset comes from the car's present place, projected on its own,
    // while the position only chooses the point along the line.
    const Vector3 offset = maintainOffset
                               ? SplineUtils::ClampToTrack(line.Project(carPosition), carPosition, Bounds)
                               : SplineUtils::ClampToTrack(sample, position, Bounds);
    // With the normal along +y and right along +x, the cross product is −z, so the minus sign
    // makes the car face +z.
    const Vector3 forward = -Vector3::Cross(sample.Normal, sample.Right);
    mVehicle->SnapTo(sample.Position + offset, Engine::Quaternion::LookRotation(forward, sample.Normal),
                     SpeedUnit(0), std::nullopt, std::nullopt, std::nullopt, false);
}

// Tries five points, 25, 35, 45, 55 and 65 ahead of the car's place on the line, and takes the
// first with road under it. When none has any, the car stays where it is.
void RaceBehaviour::Respawn() {
    const SplineComponent* spline = mController ? mController->NavigationLine() : nullptr;
    if (spline == nullptr || !TrackRaycast) return;
    const Engine::Spline& line = spline->Spline;
    double percent =
        SplineUtils::TravelDistance(line, mController->TrackPercent, 25, SplineUtils::Directions::Forward);
    for (int attempt = 0; attempt < 5; ++attempt) {
        const Engine::SplineSample s = line.Evaluate(percent);
        // Down is the road's own, not the world's: on a banked or looping piece the road lies
        // under the line along its normal.
        const Vector3 up = Vector3::Cross(s.Direction, s.Right).Normalized();
        RaycastResult hit;
        // From 10 m above the line down to as far below it: the road under a jump still counts,
        // and a road crossing far beneath is not taken for this one.
        if (up.SqrMagnitude() > 0 && TrackRaycast(s.Position + up * 10, -up, 20, hit)) {
            SnapToTrackAtPosition(hit.Point, true);
            return;
        }
        percent = SplineUtils::TravelDistance(line, percent, 10, SplineUtils::Directions::Forward);
    }
}

// Lets the brake pedal double as reverse. At a standstill, brake 1 with throttle 0 selects gear 0,
// and the swapped pedals then drive the car backwards; at speed 20 in a forward gear the same
// pedal just brakes.
void HumanRaceBehaviour::ApplyInputs() {
    VehicleController* car = Controller();
    if (car == nullptr || !ControlScheme) return;
    const Tandor::ControlScheme& scheme = *ControlScheme;
    car->SteeringAngle = car->Drifting ? scheme.DriftSteeringAngle : scheme.SteeringAngle;
    PowerTrain& power = car->Power;
    // Any speed under 1 qualifies, negative ones included, so a car rolling backwards can go
    // straight to gear 1 on throttle. Pressing both pedals does not select reverse.
    if (car->Speed < 1) {
        if (!power.InReverse() && scheme.Throttle <= 0 && scheme.Brake > 0)
            power.SetCurrentGear(0);
        else if (power.InReverse() && scheme.Throttle > 0)
            power.SetCurrentGear(1);
    }
    // Asked again after the gear choice above, so that a shift made there can already decide which
    // pedal is which in this step.
    if (power.InReverse()) {
        car->Throttle = scheme.Brake;
        car->Brake = scheme.Throttle;
    } else {
        car->Throttle = scheme.Throttle;
        car->Brake = scheme.Brake;
    }
}

} // namespace Tandor
