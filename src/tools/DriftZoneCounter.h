/// Scores a car's drift zones as the race does: a zone counts when it is entered drifting, the
/// drift holds to the zone's end and no wall is touched on the way.
#pragma once

#include "engine/scene/Event.h"

namespace Tandor {
class CollisionShape;
class Vehicle;
} // namespace Tandor

namespace Tandor::Tools {

class DriftZoneCounter {
public:
    int Completed = 0; ///< Zones driven through sideways from start to end.
    int Failed = 0;    ///< Zones entered straight, let go early or spoilt by a wall.

    /// Listens to the car's triggers until destroyed; the car must outlive the counter.
    explicit DriftZoneCounter(Vehicle& car);
    ~DriftZoneCounter();
    DriftZoneCounter(const DriftZoneCounter&) = delete;
    DriftZoneCounter& operator=(const DriftZoneCounter&) = delete;

    /// Once per fixed step, after the physics step: a drift that ended or a wall hit inside a
    /// zone fails it.
    void Step();
    bool InZone() const { return mInZone; }

private:
    void OnTriggerStarted(CollisionShape& trigger);
    void Fail();

    Vehicle* mCar;
    Engine::Event<CollisionShape&>::ListenerId mListener = 0;
    bool mInZone = false;
    bool mFailed = false;
    int mWallHits = 0;
};

} // namespace Tandor::Tools
