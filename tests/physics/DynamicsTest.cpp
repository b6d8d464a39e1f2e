// The whole pipeline on falling, crashing and sliding cars: detection, solver and fixed steps.
#include "PhysicsFixture.h"

using namespace Tandor;
using namespace Tandor::Testing;

namespace {

class Dynamics : public PhysicsFixture {
protected:
    // Serves the single-car test. The tests that loop over several cases build a local simulation
    // in each pass, so no contact state carries over to the next one.
    PhysicsSimulation Simulation;

    void Start(std::vector<CollisionShape*> shapes, TestCar& car, bool gravity = true) {
        Simulation.Initialise(shapes, CollisionSystems::MarkCollision);
        Simulation.AddVehicle(&car);
        if (gravity) car.ApplyGravityIn(Simulation);
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            Simulation.Step();
    }
};

} // namespace

TEST_F(Dynamics, DroppedChassisComesToRestAndStays) {
    auto& ground = FlatGround(60, 12);
    auto& car = TestCar::Create({0.3f, 2.0f, 0.7f}, Quaternion::Euler(4, 30, -3));
    Start({&ground}, car);
    // At 120 steps a second this is four seconds, time to fall from 2 m and lose the tilt. The
    // second run of the same length starts from the settled pose.
    Steps(4 * 120);
    const Vector3 settled = car.Body->Position();
    EXPECT_NEAR(settled.y, 0.3f, 0.03f) << "resting on its bottom face";
    EXPECT_LT(car.Body->Velocity.Magnitude(), 0.05f);
    EXPECT_LT(car.Body->AngularVelocity.Magnitude(), 0.05f);
    EXPECT_GT(Vector3::Dot(car.Body->GetTransform().Up(), Vector3::Up()), 0.999f);
    Steps(4 * 120);
    EXPECT_LT(Vector3::Distance(car.Body->Position(), settled), 0.01f) << "no creep once at rest";
    // Counted over both runs, 960 steps: the contact begins once and is never reported as ended,
    // so small corrections at rest must not split it into repeated events.
    EXPECT_EQ(car.Count("Start:Ground"), 1);
    EXPECT_EQ(car.Count("End:Ground"), 0);
}

TEST_F(Dynamics, ChassisAt500KmhNeverPassesThroughAThickWall) {
    // A 6 m thick wall of three box hulls across the car's path; the car flies at it level.
    auto& wall = Wall({{{-8, 2, 33}, {4, 4, 3}}, {{0, 2, 33}, {4, 4, 3}}, {{8, 2, 33}, {4, 4, 3}}});
    // The wall blocks are given by centre and half extents, so the near face is at z = 33 - 3 =
    // 30, from where the limits below are measured.
    for (float yaw : {0.0f, 20.0f, -35.0f}) {
        auto& car = TestCar::Create({0, 2, 0}, Quaternion::Euler(0, yaw, 0));
        PhysicsSimulation simulation;
        simulation.Initialise(std::vector<CollisionShape*>{&wall}, CollisionSystems::MarkCollision);
        simulation.AddVehicle(&car);
        // About 138.9 m/s, or 1.16 m a step: the car reaches the wall within 26 steps, and a few
        // steps without a response would carry it deep inside.
        car.Body->Velocity = {0, 0, 500.0f / 3.6f};
        float farthest = -1e9f;
        for (int i = 0; i < 2 * 120; ++i) {
            simulation.Step();
            // Taken after every step, because the final position alone would hide a car that dived
            // in and was pushed back out.
            farthest = std::max(farthest, car.Body->Position().z);
        }
        EXPECT_LT(farthest, 30.0f + 1.5f) << "yaw " << yaw << ": the centre never gets deep into the wall";
        EXPECT_LT(car.Body->Position().z, 30.0f) << "yaw " << yaw << ": ends in front of it";
        EXPECT_LE(car.Body->Velocity.z, 1.0f) << "yaw " << yaw;
        EXPECT_GE(car.Count("Start:Wall"), 1);
        Engine::Object::DestroyImmediate(&car.GetSceneObject());
    }
}

TEST_F(Dynamics, SlidingAlongAWallOfSeveralHullsDoesNotCatchOnSeams) {
    // Eight 4 m blocks end to end along z; the faces where neighbours meet are seams.
    std::vector<std::pair<Vector3, Vector3>> blocks;
    std::vector<ConvexHullBVH::InternalFaceIdCollection> internal;
    const int count = 8;
    for (int i = 0; i < count; ++i) {
        // Block i covers z from 4i to 4i + 4, so the row runs from 0 to 32 with its side face at x
        // = -1.
        blocks.push_back({{-1.5f, 1, 2.0f + 4.0f * static_cast<float>(i)}, {0.5f, 1.5f, 2}});
        std::vector<int> seams;
        if (i > 0) seams.push_back(5);         // Back, towards the previous block
        if (i < count - 1) seams.push_back(2); // Front, towards the next block
        // Pushed for the end blocks too, so that entry i of both lists means the same hull: block
        // 0 gets {2}, the middle ones {5, 2}, block 7 {5}.
        internal.push_back({seams});
    }
    auto& wall = Wall(blocks, ConvexHullBVH::CollisionModes::FacesAndEdges, internal);
    auto& ground = FlatGround(80, 16);
    for (float pushIn : {0.5f, 2.0f}) {
        auto& car = TestCar::Create({0.0f, 0.32f, 3.0f});
        car.Settings.WallFrictionCoefficient = 0; // only catching could slow it along the wall
        car.Settings.ChassisBottomGroundFrictionCoefficient = 0;
        PhysicsSimulation simulation;
        simulation.Initialise(std::vector<CollisionShape*>{&wall, &ground}, CollisionSystems::MarkCollision);
        simulation.AddVehicle(&car);
        car.ApplyGravityIn(simulation);
        car.Body->Velocity = {-pushIn, 0, 15};
        float slowest = 1e9f, maxYaw = 0;
        // Runs by distance, not by step count: from z = 3 to 30 the centre passes all seven seams,
        // at z = 4 to 28.
        while (car.Body->Position().z < 30) {
            simulation.Step();
            slowest = std::min(slowest, car.Body->Velocity.z);
            maxYaw = std::max(maxYaw, std::fabs(car.Body->AngularVelocity.y));
            ASSERT_LT(simulation.VehicleCount(), 2);
            // Ends a run that would never reach z = 30. As slowest keeps the lowest speed seen,
            // one drop below 1 is enough, and the check against 14 then fails.
            if (car.Body->Position().x > 5 || slowest < 1) break;
        }
        EXPECT_GT(slowest, 14.0f) << "push " << pushIn;
        EXPECT_LT(maxYaw, 1.0f) << "push " << pushIn << ": no kick at a seam";
        EXPECT_GT(car.Body->Position().x, -1.0f - 0.9f - 0.05f) << "stays out of the wall";
        EXPECT_GE(car.Count("Start:Wall"), 1);
        Engine::Object::DestroyImmediate(&car.GetSceneObject());
    }
}
