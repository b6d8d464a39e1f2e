/*
 * Writes velocity changes straight into a rigid body, so code later in the same tick sees them.
 * The helpers that turn the body share one inverse-inertia step, which divides axis by axis in the
 * body's inertia frame.
 */
#include "race/vehicle/BodyMotion.h"

#include "engine/scene/RigidBody.h"

namespace Tandor::BodyMotion {

using Engine::Quaternion;
using Engine::RigidBody;
using Engine::Vector3;

Vector3 ApplyInverseInertia(const RigidBody& body, Vector3 v) {
    const Quaternion frame = body.WorldInertiaRotation();
    Vector3 local = Quaternion::Inverse(frame) * v;
    Vector3 tensor = body.InertiaTensor;
    local = {tensor.x > 0 ? local.x / tensor.x : 0.0f, tensor.y > 0 ? local.y / tensor.y : 0.0f,
             tensor.z > 0 ? local.z / tensor.z : 0.0f};
    return frame * local;
}

void AddAcceleration(RigidBody& body, Vector3 acceleration, float dt) {
    body.Velocity += acceleration * dt;
}

void AddImpulse(RigidBody& body, Vector3 impulse) {
    if (body.Mass > 0) body.Velocity += impulse / body.Mass;
}

void AddImpulseAtPoint(RigidBody& body, Vector3 impulse, Vector3 point) {
    // The negated test also refuses a NaN mass, which a plain "at or below zero" test would let
    // through.
    if (!(body.Mass > 0)) return;
    body.Velocity += impulse / body.Mass;
    // An impulse aimed through the centre of mass gives a zero cross product and so no turn.
    body.AngularVelocity +=
        ApplyInverseInertia(body, Vector3::Cross(point - body.WorldCenterOfMass(), impulse));
}

void AddTorque(RigidBody& body, Vector3 torque, float dt) {
    body.AngularVelocity += ApplyInverseInertia(body, torque) * dt;
}

} // namespace Tandor::BodyMotion
