/*
 * Runs a whole car, with body, springs, tyres and power train together, on the fixture's flat
 * road. Each test gets a new car, sets inputs as plain fields on the controller and lets simulated
 * time pass. Inputs and motion carry over from one Steps call to the next within a test, so the
 * order of the phases matters. Most results of the driving tests are checked against ranges, since
 * they come out of many interacting steps.
 */
#include "race/vehicle/CarFixture.h"

namespace Tandor {
namespace {

using Engine::Vector3;
using Testing::CarFixture;

TEST_F(CarFixture, RestsStillOnTheGrid) {
    // Three seconds let the springs settle. The car may then move less than a millimetre over the
    // next two.
    Steps(3);
    Vector3 settled = mCar->GetTransform().Position();
    Steps(2);
    EXPECT_TRUE(Finite());
    EXPECT_LT((mCar->GetTransform().Position() - settled).Magnitude(), 1e-3f);
    EXPECT_LT(std::fabs(mCar_->Speed), 0.01f);
    EXPECT_EQ(mCar_->GroundedWheelCount(), 4);
    EXPECT_NEAR(mCar_->ClampedNormalisedTotalTireLoad, 1, 0.02f);
}

TEST_F(CarFixture, FullThrottleFollowsTheSpeedCurveAndStaysStraight) {
    Steps(1);
    mCar_->Throttle = 1;
    Steps(2.5f);
    // The curve reaches 100 km/h at 2.5 s; tyre load just under 1 costs a little.
    EXPECT_GT(Kph(), 85);
    EXPECT_LT(Kph(), 105);
    EXPECT_LT(std::fabs(mCar->GetTransform().Position().x), 0.05f);
    Steps(20);
    EXPECT_GT(Kph(), 210);
    EXPECT_LE(Kph(), 231);
    EXPECT_TRUE(Finite());
}

TEST_F(CarFixture, SteeringTurnsTheCar) {
    mCar_->Throttle = 1;
    Steps(2);
    mCar_->SteeringAngle = 1;
    Steps(1);
    EXPECT_GT(mCar->GetTransform().Position().x, 1) << "positive steering turns right";
    EXPECT_FALSE(mCar_->Drifting);
    EXPECT_TRUE(Finite());
}

// Brake and steering together start the drift, and its direction takes the sign of the steering.
// With the brake released, steering alone holds it for another 1.5 s; with the steering centred as
// well, it ends within 2.5 s. The throttle stays fully open throughout.
TEST_F(CarFixture, BrakingAtSpeedDriftsAndHoldsWhileSteeringIntoIt) {
    mCar_->Throttle = 1;
    Steps(3);
    mCar_->Brake = 1;
    mCar_->SteeringAngle = 1;
    Steps(0.1f);
    EXPECT_TRUE(mCar_->Drifting);
    EXPECT_EQ(mCar_->DriftDirection(), 1);
    mCar_->Brake = 0;
    Steps(1.5f);
    EXPECT_TRUE(mCar_->Drifting) << "steering into the drift holds it past the start window";
    EXPECT_GT(std::fabs(mCar_->DriftAngle), 5);
    mCar_->SteeringAngle = 0;
    Steps(2.5f);
    EXPECT_FALSE(mCar_->Drifting);
    EXPECT_TRUE(Finite());
}

TEST_F(CarFixture, BrakingBelowDriftSpeedStopsTheCar) {
    mCar_->Throttle = 1;
    Steps(0.3f);
    // An ASSERT, because at a higher speed the brake could start a drift and the checks below
    // would no longer test what they are meant to.
    ASSERT_LT(Kph(), 20);
    mCar_->Throttle = 0;
    mCar_->Brake = 1;
    Steps(1);
    EXPECT_FALSE(mCar_->Drifting);
    EXPECT_LT(std::fabs(mCar_->Speed), 0.1f);
}

TEST_F(CarFixture, InTheAirTheTrackFrameIsEmptyAndTimeInAirGrows) {
    mCar_->Throttle = 1;
    Steps(1);
    // Copied while the car is still on the ground. In the air TrackNormal is emptied, but
    // TrackVelocity keeps this last value.
    Vector3 lastTrackVelocity = *mCar_->TrackVelocity;
    mGround = false;
    Steps(0.5f);
    EXPECT_FALSE(mCar_->IsGrounded());
    EXPECT_FALSE(mCar_->TrackNormal.has_value());
    EXPECT_EQ(mCar_->DriftAngle, 0);
    EXPECT_EQ(mCar_->ClampedNormalisedTotalTireLoad, 0);
    // The first step off the ground adds nothing: of 60 steps 59 count, which gives 59 / 120 =
    // 0.492 s.
    EXPECT_NEAR(mCar_->TimeInAir, 0.5f - 1.0f / 120, 1e-3f);
    EXPECT_EQ(*mCar_->TrackVelocity, lastTrackVelocity);
}

TEST_F(CarFixture, GhostModeAppliesNoForceAndReportsReplayedMotion) {
    mCar_->SimulationMode = VehicleController::SimulationModes::Ghost;
    mCar_->Throttle = 1;
    Vector3 start = mCar->GetTransform().Position();
    // The three stages are called by hand instead of through Step() because the replayed pose has
    // to arrive between the pre-step, which makes the body kinematic, and the body's own step.
    mCar_->PreTransformUpdateFixedUpdate();
    EXPECT_TRUE(mBody->IsKinematic);
    mCar_->MoveTo(start + Vector3{0, 0, 0.25f}, Engine::Quaternion::Identity(), 30);
    mBody->Step(Engine::Time::FixedDeltaTime());
    mCar_->PostTransformUpdateFixedUpdate();
    EXPECT_EQ(mCar_->Speed, 30);
    // Velocity comes from the distance moved, 0.25 m in 1/120 s = 30 m/s, while Speed is the value
    // handed to MoveTo. A vertical velocity of zero shows that gravity did not act.
    EXPECT_NEAR(mBody->Velocity.z, 30, 1e-3f);
    EXPECT_NEAR(mBody->Velocity.y, 0, 1e-3f);
}

TEST_F(CarFixture, BoostsPushOnlyOnTheGroundAndRefuseInGhostMode) {
    Steps(1);
    EXPECT_TRUE(mCar_->StartBoost(36, 1));
    // A tenth of a second longer than the boost, so that it has run out by the checks. With no
    // throttle the speed comes from the boost alone, which adds at most 36 km/h.
    Steps(1.1f);
    EXPECT_GT(Kph(), 30);
    EXPECT_FALSE(mCar_->Boosting);
    mCar_->SimulationMode = VehicleController::SimulationModes::Ghost;
    EXPECT_FALSE(mCar_->StartBoost(36, 1));
}

TEST_F(CarFixture, ClearInputsStopsDriftsAndBoosts) {
    mCar_->StartDrift();
    mCar_->StartBoost(20, 1);
    mCar_->Throttle = 1;
    // No step follows, so ClearInputs itself has to end the drift and the boost at once.
    mCar_->ClearInputs();
    EXPECT_FALSE(mCar_->Drifting);
    EXPECT_FALSE(mCar_->Boosts().AnyActive());
    EXPECT_EQ(mCar_->Throttle, 0);
}

TEST_F(CarFixture, TheTelemetryPanelReadsTheCarsState) {
    mCar_->Throttle = 1;
    Steps(1);
    std::string text;
    mCar_->DescribeTelemetry(text);
    const std::string speed = "Speed: " + std::to_string(Kph()).substr(0, 5);
    EXPECT_NE(text.find(speed), std::string::npos) << text;
    // One string across several lines, so it pins their order and their two decimals as well as
    // the values.
    EXPECT_NE(text.find(" kp/h\nSteering: 0.00\nSteeringAngle: 0.00\nThrottle: 1.00\nBrake: 0.00\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Gravity: (0.00, -9.81, 0.00)\nTrackOffset: 0.00\n"), std::string::npos) << text;
    EXPECT_NE(text.find("0L   : 0."), std::string::npos) << "axle index and side, padded to five";
    EXPECT_NE(text.find("1R   : "), std::string::npos);
    EXPECT_NE(text.find("Surface:None"), std::string::npos) << "the test road is no collision shape";
    EXPECT_NE(text.find("Gear: "), std::string::npos);
    EXPECT_NE(text.find("NormalisedRPM: "), std::string::npos) << "then every telemetry value";
}

} // namespace
} // namespace Tandor
