/*
 * Applies forces, accelerations, impulses and torques by writing straight to a body's linear and
 * angular velocity, so a later call in the same step already sees the result. Forces and torques
 * are scaled by the fixed step, while impulses already contain time and are not. The variants that
 * take a position add the linear part first, then the spin from the lever arm about the centre of
 * mass.
 */
#include "physics/solver/RigidbodyExtensionsMethods.h"

#include "engine/scene/RigidBody.h"
#include "engine/scene/Time.h"

namespace Tandor {

using Engine::Vector3;

float RigidbodyExtensionsMethods::InverseMass(const Engine::RigidBody& body) {
    return body.Mass > 0 ? 1.0f / body.Mass : 0.0f;
}

Vector3 RigidbodyExtensionsMethods::MultiplyByInverseInertiaTensor(const Engine::RigidBody& body, Vector3 v) {
    const Engine::Quaternion q = body.Rotation();
    // The tensor is diagonal only in the body's frame, so the vector is turned into it, divided
    // per axis and turned back. Unrotated, inertia (2, 4, 0) takes (2, 2, 2) to (1, 0.5, 0).
    Vector3 local = Engine::Quaternion::Inverse(q) * v;
    const Vector3 inertia = body.InertiaTensor;
    for (int i = 0; i < 3; ++i)
        local[i] = inertia[i] > 0 ? local[i] / inertia[i] : 0.0f;
    return q * local;
}

void RigidbodyExtensionsMethods::AddForceInstantly(Engine::RigidBody& body, Vector3 force) {
    body.Velocity += force * (InverseMass(body) * Engine::Time::FixedDeltaTime());
}

void RigidbodyExtensionsMethods::AddForceAtPositionInstantly(Engine::RigidBody& body, Vector3 force,
                                                             Vector3 position) {
    AddForceInstantly(body, force);
    // A force whose line runs through the centre of mass has a zero cross product and adds no
    // spin.
    body.AngularVelocity +=
        MultiplyByInverseInertiaTensor(body, Vector3::Cross(position - body.WorldCenterOfMass(), force)) *
        Engine::Time::FixedDeltaTime();
}

void RigidbodyExtensionsMethods::AddAccelerationInstantly(Engine::RigidBody& body, Vector3 acceleration) {
    body.Velocity += acceleration * Engine::Time::FixedDeltaTime();
}

void RigidbodyExtensionsMethods::AddImpulseInstantly(Engine::RigidBody& body, Vector3 impulse) {
    body.Velocity += impulse * InverseMass(body);
}

void RigidbodyExtensionsMethods::AddImpulseAtPositionInstantly(Engine::RigidBody& body, Vector3 impulse,
                                                               Vector3 position) {
    AddImpulseInstantly(body, impulse);
    body.AngularVelocity +=
        MultiplyByInverseInertiaTensor(body, Vector3::Cross(position - body.WorldCenterOfMass(), impulse));
}

void RigidbodyExtensionsMethods::AddTorqueInstantly(Engine::RigidBody& body, Vector3 torque) {
    body.AngularVelocity += MultiplyByInverseInertiaTensor(body, torque) * Engine::Time::FixedDeltaTime();
}

} // namespace Tandor
