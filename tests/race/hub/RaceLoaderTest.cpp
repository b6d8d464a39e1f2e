/*
 * Drives a RaceLoader through the engine's frame loop and checks when a load finishes, what
 * progress it reports on the way and what stops it. A test passes a config to Load, then Run steps
 * the frames and records the loader's state and progress after each one. The scene manager and the
 * frame loop are static state shared by the tests, so both are reset in TearDown.
 */
#include "race/hub/RaceLoader.h"

#include "race/RaceTypes.h"
#include "race/hub/RaceComponents.h"

#include "engine/core/LogCapture.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace Tandor {
namespace {

class RaceLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterRaceTypes(); }
    void TearDown() override {
        Engine::SceneManager::Reset();
        Engine::FrameLoop::Reset();
    }
    static RaceConfig Config(const std::string& scene) {
        return RaceConfig::CreateDefaultConfig(scene, scene, "car", "Campaign", "P1", "Ada");
    }
    struct Frame {
        RaceLoader::States State;
        float Progress;
    };
    /// Frames until the load finishes, at most `limit`.
    std::vector<Frame> Run(RaceLoader& loader, int limit) {
        // The state is tested before each frame, so a loader that has already finished yields an
        // empty list, and the frame that finishes a load is the last one recorded.
        std::vector<Frame> frames;
        while (loader.State != RaceLoader::States::LoadingFinished &&
               static_cast<int>(frames.size()) < limit) {
            Engine::FrameLoop::RunFrame();
            frames.push_back({loader.State, loader.Progress});
        }
        return frames;
    }
};

TEST_F(RaceLoaderTest, ATrackSceneAlreadyThereIsWiredInTheFifthFrame) {
    RaceLoader::RegisterTrackScenes();
    // With the scene in place before the loader starts, no frames go into loading it and the count
    // of five below is exact.
    ASSERT_NE(Engine::SceneManager::LoadSceneNow("usa_easy_01"), nullptr);
    RaceLoader& loader = RaceLoader::Create();
    loader.Load(Config("usa_easy_01"));
    EXPECT_EQ(loader.State, RaceLoader::States::Loading);
    const std::vector<Frame> frames = Run(loader, 20);
    ASSERT_EQ(frames.size(), 5u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(frames[i].Progress, 0) << "frame " << i;
    EXPECT_EQ(frames[4].Progress, 1);
    ASSERT_TRUE(loader.RaceComponents);
    RaceComponents& hub = *loader.RaceComponents;
    EXPECT_TRUE(hub.Paused) << "loaded races wait, reset and paused";
    ASSERT_NE(hub.LocalPlayer(), nullptr);
    EXPECT_EQ(hub.LocalPlayer()->FinishTime, -1);
    EXPECT_EQ(hub.PhysicsSimulation().CollisionSystem(), CollisionSystems::MarkCollision)
        << "the track scene chooses the game's own collision";
}

TEST_F(RaceLoaderTest, ATrackLoadedByNameShowsProgressBelowTheEndUntilWired) {
    RaceLoader& loader = RaceLoader::Create();
    loader.Load(Config("usa_easy_01"));
    const std::vector<Frame> frames = Run(loader, 60);
    ASSERT_EQ(loader.State, RaceLoader::States::LoadingFinished) << loader.Error;
    // The last frame is left out because it holds the final value 1. Writing i + 1 < size() also
    // keeps an empty list from wrapping around, as size() - 1 would.
    for (size_t i = 0; i + 1 < frames.size(); ++i)
        EXPECT_LE(frames[i].Progress, 0.95f);
    EXPECT_EQ(frames.back().Progress, 1);
    EXPECT_GT(frames.size(), 5u);
}

TEST_F(RaceLoaderTest, WhatCannotBeRacedIsReportedAndNeverFinishes) {
    Engine::SceneManager::RegisterScene("Empty", [](Engine::Scene&) {});
    struct Case {
        std::string Scene, Vehicle, Error;
    };
    // The cases fail at successive stages: the scene is not found, the scene loads but holds no
    // track, and the track is there but the vehicle cannot be wired.
    for (const Case& c : {Case{"NoSuchTrack", "car", "no scene named"}, Case{"Empty", "car", "has no track"},
                          Case{"usa_easy_01", "Bicycle", "could not be wired"}}) {
        Engine::LogCapture capture;
        RaceLoader& loader = RaceLoader::Create();
        RaceConfig config = Config(c.Scene);
        config.Players[0].VehicleId = c.Vehicle;
        loader.Load(config);
        // The limit of 30 frames is what ends this run, as the state stays at Loading.
        Run(loader, 30);
        EXPECT_EQ(loader.State, RaceLoader::States::Loading) << c.Scene;
        EXPECT_FALSE(loader.RaceComponents) << c.Scene;
        EXPECT_NE(loader.Error.find(c.Error), std::string::npos) << loader.Error;
        EXPECT_GE(capture.Count(Engine::LogType::Error), 1) << c.Scene;
        Engine::Object::DestroyImmediate(&loader.GetSceneObject());
    }
}

} // namespace
} // namespace Tandor
