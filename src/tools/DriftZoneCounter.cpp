/*
 * Follows a car through drift zones by two routes: trigger events open and close a zone, while
 * Step() polls for a lost drift or a new wall hit. Both share mInZone and mFailed, so one zone
 * start adds at most one to the tallies.
 */
#include "tools/DriftZoneCounter.h"

#include "physics/shapes/CollisionShape.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"

#include "engine/scene/SceneObject.h"

namespace Tandor::Tools {

DriftZoneCounter::DriftZoneCounter(Vehicle& car) : mCar(&car), mWallHits(car.WallHits) {
    mListener = car.TriggerStarted.Add([this](CollisionShape& trigger) { OnTriggerStarted(trigger); });
}

DriftZoneCounter::~DriftZoneCounter() {
    mCar->TriggerStarted.Remove(mListener);
}

void DriftZoneCounter::OnTriggerStarted(CollisionShape& trigger) {
    const Engine::SceneObject& object = trigger.GetSceneObject();
    if (object.CompareTag("DriftZoneStart")) {
        mInZone = true;
        mFailed = false;
        if (!mCar->Controller || !mCar->Controller->Drifting) Fail();
    } else if (mInZone && (object.CompareTag("DriftZoneEnd") || object.CompareTag("SpeedBoostCharged"))) {
        // SpeedBoostCharged closes the zone without completing it; a failure already counted
        // stays.
        if (!mFailed && object.CompareTag("DriftZoneEnd")) ++Completed;
        mInZone = false;
    }
}

void DriftZoneCounter::Step() {
    const bool hit = mCar->WallHits != mWallHits;
    // Updated outside zones too, so that an earlier hit is not charged to the next zone.
    mWallHits = mCar->WallHits;
    if (!mInZone) return;
    if (hit || !mCar->Controller || !mCar->Controller->Drifting) Fail();
}

void DriftZoneCounter::Fail() {
    if (mFailed) return;
    mFailed = true;
    ++Failed;
}

} // namespace Tandor::Tools
