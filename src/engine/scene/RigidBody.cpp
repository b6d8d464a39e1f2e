/*
 * Collects forces and torques in a queue, turns them into velocity changes in Step, and then
 * writes one new pose to the transform. The world centre of mass and the inertia frame are cached.
 * Each cache is checked against the transform's pose stamp and the local value it was built from,
 * because the fields are public and can change without the body moving.
 */
#include "engine/scene/RigidBody.h"

#include "engine/core/Log.h"
#include "engine/core/SameBits.h"
#include "engine/scene/LogException.h"
#include "engine/scene/SceneObject.h"

#include <optional>

namespace Engine {

void RigidBody::Describe(FieldTable<RigidBody>& fields) {
    fields.Add("Mass", &RigidBody::Mass);
    fields.Add("CenterOfMass", &RigidBody::CenterOfMass);
    fields.Add("InertiaTensor", &RigidBody::InertiaTensor);
    fields.Add("InertiaTensorRotation", &RigidBody::InertiaTensorRotation);
    fields.Add("Velocity", &RigidBody::Velocity);
    fields.Add("AngularVelocity", &RigidBody::AngularVelocity);
    fields.Add("IsKinematic", &RigidBody::IsKinematic);
}

Vector3 RigidBody::Position() const {
    return GetTransform().Position();
}

Quaternion RigidBody::Rotation() const {
    return GetTransform().Rotation();
}

void RigidBody::SetPosition(Vector3 position) {
    GetTransform().SetPosition(position);
}

void RigidBody::SetRotation(Quaternion rotation) {
    GetTransform().SetRotation(rotation);
}

Vector3 RigidBody::RefreshWorldCenterOfMass() const {
    const Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    const Quaternion rotation = transform.Rotation();
    // With the body at (5, 0, 0), turned 180 degrees about Y, an offset of (1, 0, 0) gives a world
    // centre of (4, 0, 0).
    mCentre = {transform.PoseStamp(), CenterOfMass, position + rotation * CenterOfMass, true};
    return mCentre.World;
}

Quaternion RigidBody::WorldInertiaRotation() const {
    // A step applies a few torques and impulses between two moves of the body, all in one frame.
    const Transform& transform = GetTransform();
    if (!mInertiaFrame.Valid || transform.PoseStamp() != mInertiaFrame.Stamp ||
        !SameBits(InertiaTensorRotation, mInertiaFrame.Local)) {
        const Quaternion world = transform.Rotation() * InertiaTensorRotation;
        mInertiaFrame = {transform.PoseStamp(), InertiaTensorRotation, world, true};
    }
    return mInertiaFrame.World;
}

Vector3 RigidBody::GetPointVelocity(Vector3 worldPoint) const {
    // Spinning at (0, 0, 2), a point 3 m along X from the centre gains (0, 6, 0).
    return Velocity + Vector3::Cross(AngularVelocity, worldPoint - WorldCenterOfMass());
}

void RigidBody::AddForce(Vector3 force, ForceMode mode) {
    mQueued.push_back({force, mode, false});
}

void RigidBody::AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode) {
    mQueued.push_back({force, mode, false});
    // The lever arm is fixed here, so moving the body before Step does not change the torque.
    mQueued.push_back({Vector3::Cross(worldPosition - WorldCenterOfMass(), force), mode, true});
}

void RigidBody::AddTorque(Vector3 torque, ForceMode mode) {
    mQueued.push_back({torque, mode, true});
}

RigidBody::InverseInertia RigidBody::WorldInverseInertia() const {
    auto inverse = [](float v) { return v > 0.0f ? 1.0f / v : 0.0f; };
    return {WorldInertiaRotation(),
            {inverse(InertiaTensor.x), inverse(InertiaTensor.y), inverse(InertiaTensor.z)}};
}

Vector3 RigidBody::InverseInertia::Apply(Vector3 worldTorque) const {
    // The reciprocals hold only along the inertia axes, hence the turn in and back. With an
    // identity frame and tensor (2, 0, 1), torque (4, 4, 4) gives (2, 0, 4).
    Vector3 local = Quaternion::Inverse(Frame) * worldTorque;
    local = {local.x * Reciprocal.x, local.y * Reciprocal.y, local.z * Reciprocal.z};
    return Frame * local;
}

void RigidBody::Step(float dt) {
    if (IsKinematic) {
        // Otherwise forces gathered while kinematic would all act at once when the flag is
        // cleared.
        mQueued.clear();
        return;
    }
    if (Mass <= 0.0f && !mQueued.empty() && !mReportedBadMass) {
        mReportedBadMass = true;
        Log::Error("rigid body on '" + GetSceneObject().Name +
                   "' has no positive mass; its forces are dropped");
    }
    // Zero makes Force and Impulse entries add nothing to Velocity; the two modes that ignore mass
    // still apply.
    float inverseMass = Mass > 0.0f ? 1.0f / Mass : 0.0f;
    std::optional<InverseInertia> inverseInertia; // found at the first torque that needs it
    for (const Queued& q : mQueued) {
        // A value of 10 with mass 2 and dt 0.5 changes Velocity by 2.5 as Force, 5 as
        // Acceleration, 5 as Impulse and 10 as VelocityChange.
        bool overTime = q.Mode == ForceMode::Force || q.Mode == ForceMode::Acceleration;
        bool perMass = q.Mode == ForceMode::Force || q.Mode == ForceMode::Impulse;
        Vector3 change = overTime ? q.Value * dt : q.Value;
        if (q.IsTorque) {
            if (perMass && !inverseInertia) inverseInertia = WorldInverseInertia();
            AngularVelocity += perMass ? inverseInertia->Apply(change) : change;
        } else {
            Velocity += perMass ? change * inverseMass : change;
        }
    }
    mQueued.clear();

    Quaternion rotation = Rotation();
    // Uses the velocity the queue has just changed, so a push already moves the body in this step.
    Vector3 centre = WorldCenterOfMass() + Velocity * dt;
    float angle = AngularVelocity.Magnitude() * dt;
    // Without rotation there is no axis to normalize.
    if (angle > 0.0f) {
        Quaternion turn = Quaternion::AngleAxis(angle * Mathf::Rad2Deg, AngularVelocity.Normalized());
        // The turn multiplies from the left because its axis is in world space; normalizing stops
        // rounding errors from building up over many steps.
        rotation = Quaternion::Normalize(turn * rotation);
    }
    // The centre of mass moves in a straight line and the body turns about it.
    GetTransform().SetPositionAndRotation(centre - rotation * CenterOfMass, rotation);
}

} // namespace Engine
