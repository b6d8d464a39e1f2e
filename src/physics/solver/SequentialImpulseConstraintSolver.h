/// Solves up to 32 one-dimensional constraints on one rigid body against the static world: a
/// velocity pass of accumulated impulses, then a position pass that moves the body out of
/// penetration through pseudo-velocities without touching its real velocities.
#pragma once

#include "engine/core/Math.h"

#include <array>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace Engine {
class RigidBody;
}

namespace Tandor {

/// An argument outside its allowed range, naming the parameter and carrying the value given.
class ArgumentOutOfRangeError : public std::out_of_range {
public:
    ArgumentOutOfRangeError(std::string paramName, long long actualValue, const std::string& message)
        : std::out_of_range(message), ParamName(std::move(paramName)), ActualValue(actualValue) {}
    std::string ParamName;
    long long ActualValue;
};

class SequentialImpulseConstraintSolver {
public:
    enum class SolverMode { VelocityOnly = 0, PositionOnly = 1, VelocityAndPosition = 2 };
    static constexpr int MaxConstraintCount = 32;

    struct Constraint {
        Engine::Vector3 Point;     ///< World: where the impulse acts.
        Engine::Vector3 Axis;      ///< World, unit: the impulse's and the measured velocity's direction.
        float DesiredVelocity = 0; ///< m/s along the axis; negative switches the velocity pass off.
        float PositionError = 0;   ///< Metres along the axis; negative is penetration to remove.
        /// Upper bound of the accumulated velocity impulse; at or below 0 switches the velocity pass off.
        std::optional<float> MaxSolverImpulse;

        Constraint() = default;
        Constraint(Engine::Vector3 point, Engine::Vector3 axis, float desiredVelocity, float positionError,
                   std::optional<float> maxSolverImpulse)
            : Point(point), Axis(axis), DesiredVelocity(desiredVelocity), PositionError(positionError),
              MaxSolverImpulse(maxSolverImpulse) {}
    };

    struct ConstraintValueCache {
        /// Despite the name, the inverse effective mass along the axis: 1/m + ((I⁻¹(r × a)) × r) · a.
        float EffectiveMass = 0;
        Engine::Vector3 LocalOffset; ///< r = Point - world centre of mass.
        float TotalVelocityCorrectionImpulse = 0;
        float TotalPositionCorrectionImpulse = 0;
        /// (body velocity at Point) · Axis - DesiredVelocity, before solving.
        float InitialVelocityError = 0;

        void Build(const Engine::RigidBody& rigidbody, const Constraint& constraint);
    };

    int VelocityConstraintIterationCount = 6;
    int PositionConstraintIterationCount = 4;
    float BiasFactor = 0.3f; ///< Fraction of the penetration the position pass removes.
    /// When set, a constraint already moving at least as fast as desired at the start is left
    /// alone, and accumulated impulses may go negative; when clear, impulses only push.
    bool ApplyNonSeparatingImpulses = true;
    bool ShowDebugOutput = false;
    bool DrawOutputImpulses = false;

    /// One entry per constraint of the last solve; entries past its count are stale.
    std::array<ConstraintValueCache, MaxConstraintCount> ValueCache{};

    /// Solves the first `constraintCount` constraints. With an axis, the angular velocity is
    /// restricted to turning about it after every iteration. More than 32 constraints throw an
    /// `ArgumentOutOfRangeError` and nothing is solved.
    void SolveSingleBody(Engine::RigidBody& rigidbody, std::span<const Constraint> constraints,
                         int constraintCount, std::optional<Engine::Vector3> angularVelocityConstraitAxis,
                         SolverMode solverMode);
    float GetTotalVelocityCorrectionImpulseApplied(int constraintIndex) const {
        return ValueCache.at(static_cast<size_t>(constraintIndex)).TotalVelocityCorrectionImpulse;
    }

private:
    void PrimeConstraintsValueCache(const Engine::RigidBody& body, std::span<const Constraint> constraints,
                                    int count);
    void SolveConstraintsVelocityError(Engine::RigidBody& body, std::span<const Constraint> constraints,
                                       int count, std::optional<Engine::Vector3> axis);
    void SolveConstraintsPositionError(Engine::RigidBody& body, std::span<const Constraint> constraints,
                                       int count, std::optional<Engine::Vector3> axis);
    static void ApplyPseudoVelocities(Engine::RigidBody& body, Engine::Vector3 v, Engine::Vector3 w);
};

} // namespace Tandor
