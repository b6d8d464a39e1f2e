// Walls cost time but never turn the car over: the car is thrown at a wall from a straight at
// speeds from a crawl to flat out and angles from a graze to head-on, with the throttle held and
// the wheel straight or turned into the wall, and it must stay on its wheels through the hit and
// after.
#include "physics/simulation/PhysicsSimulation.h"
#include "race/hub/RaceComponents.h"
#include "race/rules/RaceBehaviour.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "tools/DriveSession.h"

#include "engine/core/Spline.h"
#include "engine/scene/RigidBody.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tandor::Tools {
namespace {

using Engine::Quaternion;
using Engine::Vector3;

TEST(WallHit, AWallHitAtAnySpeedAndAngleLeavesTheCarOnItsWheels) {
    std::string error;
    std::unique_ptr<DriveSession> session = DriveSession::Open("tutorial", error);
    ASSERT_TRUE(session) << error;
    session->StartRace("Walls", "");
    session->UseAutopilot = false;
    VehicleController& car = session->Controller();
    const Engine::Transform& transform = session->Car().GetTransform();
    const int rate = Engine::Time::FixedStepRate;

    for (float kph : {40.0f, 100.0f, 160.0f, 220.0f})
        for (float degrees : {8.0f, 25.0f, 50.0f, 90.0f})
            for (float side : {-1.0f, 1.0f})
                for (float steer : {0.0f, -side}) {
                    SCOPED_TRACE(testing::Message() << kph << " km/h at " << degrees << " degrees, side "
                                                    << side << ", steering " << steer);
                    session->ResetToGrid();
                    session->Step();
                    // From the middle of the road just past the grid, turned toward one wall.
                    const Engine::SplineSample at = session->Line().Evaluate(car.TrackPercent);
                    const Vector3 heading = Quaternion::AngleAxis(side * degrees, at.Normal) * at.Direction;
                    car.SnapTo(at.Position + at.Normal * 0.05f, Quaternion::LookRotation(heading, at.Normal),
                               0);
                    session->Hub().PhysicsSimulation().ResetVehicle(&session->Car());
                    car.Rigidbody->Velocity = heading * (kph / 3.6f);
                    const int hitsBefore = session->Behaviour().NumCollisions;
                    AIAgentInputBinding& buttons = session->Binding();
                    buttons.ThrottleValue = 1;
                    buttons.BrakeValue = 0;
                    buttons.SteeringValue = steer; // a panicking driver may keep turning into the wall
                    float lowestUp = 1;
                    int sinceHit = -1;
                    for (int step = 0; step < 6 * rate && sinceHit < 2 * rate; ++step) {
                        session->Step();
                        lowestUp = std::min(lowestUp, transform.Up().y);
                        if (sinceHit >= 0)
                            ++sinceHit;
                        else if (session->Behaviour().NumCollisions > hitsBefore)
                            sinceHit = 0;
                    }
                    ASSERT_GE(sinceHit, 0) << "the car never reached the wall";
                    // Leaning by more than 45 degrees is on the way over.
                    EXPECT_GT(lowestUp, 0.7f) << "the car tipped over";
                    // Pinned at full lock the car may lean on the wall; let go, it sits level.
                    buttons.SteeringValue = 0;
                    for (int step = 0; step < rate; ++step)
                        session->Step();
                    EXPECT_GT(transform.Up().y, 0.95f) << "the car is not back on its wheels";
                }
}

} // namespace
} // namespace Tandor::Tools
