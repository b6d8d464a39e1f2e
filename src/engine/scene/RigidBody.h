/// A free rigid body on a scene object: mass, offset centre of mass, diagonal inertia and queued
/// forces, integrated into its transform only when `Step` is called. No gravity, never asleep.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/SameBits.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <vector>

namespace Engine {

enum class ForceMode {
    Force,          ///< Newtons (or N·m), over the step: scales with mass and dt.
    Acceleration,   ///< m/s² (or rad/s²), over the step: ignores mass.
    Impulse,        ///< N·s (or N·m·s), at once: scales with mass.
    VelocityChange, ///< m/s (or rad/s), at once: ignores mass.
};

class RigidBody final : public Component {
public:
    float Mass = 1;                 ///< kg; a mass at or below 0 makes forces do nothing (logged).
    Vector3 CenterOfMass;           ///< Metres from the transform's origin, in its rotated frame.
    Vector3 InertiaTensor{1, 1, 1}; ///< kg·m², the diagonal in the inertia frame; a zero axis never turns.
    Quaternion InertiaTensorRotation; ///< The inertia frame in the body's frame.
    Vector3 Velocity;                 ///< World, m/s.
    Vector3 AngularVelocity;          ///< World, rad/s.
    bool IsKinematic = false;         ///< Velocities are kept but do not move it; forces are dropped.

    /// The transform's world position and rotation; writes show at once, as the body has no
    /// state of its own beyond its velocities.
    Vector3 Position() const;
    Quaternion Rotation() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);

    /// Inline: while the body has not moved, the remembered centre is given without a call.
    Vector3 WorldCenterOfMass() const {
        if (mCentre.Valid && GetTransform().PoseStamp() == mCentre.Stamp &&
            SameBits(CenterOfMass, mCentre.Offset))
            return mCentre.World;
        return RefreshWorldCenterOfMass();
    }
    /// The world rotation of the inertia's axes: the body's rotation, then `InertiaTensorRotation`.
    Quaternion WorldInertiaRotation() const;
    /// World velocity of a world point moving with the body.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    /// Forces and torques are queued and applied by the next `Step`.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    /// Queued forces and torques, not yet applied.
    size_t PendingForceCount() const { return mQueued.size(); }

    /// Applies the queued forces (over `dt` seconds for the continuous modes), then moves the
    /// centre of mass by the velocity and turns the body about it by the angular velocity.
    void Step(float dt);

    /// The configured fields; velocities too, so a copy moves as the original did.
    static void Describe(FieldTable<RigidBody>& fields);

private:
    struct Queued {
        Vector3 Value;
        ForceMode Mode;
        bool IsTorque;
    };
    /// The world inverse inertia: the inertia's world frame and each axis's reciprocal (0 for an
    /// axis that never turns). The body stays put while its queued forces are applied, so a step
    /// finds this once for all its torques.
    struct InverseInertia {
        Quaternion Frame;
        Vector3 Reciprocal;
        Vector3 Apply(Vector3 worldTorque) const;
    };
    InverseInertia WorldInverseInertia() const;
    Vector3 RefreshWorldCenterOfMass() const;

    std::vector<Queued> mQueued;
    bool mReportedBadMass = false;
    /// The last world centre of mass, the transform's pose stamp and the offset it came from:
    /// forces and point velocities ask for it a score of times between two moves of the body.
    struct Centre {
        uint64_t Stamp = 0;
        Vector3 Offset;
        Vector3 World;
        bool Valid = false;
    };
    mutable Centre mCentre;
    /// The world rotation of the inertia's axes, with the pose stamp and the local rotation it
    /// came from.
    struct InertiaFrame {
        uint64_t Stamp = 0;
        Quaternion Local;
        Quaternion World;
        bool Valid = false;
    };
    mutable InertiaFrame mInertiaFrame;
};

} // namespace Engine
