/*
 * Solves a body's constraints one after another, repeating the sweep so that each constraint can
 * react to what the others changed. Per-constraint values are cached first, and both passes then
 * read their masses and running impulse totals from that cache. The velocity pass writes the
 * body's velocities directly, while the position pass gathers a separate displacement and applies
 * it once at the end. In the combined mode the velocity pass runs first.
 */
#include "physics/solver/SequentialImpulseConstraintSolver.h"

#include "framework/QuaternionUtils.h"

#include "physics/solver/RigidbodyExtensionsMethods.h"
#include "physics/tools/DebugDraw.h"

#include "engine/scene/RigidBody.h"

#include <fmt/format.h>

namespace Tandor {

using Engine::Vector3;
using Ext = RigidbodyExtensionsMethods;

void SequentialImpulseConstraintSolver::ConstraintValueCache::Build(const Engine::RigidBody& body,
                                                                    const Constraint& c) {
    LocalOffset = c.Point - body.WorldCenterOfMass();
    Vector3 angular = Vector3::Cross(
        Ext::MultiplyByInverseInertiaTensor(body, Vector3::Cross(LocalOffset, c.Axis)), LocalOffset);
    // The velocity gained along the axis per unit of impulse: the linear share plus the share from
    // the spin that the impulse causes at the point. Through the centre of mass of a 1000 kg body
    // it is just 0.001.
    EffectiveMass = Ext::InverseMass(body) + Vector3::Dot(angular, c.Axis);
    InitialVelocityError = Vector3::Dot(body.GetPointVelocity(c.Point), c.Axis) - c.DesiredVelocity;
    TotalVelocityCorrectionImpulse = 0;
    TotalPositionCorrectionImpulse = 0;
}

void SequentialImpulseConstraintSolver::SolveSingleBody(Engine::RigidBody& body,
                                                        std::span<const Constraint> constraints, int count,
                                                        std::optional<Vector3> axis, SolverMode mode) {
    // Checked before the cache is primed, so a refused call leaves both the body and the previous
    // solve's results as they were.
    if (count > MaxConstraintCount)
        throw ArgumentOutOfRangeError(
            "constraintCount", count,
            fmt::format("Cannot solve for more than {0} constraints at a time, trying to solve for {1}",
                        MaxConstraintCount, count));
    count = std::min(count, static_cast<int>(constraints.size()));
    if (count < 0) count = 0;
    // Needed in every mode and before either pass: it records the velocity errors while the
    // velocities are still untouched, and zeroes the totals so that nothing carries over from an
    // earlier solve.
    PrimeConstraintsValueCache(body, constraints, count);
    if (mode == SolverMode::VelocityOnly || mode == SolverMode::VelocityAndPosition)
        SolveConstraintsVelocityError(body, constraints, count, axis);
    if (mode == SolverMode::PositionOnly || mode == SolverMode::VelocityAndPosition)
        SolveConstraintsPositionError(body, constraints, count, axis);
}

void SequentialImpulseConstraintSolver::PrimeConstraintsValueCache(const Engine::RigidBody& body,
                                                                   std::span<const Constraint> constraints,
                                                                   int count) {
    for (int i = 0; i < count; ++i)
        ValueCache[static_cast<size_t>(i)].Build(body, constraints[static_cast<size_t>(i)]);
}

void SequentialImpulseConstraintSolver::SolveConstraintsVelocityError(Engine::RigidBody& body,
                                                                      std::span<const Constraint> constraints,
                                                                      int count,
                                                                      std::optional<Vector3> axis) {
    for (int iteration = 0; iteration < VelocityConstraintIterationCount; ++iteration) {
        for (int i = 0; i < count; ++i) {
            const Constraint& c = constraints[static_cast<size_t>(i)];
            ConstraintValueCache& cache = ValueCache[static_cast<size_t>(i)];
            if (c.MaxSolverImpulse && !(*c.MaxSolverImpulse > 0)) continue;
            if (c.DesiredVelocity < 0) continue;
            // Tests the error from before the first sweep, so whether a constraint takes part does
            // not flip as the others change the velocity.
            if (ApplyNonSeparatingImpulses && !(cache.InitialVelocityError < 0)) continue;
            if (!(cache.EffectiveMass > 0)) continue; // an immovable body along this axis
            // Measured afresh each time, because the constraints solved before this one have
            // already changed the body's velocities.
            float v = Vector3::Dot(body.GetPointVelocity(c.Point), c.Axis);
            float old = cache.TotalVelocityCorrectionImpulse;
            // The new total is the old one plus the impulse that brings the point to the desired
            // velocity. At -2 m/s, with 0 desired and a cached value of 0.001, it rises from 0 to
            // 2000.
            float next = old - (v - c.DesiredVelocity) / cache.EffectiveMass;
            if (!ApplyNonSeparatingImpulses) next = std::max(next, 0.0f);
            // The limit holds for the total over all sweeps, not for each one: with a limit of
            // 500, a wanted 2000 gives 500 at once, and later sweeps add nothing while more is
            // still wanted.
            if (c.MaxSolverImpulse) next = std::min(next, *c.MaxSolverImpulse);
            // Only the change in the total is applied, since the old total is already in the
            // body's velocity.
            Ext::AddImpulseAtPositionInstantly(body, c.Axis * (next - old), c.Point);
            cache.TotalVelocityCorrectionImpulse = next;
        }
        // Keeps only the spin about the axis, which must have unit length or the spin would be
        // rescaled. Done inside the loop so that the next sweep corrects what the projection took
        // away.
        if (axis) body.AngularVelocity = *axis * Vector3::Dot(*axis, body.AngularVelocity);
    }
    if (DrawOutputImpulses && DebugDraw::Enabled())
        for (int i = 0; i < count; ++i) {
            const Constraint& c = constraints[static_cast<size_t>(i)];
            DebugDraw::Line(
                c.Point, c.Point + c.Axis * ValueCache[static_cast<size_t>(i)].TotalVelocityCorrectionImpulse,
                Engine::Color::Red());
        }
}

void SequentialImpulseConstraintSolver::SolveConstraintsPositionError(Engine::RigidBody& body,
                                                                      std::span<const Constraint> constraints,
                                                                      int count,
                                                                      std::optional<Vector3> axis) {
    bool anyPenetration = false;
    for (int i = 0; i < count; ++i)
        anyPenetration |= constraints[static_cast<size_t>(i)].PositionError < 0;
    // Without penetration the pose is left exactly as it is.
    if (!anyPenetration) return;
    const float inverseMass = Ext::InverseMass(body);
    Vector3 v, w;
    for (int iteration = 0; iteration < PositionConstraintIterationCount; ++iteration) {
        for (int i = 0; i < count; ++i) {
            const Constraint& c = constraints[static_cast<size_t>(i)];
            ConstraintValueCache& cache = ValueCache[static_cast<size_t>(i)];
            if (!(cache.EffectiveMass > 0)) continue;
            float u = Vector3::Dot(v + Vector3::Cross(w, cache.LocalOffset), c.Axis);
            float old = cache.TotalPositionCorrectionImpulse;
            // The bias sets a fixed target for the whole pass, not a fraction per sweep. For an
            // error of -0.1 at bias 0.3 and a cached value of 0.001, the total becomes 30 and
            // moves the point 0.03; the next sweep measures u as 0.03 and adds nothing. The floor
            // at 0 means a constraint can push the body out but not pull it in.
            float next = std::max(old - (u + c.PositionError * BiasFactor) / cache.EffectiveMass, 0.0f);
            Vector3 j = c.Axis * (next - old);
            v += j * inverseMass;
            w += Ext::MultiplyByInverseInertiaTensor(body, Vector3::Cross(cache.LocalOffset, j));
            cache.TotalPositionCorrectionImpulse = next;
        }
        // The same restriction as in the velocity pass, so that the correction cannot tilt the
        // body off the permitted axis.
        if (axis) w = *axis * Vector3::Dot(*axis, w);
    }
    ApplyPseudoVelocities(body, v, w);
}

void SequentialImpulseConstraintSolver::ApplyPseudoVelocities(Engine::RigidBody& body, Vector3 v, Vector3 w) {
    body.SetPosition(body.Position() + v);
    // The pseudo-velocities are displacements already: one step of unit length turns the body.
    // Renormalised here: a transform rotation must stay a unit quaternion to rotate without scaling.
    body.SetRotation(QuaternionUtils::Integrate(body.Rotation(), w, 1).Normalized());
}

} // namespace Tandor
