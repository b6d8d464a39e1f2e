#include "tools/RaceViewScene.h"

#include "race/hub/RaceComponents.h"
#include "race/rules/RaceBehaviour.h"

#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace Tandor::Tools {
namespace {

TEST(RaceView, ATrackByNameIsARaceCountingDownAgainstTheAutopilotsGhost) {
    EXPECT_TRUE(IsRaceTrack("usa_easy_01"));
    EXPECT_FALSE(IsRaceTrack("Gallery"));
    EXPECT_FALSE(IsRaceTrack("../usa_easy_01"));

    Engine::Scene& scene = Engine::SceneManager::CreateScene("race-view");
    Engine::SceneManager::SetActiveScene(scene);
    ASSERT_NE(FillRaceScene(scene, "usa_easy_01"), nullptr);
    RaceComponents* hub = Engine::SceneManager::FindComponent<RaceComponents>();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->GhostRecorder.ReplayGhost()) << "the autopilot's run is the ghost";
    EXPECT_GT(hub->GhostRecorder.ReplayGhost()->Time, 5000);
    EXPECT_FALSE(hub->Paused);
    EXPECT_EQ(hub->RaceManager->Stage, RaceStage::Countdown);
    EXPECT_TRUE(hub->LocalPlayer()->IsHuman());
    Engine::FrameLoop::RunFrames(3);
    EXPECT_EQ(hub->RaceManager->Stage, RaceStage::Countdown);
    Engine::SceneManager::Reset();
    Engine::FrameLoop::Reset();
}

} // namespace
} // namespace Tandor::Tools
