/// Changes to a rigid body's motion that take effect at once, as the car's arcade forces need,
/// next to the body's own queued forces that act over the coming physics step.
#pragma once

#include "engine/core/Math.h"

namespace Engine {
class RigidBody;
}

namespace Tandor::BodyMotion {

/// The body's world inverse inertia applied to a world vector; an axis of zero inertia never turns.
Engine::Vector3 ApplyInverseInertia(const Engine::RigidBody& body, Engine::Vector3 v);
/// v += a·dt.
void AddAcceleration(Engine::RigidBody& body, Engine::Vector3 acceleration, float dt);
/// v += J/m; nothing for a body without mass.
void AddImpulse(Engine::RigidBody& body, Engine::Vector3 impulse);
/// Also turns the body: ω += I⁻¹((point − centre of mass) × J).
void AddImpulseAtPoint(Engine::RigidBody& body, Engine::Vector3 impulse, Engine::Vector3 point);
/// ω += I⁻¹τ·dt.
void AddTorque(Engine::RigidBody& body, Engine::Vector3 torque, float dt);

} // namespace Tandor::BodyMotion
