/*
 * Advances the cars in fixed steps and resolves their contacts as impulses on one body at a time.
 * `Step` applies the magnetic pull, moves the bodies, posts trigger events and then handles bump
 * stops, ground and wall for each active car. These contact kinds share one constraint pool and
 * the solver's `ValueCache`, so each stage clears the pool, fills it, solves it and uses the
 * cached impulses before the next stage overwrites them. `Initialise` has to run first, because it
 * sets the mode and creates the pool.
 */
#include "physics/simulation/PhysicsSimulation.h"

#include "physics/shapes/ChassisShape.h"
#include "physics/solver/RigidbodyExtensionsMethods.h"

#include "engine/scene/RigidBody.h"
#include "engine/scene/Time.h"

namespace Tandor {

using Engine::Vector3;
using SolverMode = SequentialImpulseConstraintSolver::SolverMode;

// The collision manager exists from construction, so `Raycast` and the held-still guard in `Step`
// have an object to work on in either mode. The constraint pool and the magnetic calculator stay
// null until `Initialise` selects `MarkCollision`.
PhysicsSimulation::PhysicsSimulation()
    : mVehicles(MaxVehicles), mCollisionManager(std::make_unique<CollisionManager>()) {}

float PhysicsSimulation::FixedStepLength() {
    return Engine::Time::FixedDeltaTime();
}

void PhysicsSimulation::Initialise(std::span<CollisionShape* const> environmentCollision,
                                   CollisionSystems collisionSystem) {
    mCollisionSystem = collisionSystem;
    if (collisionSystem != CollisionSystems::MarkCollision) return;
    AllocatePools();
    mCollisionManager->SetEnvironmentCollision(environmentCollision);
    mMagneticForceCalculator = std::make_unique<MagneticFieldForceCalculator>(mCollisionManager.get());
    SequentialImpulseConstraintSolver.BiasFactor = 0.99f;
    SequentialImpulseConstraintSolver.VelocityConstraintIterationCount = 20;
}

void PhysicsSimulation::AllocatePools() {
    mConstraintPool = std::make_unique<FixedSizeArray<Constraint>>(MaxConstraints);
}

void PhysicsSimulation::SetVehicleControllerRaycastCallback(IPhysicsVehicle& vehicle) {
    auto callback = [this](Vector3 origin, Vector3 direction, float distance, RaycastResult& result) {
        return Raycast(origin, direction, distance, result);
    };
    // The callback captures `this` and the stamp pointer leads into the collision manager it owns,
    // so a wheel must not use either after the simulation is destroyed.
    const uint64_t* still = &mCollisionManager->StillTrackStamp();
    for (const PhysicsAxle& axle : vehicle.Axles()) {
        if (axle.LeftWheel) axle.LeftWheel->SetRaycastCallback(callback, still);
        if (axle.RightWheel) axle.RightWheel->SetRaycastCallback(callback, still);
    }
}

void PhysicsSimulation::AddVehicle(IPhysicsVehicle* vehicle) {
    if (!vehicle || mVehicles.Full()) return;
    for (const VehicleEntry& entry : mVehicles.Used())
        if (entry.Vehicle == vehicle) return;
    // The mode is read here, once per car. A car added before `Initialise` would be registered
    // without its ground rays, since the mode starts as `EngineColliders`.
    if (mCollisionSystem == CollisionSystems::MarkCollision) SetVehicleControllerRaycastCallback(*vehicle);
    mVehicles.Add(VehicleEntry(vehicle));
}

void PhysicsSimulation::ResetVehicle(IPhysicsVehicle* vehicle) {
    for (VehicleEntry& entry : mVehicles.Used()) {
        if (entry.Vehicle != vehicle) continue;
        entry.ResetContactState();
        for (IPhysicsWheel* wheel : vehicle->Wheels()) {
            if (!wheel) continue;
            WheelBumpStop& bump = wheel->BumpStop();
            bump.collisionTimer = -1;
            // The speed has to go back to -1 along with the timer. A leftover 3 m/s would stop a
            // new 2 m/s rebound from starting its timer in the next step, as only a higher speed
            // does that.
            bump.desiredPostCollisionSpeed = -1;
        }
    }
}

bool PhysicsSimulation::Raycast(Vector3 origin, Vector3 direction, float distance, RaycastResult& result) {
    return mCollisionManager->Raycast(origin, direction, distance, result);
}

void PhysicsSimulation::FrameUpdate(float deltaTime) {
    if (deltaTime < 0) deltaTime = Engine::Time::DeltaTime();
    mTimeToSimulate += deltaTime;
    // Time short of a full step stays for the next frame. With a step of 0.02 s, 0.05 s runs two
    // steps and leaves 0.01 s; with the limit at 5, 0.25 s runs five steps and discards the other
    // 0.15 s.
    for (int i = 1; FixedStepLength() <= mTimeToSimulate; ++i) {
        mTimeToSimulate -= FixedStepLength();
        Step();
        if (i >= MaxFramesToSimulate) {
            // The rest of a long frame is dropped, not carried over.
            mTimeToSimulate = 0;
            break;
        }
    }
    // Runs once per rendered frame after the steps, even when too little time had gathered for a
    // step.
    for (VehicleEntry& entry : mVehicles.Used())
        if (entry.Vehicle && entry.Vehicle->IsActiveAndEnabled()) entry.Vehicle->FrameUpdate();
}

// The order matters: the pull is applied before the bodies move, and contacts are found and solved
// at the positions the move produced. Handlers that need the resolved state belong in the
// post-step event, those that feed forces into the step in the pre-step one.
void PhysicsSimulation::Step() {
    // Within a step the track stands still, so a wheel may keep a cast's answer for its next one.
    struct HeldStill {
        CollisionManager& Manager;
        explicit HeldStill(CollisionManager& m) : Manager(m) { Manager.SetTrackHeldStill(true); }
        // Releasing in the destructor covers the post-step handlers too and still happens if a
        // handler throws, so the track is not left marked as still between steps.
        ~HeldStill() { Manager.SetTrackHeldStill(false); }
    } heldStill(*mCollisionManager);
    PreTransformUpdateEventHandlers.Invoke();
    if (mCollisionSystem == CollisionSystems::MarkCollision) ApplyMagneticFieldForces();
    StepBodies();
    PostTransformUpdateFixedUpdate();
    PostTransformUpdateEventHandlers.Invoke();
}

void PhysicsSimulation::PostTransformUpdateFixedUpdate() {
    if (mCollisionSystem != CollisionSystems::MarkCollision) return;
    PostTriggerEvents();
    ResolveCollisions();
}

void PhysicsSimulation::StepBodies() {
    // The engine has no world of its own: the simulation integrates the bodies of its cars here
    // and nowhere else.
    for (VehicleEntry& entry : mVehicles.Used()) {
        if (!entry.Vehicle) continue;
        Engine::RigidBody* body = entry.Vehicle->Rigidbody();
        // This tests the body's own active state, not the car's, so an inactive car whose body is
        // active keeps moving.
        if (body && body->IsActiveAndEnabled()) body->Step(FixedStepLength());
    }
}

void PhysicsSimulation::ApplyMagneticFieldForces() {
    if (!mMagneticForceCalculator || !mCollisionManager->MagneticFieldBVH) return;
    for (VehicleEntry& entry : mVehicles.Used()) {
        IPhysicsVehicle* vehicle = entry.Vehicle;
        if (!vehicle || !vehicle->IsActiveAndEnabled() ||
            vehicle->SimulationMode() == VehicleSimulationModes::Ghost)
            continue;
        mMagneticForceCalculator->Calculate(*mCollisionManager->MagneticFieldBVH, *vehicle);
        vehicle->SetInMagneticField(mMagneticForceCalculator->InField);
        if (!mMagneticForceCalculator->InField) continue;
        Engine::RigidBody* body = vehicle->Rigidbody();
        if (!body) continue;
        const VehicleCollisionSettings& s = vehicle->CollisionSettings();
        const Vector3 acceleration = mMagneticForceCalculator->Acceleration;
        const Vector3 n = acceleration.Normalized();
        const Vector3 g = vehicle->Gravity();
        // `k` is the signed part of gravity along the pull: positive when gravity helps it,
        // negative when it works against it. With gravity of 10 straight down, it is 10 on a
        // floor, 0 on a vertical wall and -10 on a ceiling.
        const float k = Vector3::Dot(g, n);
        const Vector3 position = body->GetTransform().Position();
        if (s.MagneticFieldGravityDamping > 0) {
            // Cancels gravity in proportion to how far it is from lining up with the pull. With
            // gravity 10 and damping 0.5, a car on a vertical wall gets 5 m/s² upwards, while on a
            // floor or ceiling the bracket is 0 and nothing is cancelled.
            Vector3 damp = g.Normalized() * (-(g.Magnitude() - std::fabs(k)) *
                                             Engine::Mathf::Clamp01(s.MagneticFieldGravityDamping));
            RigidbodyExtensionsMethods::AddAccelerationInstantly(*body, damp);
            if (s.DrawGravityDampForce) vehicle->DrawDebugLine(position, position + damp * 0.1f, {0, 1, 1});
        }
        // Adding |g| - k makes up for the car's orientation: damping aside, pull and gravity
        // together press it to the surface with the field's acceleration plus |g|. For a field of
        // 20 and gravity 10, the pull is 20 on a floor, 30 on a wall and 40 on a ceiling, which
        // comes to 30 each time.
        const float pull = acceleration.Magnitude() + g.Magnitude() - k;
        if (s.DoApplyMagneticForce)
            RigidbodyExtensionsMethods::AddForceAtPositionInstantly(*body, n * (pull * body->Mass), position);
        if (s.DrawMagneticForce)
            vehicle->DrawDebugLine(position, position + n * (pull * 0.1f), Engine::Color::Red());
    }
}

void PhysicsSimulation::PostTriggerEvents() {
    for (VehicleEntry& entry : mVehicles.Used())
        if (entry.Vehicle) entry.PostVehicleTriggerEvents();
}

void PhysicsSimulation::ResolveCollisions() {
    for (VehicleEntry& entry : mVehicles.Used())
        if (entry.Vehicle && entry.Vehicle->IsActiveAndEnabled()) ResolveVehicleCollisions(entry);
}

// Bump stops are solved first, with position correction, so the chassis manifolds are built from
// the corrected pose. Ground friction can be chosen only after detection has recorded the touching
// vertices. The wall is solved last, on the velocities the ground solve leaves, and it alone has a
// cap on its friction impulse.
void PhysicsSimulation::ResolveVehicleCollisions(VehicleEntry& entry) {
    IPhysicsVehicle& vehicle = *entry.Vehicle;
    Engine::RigidBody* body = vehicle.Rigidbody();
    if (!body || !mConstraintPool) return;
    entry.CollisionTracker.Clear();
    ResolveBumpStopCollisions(entry);
    BuildChassisCollisionManifolds(entry);
    float restitution = 0, friction = 0;
    CalculateGroundCollisionRestituionAndFriction(entry, restitution, friction);
    ResolveCollisionManifold(entry, entry.CollisionTracker.GroundManifold, PhysicsObjectTypes::Ground,
                             restitution, friction, std::nullopt);
    const VehicleCollisionSettings& s = vehicle.CollisionSettings();
    ResolveCollisionManifold(entry, entry.CollisionTracker.WallManifold, PhysicsObjectTypes::Wall,
                             s.WallChassisRestitution, s.WallFrictionCoefficient,
                             s.MaximumWallFrictionImpulse);
}

void PhysicsSimulation::BuildChassisCollisionManifolds(VehicleEntry& entry) {
    ChassisShape* chassis = entry.Vehicle->ChassisCollider();
    if (!chassis || !chassis->ConvexHull()) return;
    mCollisionManager->PerformChassisCollisionDetection(*chassis, entry.CollisionTracker);
}

// One coefficient serves the whole ground manifold, picked by the touching vertex whose type has
// the highest enum value. The result therefore depends on the declaration order of `VertexTypes`.
// With no touching vertices it stays at the bottom coefficient.
void PhysicsSimulation::CalculateGroundCollisionRestituionAndFriction(VehicleEntry& entry, float& restitution,
                                                                      float& friction) const {
    const VehicleCollisionSettings& s = entry.Vehicle->CollisionSettings();
    restitution = s.GroundChassisRestitution;
    auto worst = ChassisShape::VertexTypes::Bottom;
    for (int index : entry.CollisionTracker.CollidingChassisVertices.Used())
        worst = std::max(worst, ChassisShape::ClassifyVertex(index));
    friction = worst == ChassisShape::VertexTypes::Roof   ? s.RoofGroundFrictionCoefficient
               : worst == ChassisShape::VertexTypes::Side ? s.ChassisSideGroundFrictionCoefficient
                                                          : s.ChassisBottomGroundFrictionCoefficient;
}

void PhysicsSimulation::SolvePool(Engine::RigidBody& body, SolverMode mode) {
    SequentialImpulseConstraintSolver.SolveSingleBody(body, mConstraintPool->Used(), mConstraintPool->Count(),
                                                      std::nullopt, mode);
}

void PhysicsSimulation::AddConstraintForContact(Engine::RigidBody& body, const Contact& contact,
                                                float restitution) {
    // Negative while the contact point closes in along the normal. Closing at 4 m/s gives -4, and
    // a restitution of 0.25 then asks for 1 m/s away from the surface.
    const float approach = Vector3::Dot(body.GetPointVelocity(contact.Point), contact.Normal);
    AddConstraint(
        Constraint(contact.Point, contact.Normal, -approach * restitution, contact.Depth, std::nullopt));
}

// Solves the normals first, then friction, because friction is limited by the normal impulses and
// opposes the sliding that remains after them. An empty manifold still has to pass through here:
// that is how the end event gets sent.
void PhysicsSimulation::ResolveCollisionManifold(VehicleEntry& entry, const CollisionManifold& manifold,
                                                 PhysicsObjectTypes type, float restitution,
                                                 float frictionCoefficient,
                                                 std::optional<float> maximumFrictionImpulse) {
    Engine::RigidBody& body = *entry.Vehicle->Rigidbody();
    ClearConstraints();
    for (const Contact& contact : manifold.Contacts())
        AddConstraintForContact(body, contact, restitution);
    SolveContactConstraints(entry, manifold, type);
    ClearConstraints();
    BuildFrictionConstraints(body, manifold, frictionCoefficient, maximumFrictionImpulse);
    if (mConstraintPool->Count() > 0) SolvePool(body, SolverMode::VelocityOnly);
}

void PhysicsSimulation::SolveContactConstraints(VehicleEntry& entry, const CollisionManifold& manifold,
                                                PhysicsObjectTypes type) {
    Engine::RigidBody& body = *entry.Vehicle->Rigidbody();
    if (mConstraintPool->Count() > 0) {
        // Copied before the solve, which changes the body's velocity, so that handlers receive the
        // speed of the impact. Moving at 5 m/s straight against the first contact's axis reports
        // 5.
        const Vector3 u = body.Velocity;
        const Vector3 a = (*mConstraintPool)[0].Axis;
        SolvePool(body, SolverMode::VelocityAndPosition);
        // The info only views the manifold and the solver's cache, and the friction solve that
        // follows reuses that cache. A handler that needs the impulses later must copy them.
        CollisionInfo info{type, -Vector3::Dot(u, a), &manifold,
                           std::span<const SequentialImpulseConstraintSolver::ConstraintValueCache>(
                               SequentialImpulseConstraintSolver.ValueCache.data(),
                               static_cast<size_t>(mConstraintPool->Count()))};
        if (entry.GetColliding(type)) {
            entry.Vehicle->OnColliding(info);
        } else {
            entry.SetColliding(type, true);
            entry.Vehicle->OnCollisionStart(info);
        }
    } else if (entry.GetColliding(type)) {
        entry.SetColliding(type, false);
        // An end event carries a null manifold and an empty impulse span, so handlers must not
        // read contacts from it.
        entry.Vehicle->OnCollisionEnd(CollisionInfo{type, 0, nullptr, {}});
    }
}

// Impulse `i` belongs to contact `i` because the normal constraints went into a cleared pool in
// manifold order. Skipping or reordering contacts in that earlier loop would pair friction with
// the wrong impulses.
void PhysicsSimulation::BuildFrictionConstraints(Engine::RigidBody& body, const CollisionManifold& manifold,
                                                 float frictionCoefficient,
                                                 std::optional<float> maximumFrictionImpulse) {
    // The normal impulses are read from the cache before the pool is solved again.
    for (int i = 0; i < manifold.ContactCount() && i < SequentialImpulseConstraintSolver::MaxConstraintCount;
         ++i)
        BuildFrictionConstraintForContact(
            body, manifold.GetContact(i),
            SequentialImpulseConstraintSolver.GetTotalVelocityCorrectionImpulseApplied(i),
            frictionCoefficient, maximumFrictionImpulse);
}

void PhysicsSimulation::BuildFrictionConstraintForContact(Engine::RigidBody& body, const Contact& contact,
                                                          float normalImpulse, float frictionCoefficient,
                                                          std::optional<float> maximumFrictionImpulse) {
    const Vector3 v = body.GetPointVelocity(contact.Point);
    const Vector3 vt = v - contact.Normal * Vector3::Dot(v, contact.Normal);
    const float speed = vt.Magnitude();
    // Without sliding there is no direction to oppose, and the division by `speed` below would
    // fail. Written as a negated comparison, the test also turns away NaN.
    if (!(speed > Engine::Mathf::Epsilon)) return;
    // Friction may use at most the coefficient times the normal impulse. A coefficient of 0.5 and
    // an impulse of 200 N·s allow 100, which a maximum of 80 lowers to 80.
    float cap = frictionCoefficient * normalImpulse;
    if (maximumFrictionImpulse) cap = std::min(cap, *maximumFrictionImpulse);
    if (!(cap > 0)) return;
    // The axis is the unit vector against the sliding and the target speed is 0, so the constraint
    // brakes the contact point within `cap`. Sliding at (3, 0, 0) gives the axis (-1, 0, 0).
    AddConstraint(Constraint(contact.Point, vt / -speed, 0, 0, cap));
}

// The manifold is filled from the constraints, not from fresh wheel hits. A bump thus counts as
// colliding while a wheel's timer runs, even if the wheel has left the ground, and ends in the
// first step that yields no constraint.
void PhysicsSimulation::ResolveBumpStopCollisions(VehicleEntry& entry) {
    Engine::RigidBody& body = *entry.Vehicle->Rigidbody();
    ClearConstraints();
    BuildBumpStopCollisionConstraints(entry);
    if (mConstraintPool->Count() > 0) SolvePool(body, SolverMode::VelocityAndPosition);
    CollisionManifold& manifold = entry.CollisionTracker.BumpStopManifold;
    for (const Constraint& c : mConstraintPool->Used())
        if (manifold.HasSpace()) manifold.AddContact({c.Point, c.Axis, c.PositionError});

    const PhysicsObjectTypes type = PhysicsObjectTypes::BumpStop;
    if (manifold.ContactCount() == 0) {
        if (entry.GetColliding(type)) {
            entry.SetColliding(type, false);
            entry.Vehicle->OnCollisionEnd(CollisionInfo{type, 0, nullptr, {}});
        }
        return;
    }
    // Measured after the bump-stop solve, unlike ground and wall events.
    CollisionInfo info{type, -Vector3::Dot(body.Velocity, manifold.GetContact(0).Normal), &manifold,
                       std::span<const SequentialImpulseConstraintSolver::ConstraintValueCache>(
                           SequentialImpulseConstraintSolver.ValueCache.data(),
                           static_cast<size_t>(mConstraintPool->Count()))};
    if (entry.GetColliding(type)) {
        entry.Vehicle->OnColliding(info);
    } else {
        entry.SetColliding(type, true);
        entry.Vehicle->OnCollisionStart(info);
    }
}

// Works in two passes: the first looks for bottomed-out wheels and starts or refreshes their
// records, the second turns running records into constraints. A bump found in this step therefore
// acts in this step.
void PhysicsSimulation::BuildBumpStopCollisionConstraints(VehicleEntry& entry) {
    IPhysicsVehicle& vehicle = *entry.Vehicle;
    Engine::RigidBody& body = *vehicle.Rigidbody();
    const VehicleCollisionSettings& s = vehicle.CollisionSettings();
    const Engine::Transform& bodyTransform = body.GetTransform();
    for (IPhysicsWheel* wheel : vehicle.Wheels()) {
        if (!wheel) continue;
        // The body has moved since the wheel last cached its transform, so this must precede
        // `HitUpdate`, or the ray would start from the old pose.
        wheel->SyncToTransform();
        wheel->HitUpdate();
        const Vector3 n = wheel->HitNormal();
        // Requires the surface to face within about 45 degrees of the wheel's up direction (0.707
        // is roughly the cosine of 45°), so steep side hits do not count as bottoming out.
        if (!wheel->IsGrounded() || !(Vector3::Dot(wheel->Up(), n) > 0.707f) ||
            !(wheel->CalculateSuspensionLength() < 0))
            continue;
        const Vector3 rim = wheel->WorldPosition() - wheel->Inside() * wheel->RimOffset();
        const float d = Vector3::Dot(wheel->HitPoint() - rim, n);
        // The tyre's outermost point towards the surface, one radius from the rim centre against
        // the hit normal. The closing speed is measured here, and a wheel already moving away is
        // passed over.
        const Vector3 c = rim - n * wheel->TireRadius();
        const float vn = Vector3::Dot(body.GetPointVelocity(c), n);
        if (!(vn < 0)) continue;
        WheelBumpStop& bump = wheel->BumpStop();
        float speed = -vn * s.BumpStopBounciness;
        if (s.MaxBumpStopConstraintRestitutionSpeed > 0)
            speed = std::min(speed, s.MaxBumpStopConstraintRestitutionSpeed);
        // Only a harder hit restarts the timer. Closing at 6 m/s with a bounciness of 0.5 asks for
        // 3 m/s, or 2 with a cap of 2; while that runs, a weaker hit refreshes the contact point
        // and depth but does not prolong the bump.
        if (speed > bump.desiredPostCollisionSpeed) {
            bump.desiredPostCollisionSpeed = speed;
            bump.collisionTimer = s.BumpStopCollisionLength;
        }
        // Kept in the body's frame so that the point travels with the car over the following
        // steps; the normal stays in world space.
        bump.localContactPoint = bodyTransform.InverseTransformPoint(c);
        bump.contactNormal = n;
        // A tyre of radius 0.34 m whose rim centre is 0.30 m from the surface gives -0.04, a
        // penetration of 4 cm.
        bump.contactDepth = std::fabs(d) - wheel->TireRadius();
        wheel->SetBottomedOut();
    }
    const float step = FixedStepLength();
    for (IPhysicsWheel* wheel : vehicle.Wheels()) {
        if (!wheel) continue;
        WheelBumpStop& bump = wheel->BumpStop();
        // Zero counts as running, so a bump length of 0 still acts for one step, at full strength.
        if (bump.collisionTimer >= 0) {
            // The rebound builds up over the bump instead of arriving at once. With a length of
            // 0.1 s, a step of 0.02 s and 2 m/s desired, the targets are 0, then 0.4, then 0.8 m/s
            // and so on as the timer runs down.
            const float k =
                s.BumpStopCollisionLength > 0
                    ? 1.0f - Engine::Mathf::Clamp01(bump.collisionTimer / s.BumpStopCollisionLength)
                    : 1.0f;
            AddConstraint(Constraint(bodyTransform.TransformPoint(bump.localContactPoint), bump.contactNormal,
                                     k * bump.desiredPostCollisionSpeed, bump.contactDepth, std::nullopt));
            // The penetration is corrected once.
            if (bump.contactDepth < 0) bump.contactDepth = 0;
            bump.collisionTimer -= step;
        }
        // Back to -1, below any rebound speed computed above for non-negative bounciness, so the
        // next hit can start a new bump however soft it is.
        if (bump.collisionTimer < 0) bump.desiredPostCollisionSpeed = -1;
    }
}

} // namespace Tandor
