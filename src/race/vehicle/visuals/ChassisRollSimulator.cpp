/*
 * Turns knocks into a tilt of the chassis transform: ApplyImpulse only adds spin, and the fixed
 * step pulls the tilt back with a spring, damps the spin, turns the rotation by it and writes the
 * result to the transform. Both share mLocalRotation and mAngularVelocity, so a knock shows from
 * the next step on. A step whose inputs repeat the previous one's is answered from mLast.
 */
#include "race/vehicle/visuals/ChassisRollSimulator.h"

#include "engine/core/Mathf.h"
#include "engine/core/SameBits.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Tandor {

using Engine::Quaternion;
using Engine::SameBits;
using Engine::Vector3;

void ChassisRollSimulator::Describe(Engine::FieldTable<ChassisRollSimulator>& fields) {
    fields.Add("ChassisTransform", &ChassisRollSimulator::ChassisTransform);
    fields.Add("InertiaTensor", &ChassisRollSimulator::InertiaTensor);
    fields.Add("MaxRotation", &ChassisRollSimulator::MaxRotation);
    fields.Add("ImpulseScaleCurve", &ChassisRollSimulator::ImpulseScaleCurve);
    fields.Add("SpringStiffness", &ChassisRollSimulator::SpringStiffness);
    fields.Add("SpringDamping", &ChassisRollSimulator::SpringDamping);
}

// The curve replaces the impulse's magnitude and keeps its direction. The torque is divided by
// inertia in the chassis's own axes, then turned back before it joins the spin: a local torque of
// (4, 3, 5) with inertia (2, 1, 0) adds (2, 3, 0).
void ChassisRollSimulator::ApplyImpulse(Vector3 impulse, Vector3 position) {
    Engine::Transform* chassis = ChassisTransform.TryGet();
    if (!chassis) return;
    const Vector3 j = impulse.Normalized() * ImpulseScaleCurve.Evaluate(impulse.Magnitude());
    const Vector3 torque = Vector3::Cross(position - chassis->Position(), j);
    Vector3 local = chassis->InverseTransformDirection(torque);
    // A zero inertia component would divide by zero: that axis simply takes no spin.
    auto divide = [](float v, float inertia) { return inertia > 0 ? v / inertia : 0.0f; };
    local = Vector3(divide(local.x, InertiaTensor.x), divide(local.y, InertiaTensor.y),
                    divide(local.z, InertiaTensor.z));
    mAngularVelocity += chassis->TransformDirection(local);
}

// The transform keeps its old pose until the next step writes it. mLast can stay, because its bits
// are compared with the new state before it is used.
void ChassisRollSimulator::Reset() {
    mLocalRotation = Quaternion::Identity();
    mAngularVelocity = Vector3::Zero();
}

void ChassisRollSimulator::PostTransformUpdateFixedUpdate() {
    Engine::Transform* chassis = ChassisTransform.TryGet();
    if (!chassis) return;
    const float dt = Engine::Time::FixedDeltaTime();
    if (mLast.Valid && SameBits(mLast.FromRotation, mLocalRotation) &&
        SameBits(mLast.FromVelocity, mAngularVelocity) && SameBits(mLast.MaxRotation, MaxRotation) &&
        SameBits(mLast.SpringStiffness, SpringStiffness) && SameBits(mLast.SpringDamping, SpringDamping) &&
        SameBits(mLast.Dt, dt)) {
        mLocalRotation = mLast.ToRotation;
        mAngularVelocity = mLast.ToVelocity;
        chassis->SetLocalRotation(mLocalRotation);
        return;
    }
    // Taken before the state changes, since these are the values the next step compares against;
    // the two empty results are filled in at the end.
    mLast = {true, mLocalRotation, {}, mAngularVelocity, {}, MaxRotation, SpringStiffness, SpringDamping, dt};
    float angle = 0;
    Vector3 axis;
    mLocalRotation.ToAngleAxis(angle, axis);
    // Pulls against the tilt: 6 degrees at stiffness 60 gives -1 along the axis, times dt.
    mAngularVelocity += axis * (SpringStiffness * (angle / -360.0f)) * dt;
    mAngularVelocity -= mAngularVelocity.Normalized() * (SpringDamping * mAngularVelocity.Magnitude());

    // Adds half of spin times rotation, which no longer has unit length, hence the normalising. No
    // dt enters here, so the spin counts as radians per step.
    const Quaternion w(mAngularVelocity.x, mAngularVelocity.y, mAngularVelocity.z, 0);
    const Quaternion spin = w * mLocalRotation;
    Quaternion q(mLocalRotation.x + 0.5f * spin.x, mLocalRotation.y + 0.5f * spin.y,
                 mLocalRotation.z + 0.5f * spin.z, mLocalRotation.w + 0.5f * spin.w);
    q = q.Normalized();

    Vector3 euler = q.EulerAngles();
    auto limit = [](float degrees, float max) {
        // Brings 357 degrees to -3, which a limit of 4 lets through; unwrapped, it would clamp to
        // +4 and flip the tilt.
        if (degrees > 180) degrees -= 360;
        const float m = std::fabs(max);
        return std::clamp(degrees, -m, m);
    };
    euler =
        Vector3(limit(euler.x, MaxRotation.x), limit(euler.y, MaxRotation.y), limit(euler.z, MaxRotation.z));
    mLocalRotation = Quaternion::Euler(euler);
    mLast.ToRotation = mLocalRotation;
    mLast.ToVelocity = mAngularVelocity;
    chassis->SetLocalRotation(mLocalRotation);
}

} // namespace Tandor
