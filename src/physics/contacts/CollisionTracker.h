/// One car's detection results of a step: bump-stop, wall and ground contacts, the triggers it
/// overlaps and the chassis corners touching the ground.
#pragma once

#include "framework/FixedSizeArray.h"
#include "physics/contacts/CollisionManifold.h"

namespace Tandor {

class CollisionShape;

class CollisionTracker {
public:
    static constexpr int MaxCollidingChassisVertices = 32;

    CollisionTracker(int maxContactPoints, int maxOverlappingTriggers)
        : BumpStopManifold(maxContactPoints), WallManifold(maxContactPoints),
          GroundManifold(maxContactPoints), OverlappingTriggers(maxOverlappingTriggers),
          CollidingChassisVertices(MaxCollidingChassisVertices) {}

    CollisionManifold BumpStopManifold;
    CollisionManifold WallManifold;
    CollisionManifold GroundManifold;
    FixedSizeArray<CollisionShape*> OverlappingTriggers; ///< Borrowed from the track scene.
    FixedSizeArray<int> CollidingChassisVertices;

    void Clear() {
        BumpStopManifold.Clear();
        WallManifold.Clear();
        GroundManifold.Clear();
        OverlappingTriggers.Clear();
        CollidingChassisVertices.Clear();
    }
};

} // namespace Tandor
