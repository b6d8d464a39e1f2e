// The sequential-impulse solver on a single free body.
#include "PhysicsFixture.h"

#include "physics/solver/SequentialImpulseConstraintSolver.h"

using namespace Tandor;
using namespace Tandor::Testing;
using Solver = SequentialImpulseConstraintSolver;

namespace {

class SolverTest : public PhysicsFixture {
protected:
    Engine::RigidBody& Body(float mass, Vector3 velocity = {}) {
        auto& body = Engine::SceneObject::Create("body").AddComponent<Engine::RigidBody>();
        body.Mass = mass;
        body.Velocity = velocity;
        return body;
    }
    // One solver serves all cases of a test, so settings and cached values carry over from one
    // solve to the next unless set again.
    Solver solver;
};

} // namespace

TEST_F(SolverTest, VelocityPassReachesTheDesiredVelocityInOneIteration) {
    // A single constraint is met by the first iteration, and further ones must add nothing. The
    // impulse is mass × change, 2 × (1 - (-2)) = 6, and the initial error is -2 - 1 = -3.
    for (int iterations : {1, 6, 20}) {
        auto& body = Body(2, {0, -2, 0});
        solver.VelocityConstraintIterationCount = iterations;
        const Solver::Constraint c({0, 0, 0}, {0, 1, 0}, 1, 0, std::nullopt);
        solver.SolveSingleBody(body, {&c, 1}, 1, std::nullopt, Solver::SolverMode::VelocityOnly);
        EXPECT_NEAR(body.Velocity.y, 1.0f, 1e-5f) << iterations;
        EXPECT_NEAR(solver.ValueCache[0].TotalVelocityCorrectionImpulse, 6.0f, 1e-4f);
        EXPECT_NEAR(solver.ValueCache[0].EffectiveMass, 0.5f, 1e-6f) << "the inverse, despite the name";
        EXPECT_NEAR(solver.ValueCache[0].InitialVelocityError, -3.0f, 1e-6f);
    }
}

TEST_F(SolverTest, ConstraintsThatAreOffInTheVelocityPass) {
    struct Case {
        const char* what;
        Solver::Constraint c;
    };
    // The body falls at 2 m/s. In the second case stopping it would take 4 N·s, which a cap of 0
    // rules out; in the third the direction is -y, along which the body already moves at +2.
    // Velocities are compared exactly, as no impulse at all may be applied.
    const Case cases[] = {
        {"negative desired velocity", {{0, 0, 0}, {0, 1, 0}, -1, 0, std::nullopt}},
        {"impulse cap of 0", {{0, 0, 0}, {0, 1, 0}, 0, 0, 0.0f}},
        {"already separating", {{0, 0, 0}, {0, -1, 0}, 0, 0, std::nullopt}},
    };
    for (const Case& k : cases) {
        auto& body = Body(2, {0, -2, 0});
        solver.SolveSingleBody(body, {&k.c, 1}, 1, std::nullopt, Solver::SolverMode::VelocityOnly);
        EXPECT_EQ(body.Velocity, Vector3(0, -2, 0)) << k.what;
    }
}

TEST_F(SolverTest, ImpulseSignRulesAndCaps) {
    // Two approaching contacts under a falling, spinning body; stopping both takes a pull at the
    // inner one (2.25 and -1.25 N·s). With non-separating impulses on it pulls; off, impulses
    // only push.
    for (bool nonSeparating : {true, false}) {
        auto& body = Body(1, {0, -1, 0});
        // The spin adds -2 × x to the vertical velocity: the contact at 1 moves at -3 and the one
        // at 0.2 at -1.4, so both approach.
        body.AngularVelocity = {0, 0, -2};
        solver.ApplyNonSeparatingImpulses = nonSeparating;
        // Contacts are solved one after the other and disturb each other through the spin, so the
        // pair closes in on its answer over many iterations, unlike a single constraint.
        solver.VelocityConstraintIterationCount = 60;
        const Solver::Constraint cs[] = {{{1, 0, 0}, {0, 1, 0}, 0, 0, std::nullopt},
                                         {{0.2f, 0, 0}, {0, 1, 0}, 0, 0, std::nullopt}};
        solver.SolveSingleBody(body, cs, 2, std::nullopt, Solver::SolverMode::VelocityOnly);
        const float low = std::min(solver.ValueCache[0].TotalVelocityCorrectionImpulse,
                                   solver.ValueCache[1].TotalVelocityCorrectionImpulse);
        if (nonSeparating)
            EXPECT_NEAR(low, -1.25f, 0.01f);
        else
            EXPECT_GE(low, 0.0f);
    }
    // The loop left this off. Stopping 30 m/s on 1 kg needs 30 N·s; the cap allows 5, leaving -30
    // + 5 = -25.
    solver.ApplyNonSeparatingImpulses = true;
    auto& body = Body(1, {-30, 0, 0});
    const Solver::Constraint friction({0, 0, 0}, {1, 0, 0}, 0, 0, 5.0f);
    solver.SolveSingleBody(body, {&friction, 1}, 1, std::nullopt, Solver::SolverMode::VelocityOnly);
    EXPECT_FLOAT_EQ(solver.ValueCache[0].TotalVelocityCorrectionImpulse, 5.0f);
    EXPECT_NEAR(body.Velocity.x, -25.0f, 1e-4f);
}

TEST_F(SolverTest, PositionPassMovesTheBodyWithoutTouchingItsVelocity) {
    auto& body = Body(1, {0, -1, 0});
    solver.BiasFactor = 0.99f;
    // The desired velocity of -1 switches the velocity part off, and -0.1 is a penetration. The
    // body is moved out by 0.99 × 0.1 = 0.099.
    const Solver::Constraint c({0, 0, 0}, {0, 1, 0}, -1, -0.1f, std::nullopt);
    solver.SolveSingleBody(body, {&c, 1}, 1, std::nullopt, Solver::SolverMode::PositionOnly);
    EXPECT_NEAR(body.Position().y, 0.099f, 1e-6f);
    EXPECT_EQ(body.Velocity, Vector3(0, -1, 0));

    auto& still = Body(1);
    // A positive distance of 0.2 is a gap, and the solver must not pull the body across it.
    const Solver::Constraint apart({0, 0, 0}, {0, 1, 0}, 0, 0.2f, std::nullopt);
    solver.SolveSingleBody(still, {&apart, 1}, 1, std::nullopt, Solver::SolverMode::VelocityAndPosition);
    EXPECT_EQ(still.Position(), Vector3::Zero());
}

TEST_F(SolverTest, MoreThan32ConstraintsFailWithTheCount) {
    auto& body = Body(1);
    std::vector<Solver::Constraint> many(33, Solver::Constraint({0, 0, 0}, {0, 1, 0}, 0, 0, std::nullopt));
    try {
        solver.SolveSingleBody(body, many, 33, std::nullopt, Solver::SolverMode::VelocityOnly);
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName, "constraintCount");
        EXPECT_EQ(e.ActualValue, 33);
        EXPECT_STREQ(e.what(), "Cannot solve for more than 32 constraints at a time, trying to solve for 33");
    }
}

TEST_F(SolverTest, InstantChangesUseTheFixedStep) {
    auto& body = Body(2);
    // Three different values, so using the wrong axis shows: without the turn into body space the
    // last check would give 4 / 1 = 4 instead of 4 / 4 = 1.
    body.InertiaTensor = {1, 2, 4};
    body.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    RigidbodyExtensionsMethods::AddForceInstantly(body, {240, 0, 0});
    EXPECT_NEAR(body.Velocity.x, 1.0f, 1e-5f) << "F / m × 1/120";
    RigidbodyExtensionsMethods::AddImpulseAtPositionInstantly(body, {0, 0, 1}, {1, 0, 0});
    // Torque -y in the world is -y in the body (turned about y): divided by the y inertia.
    EXPECT_NEAR(body.AngularVelocity.y, -0.5f, 1e-5f);
    // World x is the body's -z after a quarter turn right, so x goes through the z inertia.
    EXPECT_NEAR(RigidbodyExtensionsMethods::MultiplyByInverseInertiaTensor(body, {4, 0, 0}).x, 1.0f, 1e-5f);
}
