/// What the simulation needs of a car, declared here and filled in by the car: its body, chassis
/// hull, wheels, collision settings and the events it receives.
#pragma once

#include "physics/simulation/CollisionInfo.h"
#include "physics/world/RaycastResult.h"

#include <cstdint>
#include <functional>
#include <span>

namespace Engine {
class RigidBody;
}

namespace Tandor {

class ChassisShape;
class CollisionShape;

enum class VehicleSimulationModes { Physics = 0, Ghost = 1 };

/// The car's settings that shape its contacts; set as data on the car, no defaults that matter.
struct VehicleCollisionSettings {
    float GroundChassisRestitution = 0;
    float WallChassisRestitution = 0;
    float ChassisBottomGroundFrictionCoefficient = 0;
    float ChassisSideGroundFrictionCoefficient = 0;
    float RoofGroundFrictionCoefficient = 0;
    float WallFrictionCoefficient = 0;
    float MaximumWallFrictionImpulse = 0; ///< N·s per contact.
    float BumpStopBounciness = 0;
    float MaxBumpStopConstraintRestitutionSpeed = 0; ///< m/s; at or below 0 means no cap.
    float BumpStopCollisionLength = 0;               ///< Seconds a bump acts.
    float MagneticAcceleration = 0;                  ///< m/s² of a field's pull.
    float MagneticFieldGravityDamping = 0;           ///< [0, 1] of gravity cancelled inside a field.
    bool DoApplyMagneticForce = false;
    bool DrawMagneticForce = false;
    bool DrawGravityDampForce = false;
};

/// A wheel's bump-stop record: idle while `collisionTimer` is below 0.
struct WheelBumpStop {
    float desiredPostCollisionSpeed = -1; ///< m/s of rebound aimed for; -1 when idle.
    float collisionTimer = -1;            ///< Seconds left; below 0 when idle.
    Engine::Vector3 localContactPoint;    ///< In the car body's local frame.
    Engine::Vector3 contactNormal;        ///< World.
    float contactDepth = 0;               ///< Metres; negative is penetration.
};

/// The ground ray a wheel casts: origin, direction, distance; true with the result on a hit.
using WheelRaycastCallback = std::function<bool(Engine::Vector3, Engine::Vector3, float, RaycastResult&)>;

class IPhysicsWheel {
public:
    virtual ~IPhysicsWheel() = default;
    /// `stillTrack`, when given, is a number other than 0 while the ground the callback casts
    /// against stands still, and new each time it is held still again: a wheel may keep a cast's
    /// answer while it stays. Null: every ray is cast.
    virtual void SetRaycastCallback(WheelRaycastCallback callback, const uint64_t* stillTrack) = 0;
    /// Caches the wheel transform and recomputes the wheel's directions.
    virtual void SyncToTransform() = 0;
    /// Casts the ground ray and fills the wheel's hit.
    virtual void HitUpdate() = 0;
    virtual bool IsGrounded() const = 0;
    /// Spring's maximum length minus the hit's overlap; below 0 when bottomed out.
    virtual float CalculateSuspensionLength() const = 0;
    virtual Engine::Vector3 WorldPosition() const = 0;
    virtual Engine::Vector3 Up() const = 0;     ///< Unit.
    virtual Engine::Vector3 Inside() const = 0; ///< Unit, towards the car's middle.
    virtual float RimOffset() const = 0;
    virtual float TireRadius() const = 0;
    virtual Engine::Vector3 HitPoint() const = 0;
    virtual Engine::Vector3 HitNormal() const = 0;
    virtual void SetBottomedOut() = 0;
    virtual WheelBumpStop& BumpStop() = 0;
};

struct PhysicsAxle {
    IPhysicsWheel* LeftWheel = nullptr;
    IPhysicsWheel* RightWheel = nullptr;
};

class IPhysicsVehicle {
public:
    virtual ~IPhysicsVehicle() = default;
    /// An inactive car gets no frame update, no magnetic pull and no collision resolution, but its
    /// trigger bookkeeping still runs.
    virtual bool IsActiveAndEnabled() const = 0;
    virtual void FrameUpdate() = 0;
    virtual Engine::RigidBody* Rigidbody() = 0;
    /// Null when the car has no chassis collider.
    virtual ChassisShape* ChassisCollider() = 0;
    virtual VehicleSimulationModes SimulationMode() const = 0;
    virtual const VehicleCollisionSettings& CollisionSettings() const = 0;
    /// The car's current gravity vector, m/s².
    virtual Engine::Vector3 Gravity() const = 0;
    virtual void SetInMagneticField(bool inField) = 0;
    /// Shows a debugging line for one rendered frame: the simulation's own drawing of the forces
    /// it applies, asked for by the car's settings.
    virtual void DrawDebugLine(Engine::Vector3 from, Engine::Vector3 to, Engine::Color color) = 0;
    virtual std::span<const PhysicsAxle> Axles() = 0;
    virtual std::span<IPhysicsWheel* const> Wheels() = 0;

    virtual void OnCollisionStart(const CollisionInfo& info) = 0;
    virtual void OnColliding(const CollisionInfo& info) = 0;
    virtual void OnCollisionEnd(const CollisionInfo& info) = 0;
    virtual void OnTriggerStart(CollisionShape& trigger) = 0;
    virtual void OnTriggering(CollisionShape& trigger) = 0;
    virtual void OnTriggerEnd(CollisionShape& trigger) = 0;
};

} // namespace Tandor
