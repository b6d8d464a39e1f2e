/*
 * Checks how queued forces and torques, the mass, the inertia and the centre of mass turn into
 * motion when a body steps. A test gets a body from the fixture helper, queues input and calls
 * Step by hand with its own time step, so no frame has to run and the expected values can be
 * worked out on paper. Comparisons use Near, with its small tolerance, except where a value must
 * match exactly. The later tests turn to pose changes made through the transform, copying, and a
 * centre of mass that is remembered between moves.
 */
#include "SceneFixture.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/RigidBody.h"
#include "engine/scene/SceneTypes.h"

#include <cstring>
#include <functional>

using namespace Engine;
using namespace Engine::Testing;

namespace {
class RigidBodyTest : public SceneFixture {
protected:
    RigidBody& Body(float mass = 2) {
        auto& body = SceneObject::Create("body").AddComponent<RigidBody>();
        body.Mass = mass;
        return body;
    }
};

} // namespace

TEST_F(RigidBodyTest, ForceModesScaleByMassAndStep) {
    struct Case {
        ForceMode Mode;
        float ExpectedSpeed; // after one 0.5 s step with 4 N (or equivalent) on 2 kg
    };
    // Speeds along x: a force gives 4 * 0.5 / 2 = 1, an acceleration skips the mass for 4 * 0.5 =
    // 2, an impulse skips the time for 4 / 2 = 2, and a velocity change skips both for 4.
    const Case cases[] = {{ForceMode::Force, 1},
                          {ForceMode::Acceleration, 2},
                          {ForceMode::Impulse, 2},
                          {ForceMode::VelocityChange, 4}};
    for (const Case& c : cases) {
        RigidBody& body = Body(2);
        body.AddForce({4, 0, 0}, c.Mode);
        body.AddTorque({0, 4, 0}, c.Mode);
        EXPECT_EQ(body.Velocity, Vector3::Zero()) << "queued until the step";
        body.Step(0.5f);
        EXPECT_TRUE(Near(body.Velocity, {c.ExpectedSpeed, 0, 0}));
        // The linear speed was divided by mass 2 but the spin is divided by inertia 1, so the two
        // modes that divide come out twice as large: for a force, 4 * 0.5 / 1 = 2.
        float expectedSpin =
            c.ExpectedSpeed * (c.Mode == ForceMode::Force || c.Mode == ForceMode::Impulse ? 2 : 1);
        EXPECT_TRUE(Near(body.AngularVelocity, {0, expectedSpin, 0})) << "inertia 1 on every axis";
        // The step moves the body with the velocity it has just updated; using the old velocity
        // would leave it at zero.
        EXPECT_TRUE(Near(body.Position(), {c.ExpectedSpeed * 0.5f, 0, 0}));
        EXPECT_EQ(body.PendingForceCount(), 0u);
    }
}

TEST_F(RigidBodyTest, ForceOffTheCentreSpinsAndPointVelocityFollows) {
    RigidBody& body = Body(1);
    body.CenterOfMass = {0, 0, 1};
    body.InertiaTensor = {2, 2, 2};
    EXPECT_TRUE(Near(body.WorldCenterOfMass(), {0, 0, 1}));
    body.AddForceAtPosition({1, 0, 0}, {0, 0, 2}, ForceMode::Impulse);
    // An impulse needs no elapsed time, so a zero step applies it while the pose, and with it the
    // points tested below, stays put.
    body.Step(0);
    EXPECT_TRUE(Near(body.Velocity, {1, 0, 0}));
    EXPECT_TRUE(Near(body.AngularVelocity, {0, 0.5f, 0}))
        << "arm (0,0,1) × (1,0,0) = (0,1,0), over inertia 2";
    // The point lies 1 beyond the centre of mass along z, so the spin adds (0, 0.5, 0) × (0, 0, 1)
    // = (0.5, 0, 0) to the body's velocity of 1.
    EXPECT_TRUE(Near(body.GetPointVelocity({0, 0, 2}), {1.5f, 0, 0}));
    EXPECT_TRUE(Near(body.GetPointVelocity(body.WorldCenterOfMass()), body.Velocity));
}

TEST_F(RigidBodyTest, TorquesTurnThroughTheInertiaOfTheBodysCurrentFrame) {
    RigidBody& body = Body(1);
    body.InertiaTensor = {2, 4, 0}; // the body's forward axis never turns
    // Turned right a quarter: the body's forward is world +x, its right world -z.
    body.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    body.AddTorque({4, 0, 0}, ForceMode::Impulse);
    body.AddTorque({0, 4, 0}, ForceMode::Impulse);
    body.AddTorque({0, 0, -4}, ForceMode::Impulse);
    // Unlike the impulses, this one is not divided by inertia, so it turns the body even about its
    // locked axis: 1 * 0.5 = 0.5 on x.
    body.AddTorque({1, 0, 0}, ForceMode::Acceleration);
    body.Step(0.5f);
    EXPECT_TRUE(Near(body.AngularVelocity, {0.5f, 1, -2}))
        << "none about forward, 4/4 about up, 4/2 about right, and an acceleration over 0.5 s";

    // Facing the world's way again, the same torque about world -z is about the forward axis.
    body.AngularVelocity = Vector3::Zero();
    // The step above also turned the body, so the rotation is set again as well as the spin.
    body.GetTransform().SetRotation(Quaternion::Identity());
    body.AddTorque({0, 0, -4}, ForceMode::Impulse);
    body.AddTorque({4, 0, 0}, ForceMode::Impulse);
    body.Step(0);
    EXPECT_TRUE(Near(body.AngularVelocity, {2, 0, 0}));
}

TEST_F(RigidBodyTest, TurnsAboutItsCentreOfMass) {
    RigidBody& body = Body(1);
    body.CenterOfMass = {1, 0, 0};
    // Half a turn in one second carries the body's origin from 1 left of the centre of mass at x =
    // 1 to 1 right of it, x = 2.
    body.AngularVelocity = {0, Mathf::PI, 0};
    body.Step(1);
    EXPECT_TRUE(Near(body.WorldCenterOfMass(), {1, 0, 0}));
    EXPECT_TRUE(Near(body.Position(), {2, 0, 0})) << "half a turn about the centre of mass";
}

TEST_F(RigidBodyTest, KinematicKeepsVelocityButDoesNotMove) {
    RigidBody& body = Body();
    body.IsKinematic = true;
    body.Velocity = {3, 0, 0};
    body.AddForce({100, 0, 0});
    body.Step(1);
    EXPECT_TRUE(Near(body.Position(), Vector3::Zero()));
    EXPECT_TRUE(Near(body.Velocity, {3, 0, 0}));
}

TEST_F(RigidBodyTest, TransformWritesShowAtOnce) {
    RigidBody& body = Body();
    body.GetTransform().SetPosition({1, 2, 3});
    EXPECT_TRUE(Near(body.Position(), {1, 2, 3}));
    body.SetRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(body.GetTransform().Rotation() == Quaternion::Euler(0, 90, 0));
    body.Velocity = {0, 0, 1};
    // Velocity is in world space: despite the quarter turn, the body moves along world z, from 3
    // to 4.
    body.Step(1);
    EXPECT_TRUE(Near(body.GetTransform().Position(), {1, 2, 4}));
}

TEST_F(RigidBodyTest, NoMassDropsForcesAndSaysSo) {
    RigidBody& body = Body(0);
    body.AddForce({1, 0, 0});
    body.Step(1);
    body.AddForce({1, 0, 0});
    body.Step(1);
    EXPECT_TRUE(Near(body.Velocity, Vector3::Zero()));
    // Two forces and two steps leave a single error, so the report is not repeated each time.
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(RigidBodyTest, ACopyCarriesItsFields) {
    RegisterSceneTypes();
    RigidBody& body = Body(750);
    body.CenterOfMass = {0, -0.3f, 0.1f};
    body.InertiaTensor = {400, 900, 300};
    body.Velocity = {0, 0, 12};
    body.IsKinematic = true;
    RigidBody* copy = Instantiate(body.GetSceneObject()).GetComponent<RigidBody>();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &body);
    EXPECT_EQ(copy->Mass, 750);
    EXPECT_TRUE(Near(copy->CenterOfMass, {0, -0.3f, 0.1f}));
    EXPECT_TRUE(Near(copy->InertiaTensor, {400, 900, 300}));
    EXPECT_TRUE(Near(copy->Velocity, {0, 0, 12}));
    EXPECT_TRUE(copy->IsKinematic);
}

// The world centre of mass is remembered between moves; each way the pose or the offset can change
// must give exactly the value worked out afresh.
TEST_F(RigidBodyTest, WorldCentreOfMassFollowsEveryChangeExactly) {
    RigidBody& body = Body();
    SceneObject& parent = SceneObject::Create("parent");
    body.CenterOfMass = {0.3f, -0.1f, 1.7f};
    const auto fresh = [&] { return body.Position() + body.Rotation() * body.CenterOfMass; };
    // Changes build on one another: the parent is attached before it turns and moves, so those two
    // reach the body only through the hierarchy. The empty first entry checks the value before
    // anything else has happened.
    const std::function<void()> changes[] = {
        [] {},
        [&] {
            body.SetPosition({4, 5, 6});
        },
        [&] { body.SetRotation(Quaternion::Euler(10, 75, -20)); },
        [&] {
            body.CenterOfMass = {-1, 0.25f, 0};
        },
        [&] { body.GetSceneObject().SetParent(&parent, false); },
        [&] {
            parent.GetTransform().SetLocalEulerAngles({0, 33, 0});
        },
        [&] {
            parent.GetTransform().SetLocalPosition({-7, 0, 2});
        },
        [&] {
            body.AngularVelocity = {0.5f, 2, 0};
            body.Step(0.1f);
        },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        // Asking after each change also fills the remembered value, so the next change has to make
        // it stale for the test to pass.
        const Vector3 expected = fresh(), got = body.WorldCenterOfMass();
        // Comparing bytes allows no rounding difference, which Near would let through.
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << "change " << i;
    }
}
