/// The race's own fixed-step simulation: turns frame time into whole fixed steps and, in each,
/// runs the pre-step handlers, the magnetic pull, the bodies' integration, the trigger events and
/// contact resolution of every car, and the post-step handlers. Capacities are fixed up front, so
/// a step allocates nothing.
#pragma once

#include "framework/FixedSizeArray.h"
#include "physics/simulation/CollisionSystems.h"
#include "physics/simulation/MagneticFieldForceCalculator.h"
#include "physics/simulation/VehicleEntry.h"
#include "physics/solver/SequentialImpulseConstraintSolver.h"
#include "physics/world/CollisionManager.h"

#include "engine/scene/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Tandor {

class PhysicsSimulation {
public:
    static constexpr int MaxContacts = 32;
    static constexpr int MaxOverlappingTriggers = 32;
    static constexpr int MaxVehicles = 4;
    static constexpr int MaxConstraints = 32;

    using Constraint = Tandor::SequentialImpulseConstraintSolver::Constraint;

    PhysicsSimulation();

    CollisionSystems CollisionSystem() const { return mCollisionSystem; }
    Tandor::SequentialImpulseConstraintSolver SequentialImpulseConstraintSolver;
    /// Run at the start and at the end of every step, in the order added.
    Engine::Event<> PreTransformUpdateEventHandlers;
    Engine::Event<> PostTransformUpdateEventHandlers;
    /// The most steps one frame may run; 0 or less still runs at most one.
    int MaxFramesToSimulate = 5;

    /// Call once, before the first frame and before adding cars. With `MarkCollision` builds the
    /// collision world from the shapes (borrowed for the race) and readies the solver.
    void Initialise(std::span<CollisionShape* const> environmentCollision, CollisionSystems collisionSystem);
    /// Registers a car (ignored when null, already full, or already registered). With
    /// `MarkCollision` first points every axle wheel's ground ray at `Raycast`.
    void AddVehicle(IPhysicsVehicle* vehicle);
    /// Forgets a car's pending triggers, contact kinds and active bump stops, as a restart needs:
    /// nothing from before the reset fires afterwards.
    void ResetVehicle(IPhysicsVehicle* vehicle);
    /// A negative time means the engine's frame time.
    void FrameUpdate(float deltaTime);
    void Step();
    /// Ray cast into the collision world; false with a zeroed result in `EngineColliders` mode.
    bool Raycast(Engine::Vector3 origin, Engine::Vector3 direction, float distance, RaycastResult& result);
    /// The nearest ground-mesh hit on the given layers (`CollisionManager::RaycastNearest`).
    bool RaycastNearest(Engine::Vector3 origin, Engine::Vector3 direction, float distance, uint32_t layerMask,
                        RaycastResult& result) {
        return mCollisionManager->RaycastNearest(origin, direction, distance, layerMask, result);
    }

    CollisionManager& GetCollisionManager() { return *mCollisionManager; }
    int VehicleCount() const { return mVehicles.Count(); }
    VehicleEntry& GetVehicleEntry(int index) { return mVehicles[index]; }
    float TimeToSimulate() const { return mTimeToSimulate; }

private:
    static float FixedStepLength();
    void AllocatePools();
    void SetVehicleControllerRaycastCallback(IPhysicsVehicle& vehicle);
    /// Trigger events, then contact resolution; `MarkCollision` only.
    void PostTransformUpdateFixedUpdate();
    void ApplyMagneticFieldForces();
    void StepBodies();
    void PostTriggerEvents();
    void ResolveCollisions();
    void ResolveVehicleCollisions(VehicleEntry& entry);
    void ResolveBumpStopCollisions(VehicleEntry& entry);
    void BuildBumpStopCollisionConstraints(VehicleEntry& entry);
    void BuildChassisCollisionManifolds(VehicleEntry& entry);
    void CalculateGroundCollisionRestituionAndFriction(VehicleEntry& entry, float& restitution,
                                                       float& friction) const;
    void ResolveCollisionManifold(VehicleEntry& entry, const CollisionManifold& manifold,
                                  PhysicsObjectTypes type, float restitution, float frictionCoefficient,
                                  std::optional<float> maximumFrictionImpulse);
    void SolveContactConstraints(VehicleEntry& entry, const CollisionManifold& manifold,
                                 PhysicsObjectTypes type);
    void BuildFrictionConstraints(Engine::RigidBody& body, const CollisionManifold& manifold,
                                  float frictionCoefficient, std::optional<float> maximumFrictionImpulse);
    void BuildFrictionConstraintForContact(Engine::RigidBody& body, const Contact& contact,
                                           float normalImpulse, float frictionCoefficient,
                                           std::optional<float> maximumFrictionImpulse);
    void AddConstraintForContact(Engine::RigidBody& body, const Contact& contact, float restitution);
    void ClearConstraints() { mConstraintPool->Clear(); }
    void AddConstraint(const Constraint& c) {
        if (!mConstraintPool->Full()) mConstraintPool->Add(c);
    }
    void SolvePool(Engine::RigidBody& body, SequentialImpulseConstraintSolver::SolverMode mode);

    CollisionSystems mCollisionSystem = CollisionSystems::EngineColliders;
    FixedSizeArray<VehicleEntry> mVehicles;
    std::unique_ptr<CollisionManager> mCollisionManager;
    std::unique_ptr<FixedSizeArray<Constraint>> mConstraintPool;
    std::unique_ptr<MagneticFieldForceCalculator> mMagneticForceCalculator;
    float mTimeToSimulate = 0;
};

} // namespace Tandor
