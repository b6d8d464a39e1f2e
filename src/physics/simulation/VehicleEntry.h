/// The simulation's record of one registered car: its detection results, which kinds of contact
/// it was in after the last step, and the triggers it was last told about.
#pragma once

#include "physics/contacts/CollisionTracker.h"
#include "physics/simulation/IPhysicsVehicle.h"

#include <array>

namespace Tandor {

class VehicleEntry {
public:
    static constexpr int MaxContacts = 32;
    static constexpr int MaxOverlappingTriggers = 32;

    VehicleEntry() : VehicleEntry(nullptr) {}
    explicit VehicleEntry(IPhysicsVehicle* vehicle)
        : CollisionTracker(MaxContacts, MaxOverlappingTriggers), Vehicle(vehicle),
          mOverLappingTriggers(MaxOverlappingTriggers) {}

    Tandor::CollisionTracker CollisionTracker;

    bool GetColliding(PhysicsObjectTypes type) const {
        return mContactTypeTracking[static_cast<size_t>(type)];
    }
    void SetColliding(PhysicsObjectTypes type, bool colliding) {
        mContactTypeTracking[static_cast<size_t>(type)] = colliding;
    }

    /// The first index of that very shape in the previous trigger list, or -1.
    bool TryGetOverlappingTriggerIndex(const CollisionShape* shape, int& index) const;
    void SetOverlappingTriggerInContact(int index) {
        mOverlappingTriggersInContact.at(static_cast<size_t>(index)) = true;
    }
    bool GetOverlappingTriggerInContact(int index) const {
        return mOverlappingTriggersInContact.at(static_cast<size_t>(index));
    }
    void ClearOverlappingTriggersInContact() { mOverlappingTriggersInContact.fill(false); }
    CollisionShape* GetOverlappingTrigger(int index) const { return mOverLappingTriggers[index]; }
    int GetOverlappingTriggerCount() const { return mOverLappingTriggers.Count(); }
    void SetOverlappingTriggers(const FixedSizeArray<CollisionShape*>& list);

    /// Forgets every contact and trigger, as after a restart: no end or start events are owed.
    void ResetContactState();

    /// Trigger events from the list the previous step's detection left in the tracker.
    void PostVehicleTriggerEvents();

    IPhysicsVehicle* Vehicle = nullptr;

private:
    std::array<bool, static_cast<size_t>(PhysicsObjectTypes::Count)> mContactTypeTracking{};
    FixedSizeArray<CollisionShape*> mOverLappingTriggers;
    std::array<bool, MaxOverlappingTriggers> mOverlappingTriggersInContact{};
};

} // namespace Tandor
