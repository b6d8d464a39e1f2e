/*
 * Turns the trigger overlaps found by collision detection into start, stay and end calls on the
 * vehicle, by comparing the tracker's current list with the one remembered from the previous call.
 * The remembered list is replaced only after both passes have read it.
 */
#include "physics/simulation/VehicleEntry.h"

#include "physics/shapes/CollisionShape.h"

namespace Tandor {

bool VehicleEntry::TryGetOverlappingTriggerIndex(const CollisionShape* shape, int& index) const {
    for (int i = 0; i < mOverLappingTriggers.Count(); ++i)
        if (mOverLappingTriggers[i] == shape) {
            index = i;
            return true;
        }
    index = -1;
    return false;
}

void VehicleEntry::SetOverlappingTriggers(const FixedSizeArray<CollisionShape*>& list) {
    mOverLappingTriggers.Clear();
    for (CollisionShape* shape : list.Used())
        if (!mOverLappingTriggers.Full()) mOverLappingTriggers.Add(shape);
}

void VehicleEntry::ResetContactState() {
    CollisionTracker.Clear();
    mOverLappingTriggers.Clear();
    ClearOverlappingTriggersInContact();
    mContactTypeTracking.fill(false);
}

void VehicleEntry::PostVehicleTriggerEvents() {
    ClearOverlappingTriggersInContact();
    const auto& current = CollisionTracker.OverlappingTriggers;
    for (CollisionShape* shape : current.Used()) {
        if (!shape) continue;
        int k = -1;
        // With A and B remembered and B and C current, B gets OnTriggering, C gets OnTriggerStart,
        // and A, left unmarked, gets OnTriggerEnd below.
        if (TryGetOverlappingTriggerIndex(shape, k)) {
            SetOverlappingTriggerInContact(k);
            Vehicle->OnTriggering(*shape);
        } else {
            Vehicle->OnTriggerStart(*shape);
        }
    }
    for (int k = 0; k < mOverLappingTriggers.Count(); ++k)
        if (!GetOverlappingTriggerInContact(k) && mOverLappingTriggers[k])
            Vehicle->OnTriggerEnd(*mOverLappingTriggers[k]);
    // Must come last: stored earlier, the new list would make every start look like a stay and
    // hide every end.
    SetOverlappingTriggers(current);
}

} // namespace Tandor
