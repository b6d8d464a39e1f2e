/*
 * Drives a physical car, records it through the ghost recorder and checks what the recorder keeps,
 * refuses and replays. The fixture holds two cars: the one from CarFixture is recorded, and a
 * second, with a rigid body of its own, is the replay target. Several tests drive and finish a
 * run, then hand the recorded ghost back through SetReplayGhost and StartPlayback. No race loop
 * runs here, so the tests call the recorder's fixed-update hooks by hand.
 */
#include "race/ghosts/GhostRecorder.h"

#include "race/vehicle/CarFixture.h"
#include "race/vehicle/Vehicle.h"

#include "engine/core/LogCapture.h"

#include <limits>

namespace Tandor {
namespace {

using Engine::Vector3;

class GhostRecorderTest : public Testing::CarFixture {
protected:
    void SetUp() override {
        CarFixture::SetUp();
        mPlayer.Id = "P1";
        mPlayer.Name = "Ada";
        mVehicle = &mCar->AddComponent<Vehicle>();
        mVehicle->_controller = mCar_;
        mPlayer.Vehicle = mVehicle;
        mConfig = RaceConfig::CreateDefaultConfig("T1", "T1", "Car", "Campaign", "P1", "Ada");
        mGhostObject = &Engine::SceneObject::Create("GhostCar");
        mGhostBody = &mGhostObject->AddComponent<Engine::RigidBody>();
        mGhostCar = &mGhostObject->AddComponent<VehicleController>();
        mGhostCar->Rigidbody = mGhostBody;
        mGhostCar->OnRaceLoaded();
        mRecorder.ReplayTarget = mGhostCar;
        mRecorder.SetReplayTargetVisible = [this](bool visible) { mGhostVisible = visible; };
        // Comes last, when the player and its vehicle are filled in. The recorder is given the
        // address of mPlayer, so Finish can change the result later and the recorder still sees
        // it.
        mRecorder.OnRaceLoaded(mConfig, &mPlayer);
    }
    void TearDown() override {
        Engine::Object::DestroyImmediate(mGhostObject);
        CarFixture::TearDown();
    }

    /// Drives with full throttle and some steering for the given steps, recording each.
    std::vector<Vector3> DriveAndRecord(int steps) {
        std::vector<Vector3> path;
        mRecorder.OnStartRace();
        mCar_->Throttle = 1;
        for (int i = 0; i < steps; ++i) {
            // The switch comes after step 200, so frame 300 is recorded with half steering, which
            // is stored as 63: 0.5 × 127 is 63.5, cut to a whole number.
            mCar_->SteeringAngle = i > 200 ? 0.5f : 0.0f;
            Step();
            mRecorder.PostTransformUpdateFixedUpdate(RaceStage::Race);
            // Taken after the recorder's hook and before the next step, so path[i] is where the
            // car stood for frame i.
            path.push_back(mCar->GetTransform().Position());
        }
        return path;
    }
    void Finish(int steps) {
        mPlayer.Finished = true;
        // The time the steps take at 120 per second, in whole milliseconds: 480 steps give 4000,
        // 60 give 500 and 4 give 33.
        mPlayer.FinishTime = steps * 1000 / 120;
        mRecorder.OnRaceFinished();
    }

    Player mPlayer;
    Vehicle* mVehicle = nullptr;
    RaceConfig mConfig;
    GhostRecorder mRecorder;
    Engine::SceneObject* mGhostObject = nullptr;
    Engine::RigidBody* mGhostBody = nullptr;
    VehicleController* mGhostCar = nullptr;
    bool mGhostVisible = false;
};

TEST_F(GhostRecorderTest, AFinishedRunBecomesAGhostThatReplaysItsPath) {
    std::vector<Vector3> path = DriveAndRecord(480);
    Finish(480);
    ASSERT_TRUE(mRecorder.RecordedGhost());
    const Ghost& ghost = *mRecorder.RecordedGhost();
    EXPECT_EQ(ghost.Length, 480);
    EXPECT_EQ(ghost.TrackId, "T1");
    EXPECT_EQ(ghost.Time, 4000);
    EXPECT_EQ(ghost.Frames[300].SteeringAngle, 63);

    mRecorder.PlaybackOffsetDuration = 0;
    mRecorder.SetReplayGhost(ghost);
    mRecorder.StartPlayback();
    EXPECT_TRUE(mGhostVisible);
    EXPECT_EQ(mGhostObject->GetTransform().Position(), path[0]);
    // The frame interval is 4000 / 479 ms, so replay runs a hair ahead of the recording's steps.
    for (int i = 0; i < 240; ++i) {
        // One step of a replay: the recorder's two pre-hooks enclose the ghost car's own, and its
        // post-hook follows the car's.
        mRecorder.PreTransformUpdateFixedUpdate_Start(RaceStage::Race);
        mGhostCar->PreTransformUpdateFixedUpdate();
        mRecorder.PreTransformUpdateFixedUpdate_End(RaceStage::Race);
        mGhostCar->PostTransformUpdateFixedUpdate();
        mRecorder.PostTransformUpdateFixedUpdate(RaceStage::Race);
    }
    Vector3 replayed = mGhostObject->GetTransform().Position();
    // 240 steps last 2000 ms, and 2000 / (4000 / 479) is 239.5, so the ghost should stand about
    // half a frame past path[239]. The 0.2 m allows for that gap.
    EXPECT_LT(Vector3::Distance(replayed, path[239]), 0.2f);
    EXPECT_TRUE(mGhostBody->IsKinematic);
    // Forces do not move a kinematic body, so this speed has to come from the replay.
    EXPECT_GT(mGhostBody->Velocity.Magnitude(), 10);
}

TEST_F(GhostRecorderTest, ReplayEndsBrakingAndStaysShown) {
    DriveAndRecord(60);
    Finish(60);
    mRecorder.PlaybackOffsetDuration = 0;
    mRecorder.SetReplayGhost(*mRecorder.RecordedGhost());
    mRecorder.StartPlayback();
    // The run has 60 frames; the limit of 80 keeps the loop finite should the replay not end.
    for (int i = 0; i < 80 && mRecorder.IsReplaying(); ++i) {
        mRecorder.PreTransformUpdateFixedUpdate_End(RaceStage::Race);
        mRecorder.PostTransformUpdateFixedUpdate(RaceStage::Race);
    }
    EXPECT_FALSE(mRecorder.IsReplaying());
    EXPECT_TRUE(mGhostVisible);
    EXPECT_EQ(mGhostCar->Brake, 2);
    EXPECT_EQ(mGhostCar->SimulationMode, VehicleController::SimulationModes::Physics);
}

TEST_F(GhostRecorderTest, ChangingTheGhostMidReplayEndsTheReplay) {
    DriveAndRecord(60);
    Finish(60);
    Ghost shorter = *mRecorder.RecordedGhost();
    shorter.Frames.resize(2);
    // Length has to follow the frame count, or the ghost would be refused for disagreeing and the
    // first case would test the same as the second.
    shorter.Length = 2;
    mRecorder.PlaybackOffsetDuration = 0;
    for (std::optional<Ghost> next : {std::optional<Ghost>(shorter), std::optional<Ghost>()}) {
        mRecorder.SetReplayGhost(*mRecorder.RecordedGhost());
        mRecorder.StartPlayback();
        for (int i = 0; i < 40; ++i)
            mRecorder.PreTransformUpdateFixedUpdate_End(RaceStage::Race);
        // Guards the test: the index must already lie beyond the shorter ghost's two frames, or a
        // stale index would do no harm and go unnoticed.
        ASSERT_GT(mRecorder.ScaledReplayFrameIndex(), 2);
        mRecorder.SetReplayGhost(next);
        EXPECT_FALSE(mRecorder.IsReplaying());
        EXPECT_FALSE(mGhostVisible);
        // The next steps read no frame of either ghost.
        mRecorder.PreTransformUpdateFixedUpdate_End(RaceStage::Race);
        mRecorder.PostTransformUpdateFixedUpdate(RaceStage::Race);
    }
}

TEST_F(GhostRecorderTest, AJumpDropsTheRecordingAndKeepsTheLastGhost) {
    DriveAndRecord(60);
    Finish(60);
    ASSERT_TRUE(mRecorder.RecordedGhost());
    mRecorder.OnStartRace();
    for (int i = 0; i < 3; ++i)
        mRecorder.PostTransformUpdateFixedUpdate(RaceStage::Race);
    mCar_->SnapTo({0, 0.15f, 50}, Engine::Quaternion::Identity(), 0);
    mRecorder.PostTransformUpdateFixedUpdate(RaceStage::Race);
    EXPECT_FALSE(mRecorder.IsRecording());
    // Four frames fit a time of 33 ms, so the finish finds no shortage of frames; what keeps the
    // 60-frame ghost in place is the dropped recording.
    Finish(4);
    EXPECT_EQ(mRecorder.RecordedGhost()->Length, 60);
}

TEST_F(GhostRecorderTest, ARecordingMissingMoreThanTwoSecondsIsNotKept) {
    DriveAndRecord(100);
    mPlayer.Finished = true;
    mPlayer.FinishTime = 30000; // needs 120 × 30 − 240 frames
    mRecorder.OnRaceFinished();
    EXPECT_FALSE(mRecorder.RecordedGhost());
}

TEST_F(GhostRecorderTest, GhostsThatCannotBeReplayedAreRefused) {
    // Two frames and a time above zero are enough to be replayable, so a case below fails for its
    // own change.
    Ghost good;
    good.Time = 1000;
    good.AppendFrame(GhostFrame{});
    good.AppendFrame(GhostFrame{});
    struct Case {
        const char* Name;
        void (*Spoil)(Ghost&);
    };
    const Case cases[] = {
        {"one frame", [](Ghost& g) { g.Frames.pop_back(), g.Length = 1; }},
        {"no frames", [](Ghost& g) { g.Frames.clear(), g.Length = 0; }},
        {"no time", [](Ghost& g) { g.Time = 0; }},
        {"length disagrees", [](Ghost& g) { g.Length = 5000; }},
        {"NaN position", [](Ghost& g) { g.Frames[1].Position.x = std::numeric_limits<float>::quiet_NaN(); }},
        {"infinite speed", [](Ghost& g) { g.Frames[0].Speed = std::numeric_limits<float>::infinity(); }},
    };
    EXPECT_TRUE(GhostRecorder::IsReplayable(good));
    for (const Case& c : cases) {
        Ghost bad = good;
        c.Spoil(bad);
        Engine::LogCapture capture;
        mRecorder.SetReplayGhost(bad);
        EXPECT_FALSE(mRecorder.ReplayGhost()) << c.Name;
        mRecorder.StartPlayback();
        EXPECT_FALSE(mRecorder.IsReplaying()) << c.Name;
    }
}

TEST_F(GhostRecorderTest, ATargetTimeScalesTheReplay) {
    Ghost ghost;
    ghost.Time = 8330;
    for (int i = 0; i < 1000; ++i) {
        GhostFrame frame;
        frame.Position = {0, 0, static_cast<float>(i)};
        ghost.AppendFrame(frame);
    }
    mRecorder.SetReplayGhost(ghost, 9163);
    // The replay clock runs at 8330 / 9163, about 0.91 of race time, which stretches the 8.33 s
    // ghost to 9.163 s, or close to 1100 steps. The margin of 0.05 s is six steps.
    EXPECT_FLOAT_EQ(mRecorder.ReplayTimeScale(), 8330.0f / 9163.0f);
    mRecorder.PlaybackOffsetDuration = 0;
    mRecorder.StartPlayback();
    int steps = 0;
    while (mRecorder.IsReplaying() && steps < 2000) {
        mRecorder.PreTransformUpdateFixedUpdate_End(RaceStage::Race);
        mRecorder.PostTransformUpdateFixedUpdate(RaceStage::Race);
        ++steps;
    }
    // The last frames are reached after about 9.16 s of race.
    EXPECT_NEAR(steps / 120.0f, 9.16f, 0.05f);
}

} // namespace
} // namespace Tandor
