/// Changes to a rigid body's velocities that act at once, instead of queuing a force for the
/// body's next step; the solver, the magnetic pull and the car model use them. "Per step" values
/// use the engine's fixed step length.
#pragma once

#include "engine/core/Math.h"

namespace Engine {
class RigidBody;
}

namespace Tandor {

class RigidbodyExtensionsMethods {
public:
    static void AddForceInstantly(Engine::RigidBody& body, Engine::Vector3 force);
    static void AddForceAtPositionInstantly(Engine::RigidBody& body, Engine::Vector3 force,
                                            Engine::Vector3 position);
    /// Ignores mass.
    static void AddAccelerationInstantly(Engine::RigidBody& body, Engine::Vector3 acceleration);
    static void AddImpulseInstantly(Engine::RigidBody& body, Engine::Vector3 impulse);
    static void AddImpulseAtPositionInstantly(Engine::RigidBody& body, Engine::Vector3 impulse,
                                              Engine::Vector3 position);
    static void AddTorqueInstantly(Engine::RigidBody& body, Engine::Vector3 torque);
    /// The world vector through the body's inverse inertia, taking the tensor as diagonal in the
    /// body's own frame (its inertia rotation is not applied). A zero axis gives 0 on that axis.
    static Engine::Vector3 MultiplyByInverseInertiaTensor(const Engine::RigidBody& body, Engine::Vector3 v);
    /// 1 / mass, or 0 for a body without positive mass.
    static float InverseMass(const Engine::RigidBody& body);
};

} // namespace Tandor
