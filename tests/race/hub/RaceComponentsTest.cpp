/*
 * Runs the race hub from outside: loading, countdown, stepping, pausing, finishing, time dilation,
 * reset and input. RaceFixture has already loaded the race and reset it, so a test begins with a
 * paused race and moves it on through StartRace and Frames, which hands frame times to the hub;
 * the hub cuts these into fixed steps. Tests that press a pedal or turn the wheel merge the inputs
 * themselves before a frame. The countdown lasts one step in RaceComponentsTest and its default
 * length in RaceCountdownTest.
 */
#include "race/hub/RaceComponents.h"

#include "race/hub/RaceFixture.h"
#include "race/input/AIAgentInputBinding.h"
#include "race/input/ControlScheme.h"

#include "engine/core/LogCapture.h"
#include "engine/scene/SceneManager.h"
#include "physics/shapes/CollisionShape.h"

#include "engine/scene/Transform.h"
#include <set>

namespace Tandor {
namespace {

class RaceComponentsTest : public Testing::RaceFixture {
protected:
    // One step long, so the first frame of kStep ends the countdown.
    void Configure(RaceConfig& config) override { config.RaceStartDuration = kStep; }
};

TEST_F(RaceComponentsTest, ALoadedRaceWaitsPausedOnTheGridWithItsCarsAndGhostRegistered) {
    EXPECT_TRUE(mHub->Paused);
    EXPECT_TRUE(Manager().IsGameOver());
    ASSERT_NE(mHub->GhostCar(), nullptr);
    ASSERT_EQ(mHub->VehicleManager().Vehicles().size(), 2u);
    EXPECT_EQ(mHub->VehicleManager().Vehicles()[0], &Car()) << "players first";
    EXPECT_EQ(mHub->VehicleManager().Vehicles()[1], mHub->GhostCar()) << "the ghost car last";
    EXPECT_EQ(mHub->PhysicsSimulation().VehicleCount(), 2);
    EXPECT_EQ(mHub->GhostCar()->Behaviour(), nullptr)
        << "a ghost with race rules would take the player's gates";
    EXPECT_FALSE(mHub->GhostCar()->GetSceneObject().ActiveSelf()) << "hidden until a replay shows it";
    const Engine::Vector3 grid = mTrack->StartGrid[0]->GetTransform().Position();
    EXPECT_LT(Engine::Vector3::Distance(Car().GetTransform().Position(), grid), 1e-3f);

    const Engine::Vector3 before = Car().GetTransform().Position();
    Frames(30, 1 / 60.0f);
    EXPECT_EQ(Car().GetTransform().Position(), before) << "a paused race does not step";
    EXPECT_EQ(mHub->RaceTimings().ElapsedTime, 0);
}

TEST_F(RaceComponentsTest, AHubIsWiredOnce) {
    Engine::LogCapture capture;
    EXPECT_FALSE(mHub->OnRaceLoaded(*mHub->RaceConfig(), mTrack, CollisionSystems::MarkCollision));
    EXPECT_EQ(capture.Count(Engine::LogType::Error, "already wired"), 1);
    EXPECT_EQ(mHub->VehicleManager().Vehicles().size(), 2u) << "no car was added twice";
}

TEST_F(RaceComponentsTest, AFrameRunsWholeStepsAndAtMostFive) {
    mHub->StartRace();
    Frames(1, kStep); // the countdown's only step
    ASSERT_EQ(Manager().Stage, RaceStage::Race);
    ASSERT_EQ(Manager().CurrentRaceTime(), 0);
    Frames(1, kStep);
    EXPECT_EQ(Manager().CurrentRaceTime(), 8) << "exactly one step";
    // The race clock counts whole milliseconds: one step of 1/120 s is 8.33 and reads 8, six steps
    // read 50. The 2.5 steps beyond the limit of five are lost, not carried into the next frame.
    Frames(1, 7.5f * kStep);
    EXPECT_EQ(Manager().CurrentRaceTime(), 50) << "five more steps, the rest dropped";
    EXPECT_EQ(mHub->PhysicsSimulation().TimeToSimulate(), 0);
}

TEST_F(RaceComponentsTest, TheRaceManagerRunsBeforeTheCarsInAStep) {
    AIAgentInputBinding pedal;
    pedal.ThrottleValue = 1;
    ControlScheme& scheme = *Rules().ControlScheme;
    scheme.AddInputBinding(pedal);
    // Merged before the frame, so the throttle waits in the scheme when the countdown ends. If the
    // cars ran before the race manager, the controller's throttle would still be 0 after this
    // step.
    scheme.MergeInputs(kStep);
    mHub->StartRace();
    Frames(1, kStep);
    // The countdown ended in this step and the car already drove on it.
    EXPECT_TRUE(Rules().InputEnabled());
    EXPECT_EQ(Controller().Throttle, 1);
    // The scheme refers to the binding, a local of this test, and lives on until TearDown, so it
    // has to be taken out here.
    scheme.RemoveInputBinding(pedal);
}

TEST_F(RaceComponentsTest, TheFinishPausesAfterItsDelayEvenWhenItLandsOnZero) {
    mHub->StartRace();
    Frames(10, kStep);
    mHub->FinishRace();
    EXPECT_TRUE(Manager().IsGameOver());
    EXPECT_EQ(Controller().Brake, 1);
    // 0.125 has an exact binary form, so the second frame brings the remaining delay to exactly 0,
    // and a check for less than zero would miss it.
    Frames(1, 0.125f);
    EXPECT_FALSE(mHub->Paused) << "the finished race keeps simulating while the car brakes";
    Frames(1, 0.125f);
    EXPECT_TRUE(mHub->Paused) << "0.25 s less two frames of 0.125 s is exactly 0";

    mHub->ResumeRace();
    mHub->FinishRace();
    mHub->ResumeRace();
    // Half a second, twice the delay, so a pause still pending would have struck.
    Frames(4, 0.125f);
    EXPECT_FALSE(mHub->Paused) << "a resume cancels the pending pause";
}

TEST_F(RaceComponentsTest, TimeDilationRampsThenHoldsItsEndForOneFrame) {
    mHub->StartRace();
    mHub->StartTimeDilation(2, 0.5f, 0.2f);
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        Frames(1, 0.5f);
        seen.push_back(mHub->mTimeDilation);
    }
    // The first frame shows the start value: frame i reads 0.5 − 0.3 × i / 4, so the 2 s end in
    // 0.2 at frame 4, and frame 5 is back to 0, normal speed.
    const std::vector<float> expected = {0.5f, 0.425f, 0.35f, 0.275f, 0.2f, 0};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(seen[i], expected[i], 1e-5f) << "frame " << i;
}

TEST_F(RaceComponentsTest, FullDilationStopsTheSimulationButNotTheTimings) {
    mHub->StartRace();
    Frames(1, kStep);
    // A dilation held at 1 lets no simulation step through, yet the 30 frames still add 1 s to the
    // timings, on top of the first step.
    mHub->StartTimeDilation(100, 1, 1);
    Frames(30, 1 / 30.0f);
    EXPECT_EQ(Manager().CurrentRaceTime(), 0);
    EXPECT_NEAR(mHub->RaceTimings().ElapsedTime, 1 + kStep, 1e-4f);
}

TEST_F(RaceComponentsTest, AResetPutsTheCarBackAndClearsTheRun) {
    AIAgentInputBinding pedal;
    pedal.ThrottleValue = 1;
    ControlScheme& scheme = *Rules().ControlScheme;
    scheme.AddInputBinding(pedal);
    mHub->StartRace();
    for (int i = 0; i < 240; ++i) {
        scheme.MergeInputs(kStep);
        Frames(1, kStep);
    }
    EXPECT_GT(Controller().Speed, 10);
    EXPECT_GT(Rules().DistanceTravelled, 5);
    scheme.RemoveInputBinding(pedal);
    mHub->ResetRace();
    EXPECT_TRUE(mHub->Paused);
    EXPECT_EQ(Controller().Speed, 0);
    EXPECT_EQ(Rules().DistanceTravelled, 0);
    EXPECT_EQ(Manager().CurrentRaceTime(), 0);
    EXPECT_EQ(mHub->LocalPlayer()->FinishTime, -1);
}

TEST_F(RaceComponentsTest, SteeringGivenWhileThePauseStoodReachesTheCarOnlyOncePressedAgain) {
    AIAgentInputBinding wheel;
    ControlScheme& scheme = *Rules().ControlScheme;
    scheme.AddInputBinding(wheel);
    auto run = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            scheme.MergeInputs(kStep);
            Frames(1, kStep);
        }
    };
    mHub->StartRace();
    run(12);
    mHub->PauseRace();
    // A prompt over the paused race asks for left and gets it; the race goes on with it held.
    wheel.SteeringValue = -1;
    run(30);
    EXPECT_EQ(scheme.TargetSteeringAngle, -1) << "what stands over the race still reads the press";
    // The wheel is still held at −1 across the resume, and the 30 steps that follow must not
    // steer.
    mHub->ResumeRace();
    run(30);
    EXPECT_EQ(scheme.SteeringTime(), 0);
    EXPECT_EQ(Controller().SteeringAngle, 0);
    // One step at rest counts as the release that makes the next press a fresh one.
    wheel.SteeringValue = 0;
    run(1);
    wheel.SteeringValue = -1;
    run(30);
    EXPECT_LT(scheme.SteeringTime(), 0) << "a fresh press steers";
    scheme.RemoveInputBinding(wheel);
}

TEST_F(RaceComponentsTest, RaceEventsAreCachedOnce) {
    mHub->CacheRaceEvents();
    const size_t first = mHub->RaceEvents().size();
    mHub->CacheRaceEvents();
    EXPECT_EQ(mHub->RaceEvents().size(), first);
}

} // namespace
} // namespace Tandor

namespace Tandor {
namespace {

TEST_F(RaceComponentsTest, TheCollisionWorldHoldsEachShapeOfTheTrackOnce) {
    const std::vector<CollisionShape*> world = RaceComponents::GatherTrackCollision(*mTrack);
    const std::vector<CollisionShape*> all =
        mTrack->GetSceneObject().GetComponentsInChildren<CollisionShape>(false);
    // Guards the test: a tagged shape that also sits under the track is one that could be gathered
    // twice. With no tagged shape the checks below would prove little.
    ASSERT_FALSE(Engine::SceneManager::FindAllWithTag("TrackCollision").empty())
        << "the fixture has tagged shapes";
    EXPECT_EQ(std::set<CollisionShape*>(world.begin(), world.end()).size(), world.size()) << "no shape twice";
    EXPECT_EQ(world.size(), all.size()) << "and none left out";
}

} // namespace
} // namespace Tandor

namespace Tandor {
namespace {

using RaceCountdownTest = Testing::RaceFixture;

TEST_F(RaceCountdownTest, TheCarRestsStillOnTheGridThroughTheCountdown) {
    // The slot holds the car where its springs carry it: no drop at the reset, no bounce after.
    const Engine::Vector3 slot = Car().GetTransform().Position();
    mHub->StartRace();
    float worst = 0;
    // 179 frames of 1/60 s are 2.98 s, just short of the 3 s countdown; the two frames after the
    // checks bring it to 3.02 s. The worst distance is kept, so a bounce that settles again still
    // fails.
    for (int i = 0; i < 179; ++i) {
        Frames(1, 1 / 60.0f);
        worst = std::max(worst, Engine::Vector3::Distance(Car().GetTransform().Position(), slot));
    }
    EXPECT_EQ(Manager().Stage, RaceStage::Countdown);
    EXPECT_LT(worst, 0.01f);
    EXPECT_LT(std::fabs(Controller().Speed), 0.01f);
    EXPECT_EQ(Controller().GroundedWheelCount(), 4);
    Frames(2, 1 / 60.0f);
    EXPECT_EQ(Manager().Stage, RaceStage::Race) << "3 s of countdown";
}

} // namespace
} // namespace Tandor
