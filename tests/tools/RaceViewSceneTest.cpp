/*
 * Fills a scene with a race on a named track and follows it from the track preview into the
 * countdown. A manual clock and a fixed target frame rate drive the frame loop, and the race's
 * state is read through the RaceComponents hub found in the scene. The scene must be created and
 * made active before it is filled, and the frames are run after that.
 */
#include "tools/RaceViewScene.h"

#include "race/cameras/CameraController.h"
#include "race/hub/RaceComponents.h"
#include "race/rules/RaceBehaviour.h"

#include "engine/core/Clock.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "track/Track.h"

#include <gtest/gtest.h>

namespace Tandor::Tools {
namespace {

TEST(RaceView, ATrackByNameShowsTheTrackThenCountsDownBehindTheChaseCamera) {
    EXPECT_TRUE(IsRaceTrack("usa_easy_01"));
    EXPECT_FALSE(IsRaceTrack("Gallery"));
    // A name with a path in it is refused even though its last part is a real track.
    EXPECT_FALSE(IsRaceTrack("../usa_easy_01"));

    // Declared before the ScopedClock that uses it, so it is destroyed after it.
    Engine::ManualClock clock;
    Engine::ScopedClock useClock(clock);
    Engine::FrameLoop::SetTargetFrameRate(60);
    Engine::Scene& scene = Engine::SceneManager::CreateScene("race-view");
    Engine::SceneManager::SetActiveScene(scene);
    ASSERT_NE(FillRaceScene(scene, "usa_easy_01"), nullptr);
    RaceComponents* hub = Engine::SceneManager::FindComponent<RaceComponents>();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->GhostRecorder.ReplayGhost()) << "the autopilot's run is the ghost";
    EXPECT_GT(hub->GhostRecorder.ReplayGhost()->Time, 5000);
    EXPECT_TRUE(hub->LocalPlayer()->IsHuman());
    ASSERT_TRUE(hub->CameraManager);
    // First the track from its preview viewpoint, the car waiting on the grid.
    EXPECT_TRUE(hub->Paused);
    EXPECT_EQ(hub->CameraManager->ActiveCameraKey(), CameraManager::Camera::Cutscene);
    EXPECT_EQ(hub->CameraManager->GetActiveCamera()->Camera()->GetTransform().Position(),
              hub->Track()->TrackPreviewCamera->Position());
    Engine::FrameLoop::RunFrames(3);
    // Three frames at 60 a second are about 0.05 s, too short for the preview to end.
    EXPECT_TRUE(hub->Paused);
    // Then the run, behind the car.
    Engine::FrameLoop::RunFrames(200);
    EXPECT_FALSE(hub->Paused);
    // After 203 frames, about 3.4 s, the preview is over but the countdown is not; changing either
    // length can move this check out of its window.
    EXPECT_EQ(hub->RaceManager->Stage, RaceStage::Countdown);
    EXPECT_EQ(hub->CameraManager->ActiveCameraKey(), CameraManager::Camera::Chase);
    // The scene manager and the frame loop are shared by the whole process, so both are reset for
    // the tests that follow.
    Engine::SceneManager::Reset();
    Engine::FrameLoop::Reset();
}

} // namespace
} // namespace Tandor::Tools
