/// What a collision event tells the car: the kind of contact, how fast it came in, and (except
/// for an end event) the contacts and the solver's record of each. Valid only during the call.
#pragma once

#include "physics/contacts/CollisionManifold.h"
#include "physics/simulation/PhysicsObjectTypes.h"
#include "physics/solver/SequentialImpulseConstraintSolver.h"

#include <span>

namespace Tandor {

struct CollisionInfo {
    PhysicsObjectTypes PhysicsObjectType = PhysicsObjectTypes::Ground;
    /// m/s along the first contact's normal, positive when approaching; 0 for an end event.
    float CollisionSpeed = 0;
    /// This kind's contacts this step; null for an end event.
    const Tandor::CollisionManifold* CollisionManifold = nullptr;
    /// The solver's own cache after this manifold's solve: entry i belongs to contact i. Empty for
    /// an end event; overwritten by the next solve.
    std::span<const SequentialImpulseConstraintSolver::ConstraintValueCache> SolverInfo;
};

} // namespace Tandor
