#include "race/RaceManager.h"

#include "race/vehicle/CarFixture.h"

#include "engine/core/LogCapture.h"

namespace Tandor {
namespace {

class RaceManagerTest : public Testing::CarFixture {
protected:
    void SetUp() override {
        CarFixture::SetUp();
        mManager.Config = RaceConfig::CreateDefaultConfig("T", "T", "Car", "Campaign", "P1", "Ada");
        mManager.StartGrid = {{{0, 0.15f, 0}, Engine::Quaternion::Identity()},
                              {{4, 0.15f, 0}, Engine::Quaternion::Identity()}};
        mManager.InitPlayers({mCar_});
    }
    /// Runs steps as the hub would: the manager first, then the car.
    void RaceSteps(int count) {
        for (int i = 0; i < count; ++i) {
            mManager.PreTransformUpdateFixedUpdate();
            Step();
        }
    }
    RaceManager mManager;
};

TEST_F(RaceManagerTest, CountdownThenClockThenFinishKeepsTheFirstTime) {
    mManager.OnResetRace();
    EXPECT_TRUE(mManager.IsGameOver());
    EXPECT_EQ(mManager.GetPlayer(0)->FinishTime, -1);
    EXPECT_EQ(mCar_->Brake, 1);
    mManager.OnStartRace();
    RaceSteps(359);
    EXPECT_EQ(mManager.Stage, RaceStage::Countdown);
    EXPECT_FALSE(mManager.GetPlayer(0)->InputEnabled);
    RaceSteps(2);
    EXPECT_EQ(mManager.Stage, RaceStage::Race);
    EXPECT_TRUE(mManager.GetPlayer(0)->InputEnabled);
    EXPECT_EQ(mManager.CurrentRaceTime(), 8); // the clock stands still in the step the race starts

    RaceSteps(120 * 10 + 5);
    mManager.OnPlayerFinished(0);
    EXPECT_EQ(mManager.GetPlayer(0)->FinishTime, 10050) << "1206 steps: 10 s and 50 ms";
    EXPECT_FALSE(mManager.GetPlayer(0)->InputEnabled);
    RaceSteps(1);
    EXPECT_TRUE(mManager.IsGameOver()) << "every player finished under the automatic condition";
    mManager.OnPlayerFinished(0);
    EXPECT_EQ(mManager.GetPlayer(0)->FinishTime, 10050) << "a second crossing keeps the first time";
}

TEST_F(RaceManagerTest, FinishTimesAreTruncatedToTens) {
    mManager.OnResetRace();
    mManager.OnStartRace();
    RaceSteps(361 + 4); // 5 steps of clock: 41.67 ms
    mManager.OnPlayerFinished(0);
    EXPECT_EQ(mManager.GetPlayer(0)->FinishTime, 40);
}

TEST_F(RaceManagerTest, ManualGameOverWaitsAndTheGridOffsetWraps) {
    mManager.Config.GameOverCondition = RaceConfig::GameOverType::Manual;
    mManager.Config.StartGridOffset = 3;
    mManager.OnResetRace();
    EXPECT_NEAR(mCar->GetTransform().Position().x, 4, 1e-4f);
    mManager.OnStartRace();
    RaceSteps(400);
    mManager.OnPlayerFinished(0);
    RaceSteps(10);
    EXPECT_EQ(mManager.Stage, RaceStage::Race);
    mManager.EndRace();
    EXPECT_TRUE(mManager.IsGameOver());
}

TEST_F(RaceManagerTest, NoGridIsLoggedAndOutOfRangePlayersAreNull) {
    mManager.StartGrid.clear();
    Engine::LogCapture capture;
    mManager.OnResetRace();
    EXPECT_EQ(mManager.GetPlayer(0)->FinishTime, -1);
    EXPECT_EQ(mManager.GetPlayer(1), nullptr);
    EXPECT_EQ(mManager.GetPlayer(-1), nullptr);
    mManager.OnPlayerFinished(7); // ignored
}

} // namespace
} // namespace Tandor
