/*
 * Drives a race manager by hand through loading, reset, countdown, clock, finish and game over.
 * SetUp captures a car template and builds a track and a manager; Load makes the cars and wires
 * them. A test then calls OnResetRace and, where the race is to run, OnStartRace, and moves time
 * with RaceSteps. A crossing is reported straight to the manager, so no car has to drive. Times
 * follow from counted steps of 1/120 s.
 */
#include "race/RaceManager.h"

#include "race/RaceTypes.h"
#include "race/rules/RaceBehaviour.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "track/Track.h"

#include "engine/core/LogCapture.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

namespace Tandor {
namespace {

/// A race manager on a track of two grid slots, with a car template of body, car model, hub and
/// human rules: enough for the rules of the race, which never step the car themselves.
class RaceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRaceTypes();
        Engine::SceneObject& car = Engine::SceneObject::Create("Car");
        car.AddComponent<Engine::RigidBody>().Mass = 1000;
        auto& controller = car.AddComponent<VehicleController>();
        auto& behaviour = car.AddComponent<HumanRaceBehaviour>();
        auto& vehicle = car.AddComponent<Vehicle>();
        // The links are set before the capture so that the template carries them and a car made
        // from it has its controller and rules connected.
        vehicle._controller = controller;
        vehicle._behaviour = behaviour;
        mCarTemplate = Engine::CaptureTemplate(car, "Car");
        // The source car goes at once, so that a later search of the scene for "Car" finds no
        // leftover of the set-up.
        Engine::Object::DestroyImmediate(&car);

        mTrackObject = &Engine::SceneObject::Create("Track");
        mTrack = &mTrackObject->AddComponent<Track>();
        // Slots 4 apart on x let a test tell from a car's position which slot it got. They are
        // children of the track object and go with it.
        for (float x : {0.0f, 4.0f}) {
            Engine::SceneObject& slot = Engine::SceneObject::Create("Slot", mTrackObject);
            slot.GetTransform().SetPosition({x, 0, 0});
            mTrack->StartGrid.emplace_back(slot);
        }
        mManagerObject = &Engine::SceneObject::Create("RaceManager");
        mManager = &mManagerObject->AddComponent<RaceManager>();
        mManager->VehiclePrefabs = {Engine::Handle<Engine::Template>(mCarTemplate.get())};
    }
    void TearDown() override {
        // The cars go first because they are reached through the manager's player list, which must
        // still exist.
        for (Player& player : mManager->Players())
            Engine::Object::DestroyImmediate(&player.Vehicle->GetSceneObject());
        Engine::Object::DestroyImmediate(mManagerObject);
        Engine::Object::DestroyImmediate(mTrackObject);
    }
    /// As the hub does: the players and their cars, then each car wired for the race.
    void Load(RaceConfig config) {
        ASSERT_TRUE(mManager->OnRaceLoaded(config, mTrack));
        for (Player& player : mManager->Players())
            player.Vehicle->OnRaceLoaded(mTrack);
    }
    static RaceConfig Config() {
        return RaceConfig::CreateDefaultConfig("T", "T", "Car", "Campaign", "P1", "Ada");
    }
    void RaceSteps(int count) {
        for (int i = 0; i < count; ++i)
            mManager->PreTransformUpdateFixedUpdate();
    }
    // Needs a loaded player at that index, since GetPlayer gives null for an index without one and
    // the result is dereferenced.
    RaceBehaviour& Rules(int player = 0) { return *mManager->GetPlayer(player)->Behaviour(); }
    void CrossFinish(int player = 0) { mManager->OnPlayerFinished(Rules(player)); }

    std::unique_ptr<Engine::Template> mCarTemplate;
    Engine::SceneObject* mTrackObject = nullptr;
    Track* mTrack = nullptr;
    Engine::SceneObject* mManagerObject = nullptr;
    RaceManager* mManager = nullptr;
};

TEST_F(RaceManagerTest, CountdownThenClockThenFinishKeepsTheFirstTime) {
    Load(Config());
    ASSERT_EQ(mManager->PlayerCount(), 1);
    EXPECT_TRUE(mManager->GetPlayer(0)->IsHuman());
    mManager->OnResetRace();
    EXPECT_TRUE(mManager->IsGameOver());
    EXPECT_EQ(mManager->GetPlayer(0)->FinishTime, -1);
    EXPECT_EQ(mManager->GetPlayer(0)->Controller()->Brake, 1);
    mManager->OnStartRace();
    // The default countdown of 3 s is 360 steps: 359 stay inside it, step 360 starts the race with
    // the clock at 0, and step 361 adds 8.33 ms, read as 8.
    RaceSteps(359);
    EXPECT_EQ(mManager->Stage, RaceStage::Countdown);
    EXPECT_FALSE(Rules().InputEnabled());
    RaceSteps(2);
    EXPECT_EQ(mManager->Stage, RaceStage::Race);
    EXPECT_TRUE(Rules().InputEnabled());
    EXPECT_EQ(mManager->CurrentRaceTime(), 8); // the clock stands still in the step the race starts

    // These 1205 steps and the one already counted make 1206, or 10.05 s.
    RaceSteps(120 * 10 + 5);
    EXPECT_FLOAT_EQ(mManager->CurrentRaceSeconds(), 1206 / 120.0f);
    CrossFinish();
    EXPECT_EQ(mManager->GetPlayer(0)->FinishTime, 10050) << "1206 steps: 10 s and 50 ms";
    EXPECT_FALSE(Rules().InputEnabled());
    EXPECT_EQ(mManager->GetPlayer(0)->Controller()->Brake, 1);
    RaceSteps(1);
    EXPECT_TRUE(mManager->IsGameOver()) << "every player finished under the automatic condition";
    CrossFinish();
    EXPECT_EQ(mManager->GetPlayer(0)->FinishTime, 10050) << "a second crossing keeps the first time";
}

TEST_F(RaceManagerTest, FinishTimesAreTruncatedToTens) {
    Load(Config());
    mManager->OnResetRace();
    mManager->OnStartRace();
    RaceSteps(361 + 4); // 5 steps of clock: 41.67 ms
    CrossFinish();
    EXPECT_EQ(mManager->GetPlayer(0)->FinishTime, 40);
}

TEST_F(RaceManagerTest, TwoPlayersTakeTheirSlotsAfterTheOffset) {
    RaceConfig config = Config();
    config.Players.push_back({"P2", "Bo", "Car"});
    config.StartGridOffset = 3;
    config.GameOverCondition = RaceConfig::GameOverType::Manual;
    Load(config);
    mManager->OnResetRace();
    // The slot is (index + offset) modulo the slot count: (0 + 3) % 2 = 1 gives x = 4, and (1 + 3)
    // % 2 = 0 gives x = 0.
    EXPECT_NEAR(mManager->GetPlayer(0)->Transform()->Position().x, 4, 1e-4f);
    EXPECT_NEAR(mManager->GetPlayer(1)->Transform()->Position().x, 0, 1e-4f);
    EXPECT_EQ(Rules(1).PlayerIndex, 1);
    mManager->OnStartRace();
    RaceSteps(400);
    CrossFinish(0);
    CrossFinish(1);
    RaceSteps(10);
    EXPECT_EQ(mManager->Stage, RaceStage::Race) << "a manual race waits for its explicit end";
    mManager->EndRace();
    EXPECT_TRUE(mManager->IsGameOver());
}

TEST_F(RaceManagerTest, NoPlayersEndTheRaceInTheFirstStep) {
    RaceConfig config = Config();
    config.Players.clear();
    Load(config);
    mManager->OnResetRace();
    mManager->OnStartRace();
    // One step lies far inside the 3 s countdown, so an empty race must not wait for the start.
    RaceSteps(1);
    EXPECT_TRUE(mManager->IsGameOver());
    EXPECT_EQ(mManager->GetPlayer(0), nullptr);
}

TEST_F(RaceManagerTest, MissingGridOrCarTemplateIsReported) {
    Load(Config());
    mTrack->StartGrid.clear();
    Engine::LogCapture capture;
    const Engine::Vector3 before = mManager->GetPlayer(0)->Transform()->Position();
    mManager->OnResetRace();
    EXPECT_EQ(capture.Count(Engine::LogType::Error, "No Start Grid for track."), 1);
    EXPECT_EQ(mManager->GetPlayer(0)->FinishTime, -1);
    EXPECT_EQ(mManager->GetPlayer(0)->Transform()->Position(), before) << "the car stays where it is";
    EXPECT_EQ(mManager->GetPlayer(-1), nullptr);

    RaceConfig unknown = Config();
    unknown.Players[0].VehicleId = "Bicycle";
    // The cars of the first load are destroyed by hand before the manager loads again. The failed
    // load then leaves the player list empty, so TearDown's loop has no destroyed car to touch.
    for (Player& player : mManager->Players())
        Engine::Object::DestroyImmediate(&player.Vehicle->GetSceneObject());
    EXPECT_FALSE(mManager->OnRaceLoaded(unknown, mTrack));
    EXPECT_EQ(capture.Count(Engine::LogType::Error, "Bicycle"), 1);
    EXPECT_EQ(mManager->PlayerCount(), 0);

    RaceConfig second = Config();
    // The first player's car can be made and the second's cannot, so the load fails half-way and
    // has to take back what it made.
    second.Players.push_back({"P2", "Bo", "Bicycle"});
    EXPECT_FALSE(mManager->OnRaceLoaded(second, mTrack));
    Engine::FrameLoop::RunFrame();
    EXPECT_EQ(Engine::SceneManager::Find("Car"), nullptr) << "the first player's car went with the race";
}

} // namespace
} // namespace Tandor
