/// Sums the pull of every magnetic field holding a car: for each field, towards the nearest
/// surface triangle, provided a ground mesh lies within reach along the pull.
#pragma once

#include "physics/simulation/IPhysicsVehicle.h"

#include <span>

namespace Tandor {

class CollisionManager;
class CollisionShapeBVH;
class ICollisionShape;

class MagneticFieldForceCalculator {
public:
    /// Throws std::invalid_argument for a null collision world.
    explicit MagneticFieldForceCalculator(CollisionManager* collisionManager);

    IPhysicsVehicle* Vehicle = nullptr;
    Engine::Vector3 Acceleration; ///< m/s², the summed pull of the last query.
    bool InField = false;

    void Calculate(CollisionShapeBVH& magneticFieldBVH, IPhysicsVehicle& vehicle);
    /// One leaf of fields; always false, so every overlapping field adds its pull.
    bool ProcessMagneticField(std::span<ICollisionShape* const> collisionShapes);

private:
    CollisionManager* mCollisionManager;
};

} // namespace Tandor
