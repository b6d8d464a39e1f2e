// The fixed-step loop, the step order and the collision and trigger events cars receive.
#include "PhysicsFixture.h"

using namespace Tandor;
using namespace Tandor::Testing;

namespace {

class Simulation : public PhysicsFixture {
protected:
    PhysicsSimulation Sim;
    int Steps = 0;

    void SetUp() override {
        PhysicsFixture::SetUp();
        Sim.PreTransformUpdateEventHandlers.Add([this] { ++Steps; });
    }
    // Calls Step directly and bypasses the frame accumulator, so cars get no FrameUpdate from it.
    void Run(int steps) {
        for (int i = 0; i < steps; ++i)
            Sim.Step();
    }
};

constexpr float kStep = 1.0f / 120.0f;

} // namespace

TEST_F(Simulation, FrameTimeBecomesWholeStepsUpToFive) {
    auto& car = TestCar::Create({0, 10, 0});
    Sim.Initialise({}, CollisionSystems::EngineColliders);
    Sim.AddVehicle(&car);
    struct Case {
        float frame;
        int steps;
    };
    // Each frame starts where the last one left the accumulator.
    const Case cases[] = {{0, 0},         {kStep * 0.5f, 0}, {kStep * 0.5f, 1},
                          {2 * kStep, 2}, {0.5f, 5},         {kStep * 0.9f, 0}};
    // The two halves add up to one step. A frame of 0.5 s holds 60 steps, of which 5 run. The last
    // case shows that the other 55 are dropped: had they stayed, 0.9 of a step would not give 0.
    for (const Case& c : cases) {
        Steps = 0;
        const int updates = car.FrameUpdates;
        Sim.FrameUpdate(c.frame);
        EXPECT_EQ(Steps, c.steps) << c.frame;
        EXPECT_EQ(car.FrameUpdates, updates + 1) << "every frame, stepped or not";
    }
    Steps = 0;
    // A limit of 0 still allows one step, and the rest of the half second is discarded, leaving an
    // empty accumulator.
    Sim.MaxFramesToSimulate = 0;
    Sim.FrameUpdate(0.5f);
    EXPECT_EQ(Steps, 1);
    EXPECT_EQ(Sim.TimeToSimulate(), 0.0f);
}

TEST_F(Simulation, StepRunsItsPhasesInOrder) {
    auto& ground = FlatGround();
    auto& car = TestCar::Create({0, 0.25f, 0});
    Sim.Initialise(std::vector<CollisionShape*>{&ground}, CollisionSystems::MarkCollision);
    Sim.AddVehicle(&car);
    std::vector<std::string> order;
    Sim.PreTransformUpdateEventHandlers.Add([&] {
        order.push_back("pre");
        // Set in the handler so that the same step's solve has to see it. If these handlers ran
        // after the solve, the post-step handler would read -1.
        car.Body->Velocity = {0, -1, 0};
    });
    Sim.PostTransformUpdateEventHandlers.Add([&] {
        // The last event goes into the label, so one comparison proves both the handler order and
        // that cars hear of collisions before the post-step handlers run.
        order.push_back(car.Events.empty() ? "post" : "post after " + car.Events.back());
        EXPECT_GE(car.Body->Velocity.y, 0.0f) << "post-step handlers see solved velocities";
    });
    Sim.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"pre", "post after Start:Ground"}));
    EXPECT_EQ(Sim.SequentialImpulseConstraintSolver.BiasFactor, 0.99f);
    EXPECT_EQ(Sim.SequentialImpulseConstraintSolver.VelocityConstraintIterationCount, 20);
}

TEST_F(Simulation, ContactKindsStartPersistAndEndOnce) {
    auto& ground = FlatGround();
    auto& car = TestCar::Create({0, 0.29f, 0});
    Sim.Initialise(std::vector<CollisionShape*>{&ground}, CollisionSystems::MarkCollision);
    Sim.AddVehicle(&car);
    // An approach at 3 m/s with restitution 0.2 should leave 0.2 × 3 = 0.6 m/s upwards. The flat
    // underside touches with its four corners, hence four solver entries.
    car.Body->Velocity = {0, -3, 0};
    car.Settings.GroundChassisRestitution = 0.2f;
    Run(1);
    ASSERT_EQ(car.Events, std::vector<std::string>{"Start:Ground"});
    EXPECT_NEAR(car.Infos[0].CollisionSpeed, 3.0f, 1e-4f);
    EXPECT_NEAR(car.Body->Velocity.y, 0.6f, 0.05f) << "bounces at restitution × approach";
    ASSERT_EQ(car.Infos[0].SolverInfo.size(), 4u);
    EXPECT_GT(car.Infos[0].SolverInfo[0].TotalVelocityCorrectionImpulse, 0.0f);
    car.Body->Velocity = {0, -1, 0};
    Run(1);
    EXPECT_EQ(car.Events.back(), "Colliding:Ground");
    // Three steps in the air give a single end event. It carries no manifold and a speed of 0, so
    // a handler must check the manifold before reading it.
    car.GetTransform().SetPosition({0, 5, 0});
    car.Body->Velocity = {};
    Run(3);
    EXPECT_EQ(car.Events, (std::vector<std::string>{"Start:Ground", "Colliding:Ground", "End:Ground"}));
    EXPECT_EQ(car.Infos.back().CollisionSpeed, 0.0f);
    EXPECT_EQ(car.Infos.back().CollisionManifold, nullptr);
}

TEST_F(Simulation, GroundFrictionFollowsTheWorstTouchingCorner) {
    // Sliding fast, friction saturates at coefficient × normal impulse, which shows which
    // coefficient the touching corners chose: bottom 0.5 upright, roof 0.7 upside down.
    auto& ground = FlatGround();
    struct Case {
        Quaternion rotation;
        float y;
        float coefficient;
    };
    // Turned 180° about z, the roof 0.7 above the centre points down; at 0.69 it is 0.01 deep,
    // just as the underside is at 0.29.
    const Case cases[] = {{Quaternion::Identity(), 0.29f, 0.5f}, {Quaternion::Euler(0, 0, 180), 0.69f, 0.7f}};
    for (const Case& c : cases) {
        auto& car = TestCar::Create({0, c.y, 0}, c.rotation);
        PhysicsSimulation sim;
        sim.Initialise(std::vector<CollisionShape*>{&ground}, CollisionSystems::MarkCollision);
        sim.AddVehicle(&car);
        // Stopping 50 m/s would take about 1200 × 50 = 60000 N·s, while the normal impulse is
        // about 1200 × 1.1 = 1320, so friction stops at its limit in both cases.
        car.Body->Velocity = {50, -1, 0};
        sim.Step();
        ASSERT_EQ(car.Events, std::vector<std::string>{"Start:Ground"});
        // Once Step returns, the cache holds the friction rows, one per ground contact. The normal
        // impulses are no longer there and come from the car's journal, filled during the event.
        const auto& cache = sim.SequentialImpulseConstraintSolver.ValueCache;
        float friction = 0;
        for (int i = 0; i < sim.GetVehicleEntry(0).CollisionTracker.GroundManifold.ContactCount(); ++i)
            friction += cache[static_cast<size_t>(i)].TotalVelocityCorrectionImpulse;
        EXPECT_NEAR(friction / car.NormalImpulses[0], c.coefficient, 1e-3f);
        Engine::Object::DestroyImmediate(&car.GetSceneObject());
    }
}

TEST_F(Simulation, WallFrictionIsCapped) {
    auto& wall = Wall({{{1.85f, 1, 0}, {1, 2, 4}}});
    auto& car = TestCar::Create({0, 0.3f, 0});
    // A coefficient of 10 on a 3 m/s hit would allow tens of thousands of N·s against the 40 m/s
    // slide, so the cap of 30 has to be what limits it. The cap holds for each contact, not for
    // their sum.
    car.Settings.WallFrictionCoefficient = 10;
    car.Settings.MaximumWallFrictionImpulse = 30;
    Sim.Initialise(std::vector<CollisionShape*>{&wall}, CollisionSystems::MarkCollision);
    Sim.AddVehicle(&car);
    car.Body->Velocity = {3, 0, 40};
    Run(1);
    ASSERT_EQ(car.Events, std::vector<std::string>{"Start:Wall"});
    const int contacts = Sim.GetVehicleEntry(0).CollisionTracker.WallManifold.ContactCount();
    ASSERT_GT(contacts, 0);
    for (int i = 0; i < contacts; ++i)
        EXPECT_LE(Sim.SequentialImpulseConstraintSolver.ValueCache[static_cast<size_t>(i)]
                      .TotalVelocityCorrectionImpulse,
                  30.0f + 1e-3f);
}

TEST_F(Simulation, TriggersReportOneStepLateAndARestartForgetsThem) {
    auto& gate = Box({0, 0.5f, 10}, {4, 4, 1}, true);
    gate.GetSceneObject().Name = "gate";
    auto& car = TestCar::Create({0, 0.5f, 10});
    Sim.Initialise(std::vector<CollisionShape*>{&gate}, CollisionSystems::MarkCollision);
    Sim.AddVehicle(&car);
    // No gravity handler is added, so the car stays inside the gate. Step 1 finds the overlap,
    // step 2 reports its start and step 3 reports it persisting.
    Run(1);
    EXPECT_TRUE(car.Events.empty()) << "found this step, reported the next";
    Run(2);
    EXPECT_EQ(car.Events, (std::vector<std::string>{"TriggerStart:gate", "Triggering:gate"}));

    // The race restarts the car on the grid: nothing found before the reset may fire after it.
    car.Events.clear();
    car.GetTransform().SetPosition({0, 0.5f, -50});
    // Without this the overlap found before the teleport would still be reported in the next step.
    Sim.ResetVehicle(&car);
    Run(3);
    EXPECT_TRUE(car.Events.empty()) << ::testing::PrintToString(car.Events);

    // Leaving is reported a step after the overlap ends.
    car.GetTransform().SetPosition({0, 0.5f, 10});
    // The first step finds the overlap and the second reports TriggerStart, which the clear below
    // discards. The step after the teleport still reports the stored overlap while finding none,
    // so the end event comes one step later.
    Run(2);
    car.GetTransform().SetPosition({0, 0.5f, -50});
    car.Events.clear();
    Run(1);
    EXPECT_EQ(car.Events, std::vector<std::string>{"Triggering:gate"});
    Run(1);
    EXPECT_EQ(car.Events.back(), "TriggerEnd:gate");
}

TEST_F(Simulation, InactiveCarsKeepTheirTriggersButAreNotResolved) {
    auto& gate = Box({0, 0.5f, 0}, {4, 4, 4}, true);
    gate.GetSceneObject().Name = "gate";
    auto& car = TestCar::Create({0, 0.5f, 0});
    Sim.Initialise(std::vector<CollisionShape*>{&gate}, CollisionSystems::MarkCollision);
    Sim.AddVehicle(&car);
    Run(2);
    car.SetEnabled(false);
    car.Events.clear();
    Run(2);
    EXPECT_EQ(car.Events, (std::vector<std::string>{"Triggering:gate", "Triggering:gate"}));
    // A frame time of 0 runs no step. The count is still 0 because the steps above went through
    // Step directly, and FrameUpdate skips a disabled car.
    Sim.FrameUpdate(0);
    EXPECT_EQ(car.FrameUpdates, 0);
}

TEST_F(Simulation, BumpStopsActOnBottomingWheelsAndARestartIdlesThem) {
    auto& ground = FlatGround();
    auto& car = TestCar::Create({0, 0.6f, 0});
    car.Chassis = nullptr; // only the wheels touch
    TestWheel wheels[4];
    const Vector3 spots[] = {
        {-0.8f, -0.3f, 1.4f}, {0.8f, -0.3f, 1.4f}, {-0.8f, -0.3f, -1.4f}, {0.8f, -0.3f, -1.4f}};
    for (int i = 0; i < 4; ++i) {
        wheels[i].Body = &car.GetTransform();
        wheels[i].LocalPosition = spots[i];
        wheels[i].SpringLength = 0.2f;
        car.WheelList.push_back(&wheels[i]);
    }
    car.AxleList = {{&wheels[0], &wheels[1]}, {&wheels[2], &wheels[3]}};
    car.Settings.BumpStopBounciness = 0.5f;
    car.Settings.BumpStopCollisionLength = 0.1f;
    car.Settings.MaxBumpStopConstraintRestitutionSpeed = 10;
    Sim.Initialise(std::vector<CollisionShape*>{&ground}, CollisionSystems::MarkCollision);
    Sim.AddVehicle(&car);
    ASSERT_TRUE(wheels[3].Raycast) << "wheel rays go into the collision world";

    // Wheel centres 0.3 above the road with 0.5 of reach: bottomed out, moving down at 4 m/s.
    car.Body->Velocity = {0, -4, 0};
    Run(1);
    EXPECT_EQ(car.Events, std::vector<std::string>{"Start:BumpStop"});
    // The target speed is 0.5 × 4 = 2, below the limit of 10. The timer starts at the collision
    // length of 0.1 and has lost one step, leaving about 0.0917.
    for (const TestWheel& w : wheels) {
        EXPECT_TRUE(w.BottomedOut);
        EXPECT_NEAR(w.Bump.desiredPostCollisionSpeed, 2.0f, 1e-3f);
        EXPECT_NEAR(w.Bump.collisionTimer, 0.1f - kStep, 1e-6f);
    }
    EXPECT_NEAR(car.Body->Velocity.y, 0.0f, 1e-3f) << "no rebound in the first step: the target ramps up";

    // A negative timer and a desired speed of -1 are the idle state; the solver tests show that a
    // negative desired velocity switches a constraint off.
    Sim.ResetVehicle(&car);
    for (const TestWheel& w : wheels) {
        EXPECT_LT(w.Bump.collisionTimer, 0.0f);
        EXPECT_EQ(w.Bump.desiredPostCollisionSpeed, -1.0f);
    }
    car.GetTransform().SetPosition({0, 5, 0});
    car.Body->Velocity = {};
    car.Events.clear();
    Run(2);
    EXPECT_TRUE(car.Events.empty()) << "a restart owes no end event";
}

TEST_F(Simulation, EngineCollidersModeOnlyStepsAndRunsHandlers) {
    auto& ground = FlatGround();
    auto& car = TestCar::Create({0, 0.2f, 0});
    TestWheel wheel;
    car.AxleList = {{&wheel, nullptr}};
    Sim.Initialise(std::vector<CollisionShape*>{&ground}, CollisionSystems::EngineColliders);
    Sim.AddVehicle(&car);
    EXPECT_FALSE(wheel.Raycast);
    car.Body->Velocity = {0, -1, 0};
    Run(1);
    EXPECT_TRUE(car.Events.empty());
    EXPECT_NEAR(car.Body->Position().y, 0.2f - kStep, 1e-6f) << "integrated, not collided";
    RaycastResult hit;
    // The ray would meet the ground after 1 m if this mode filled the collision world, so a miss
    // shows that it does not.
    EXPECT_FALSE(Sim.Raycast({0, 1, 0}, {0, -1, 0}, 2, hit));
}

TEST_F(Simulation, AtMostFourCarsAndNoNulls) {
    Sim.Initialise({}, CollisionSystems::EngineColliders);
    Sim.AddVehicle(nullptr);
    // Five cars are offered after the null: the null adds nothing and the fifth car does not get
    // in.
    for (int i = 0; i < 5; ++i)
        Sim.AddVehicle(&TestCar::Create({static_cast<float>(i) * 5, 0, 0}));
    EXPECT_EQ(Sim.VehicleCount(), 4);
}
