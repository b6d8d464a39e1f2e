/// Rocks the visible chassis on a damped spring when the car hits something, apart from the rigid
/// body, so a knock reads on screen without touching the driving.
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Handle.h"

namespace Engine {
class Transform;
}

namespace Tandor {

class ChassisRollSimulator {
public:
    Engine::Handle<Engine::Transform> ChassisTransform;
    Engine::Vector3 InertiaTensor{1, 1, 1};   ///< Per local axis; each above 0.
    Engine::Vector3 MaxRotation{4, 1, 4};     ///< Degrees per local axis.
    Engine::AnimationCurve ImpulseScaleCurve; ///< N·s of impulse → scaled magnitude.
    float SpringStiffness = 60;
    float SpringDamping = 0.08f; ///< Share of the spin lost each step, 0..1.

    /// Nothing without a chassis.
    void ApplyImpulse(Engine::Vector3 impulse, Engine::Vector3 position);
    void Reset();
    /// Once per simulation step. The spring and damping are applied per step, not per second.
    void PostTransformUpdateFixedUpdate();

    Engine::Quaternion LocalRotation() const { return mLocalRotation; }
    Engine::Vector3 AngularVelocity() const { return mAngularVelocity; }

    static void Describe(Engine::FieldTable<ChassisRollSimulator>& fields);

private:
    Engine::Quaternion mLocalRotation;
    Engine::Vector3 mAngularVelocity;
    /// The last step's starting state and settings, and where it ended. Left alone, the spring
    /// settles where a step gives back exactly what it started from: from then on, while nothing
    /// knocks the chassis, the step's trigonometry is not worked out again.
    struct LastStep {
        bool Valid = false;
        Engine::Quaternion FromRotation, ToRotation;
        Engine::Vector3 FromVelocity, ToVelocity, MaxRotation;
        float SpringStiffness = 0, SpringDamping = 0, Dt = 0;
    };
    LastStep mLast;
};

} // namespace Tandor
