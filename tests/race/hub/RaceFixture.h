// A real race for tests: a baked campaign track with the content's race hub and car, wired as
// the loader wires it and reset, so the race waits paused on the grid.
#pragma once

#include "race/RaceTypes.h"
#include "race/hub/RaceComponents.h"
#include "race/rules/RaceBehaviour.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "track/Track.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"

#include <gtest/gtest.h>

namespace Tandor::Testing {

class RaceFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / Engine::Time::FixedStepRate;

    void SetUp() override {
        RegisterRaceTypes();
        const auto* scene = Engine::Resources::Load<Engine::Template>("tracks/usa_easy_01");
        const auto* hub = Engine::Resources::Load<Engine::Template>("RaceComponents");
        ASSERT_TRUE(scene && hub) << "the baked track and the race hub must be in the content";
        mTrackRoot = &Engine::Instantiate(*scene);
        mTrack = mTrackRoot->GetComponentInChildren<Track>(true);
        mHub = Engine::Instantiate(*hub).GetComponent<RaceComponents>();
        ASSERT_TRUE(mTrack && mHub);
        RaceConfig config =
            RaceConfig::CreateDefaultConfig("usa_easy_01", "usa_easy_01", "car", "Campaign", "P1", "Ada");
        Configure(config);
        ASSERT_TRUE(mHub->OnRaceLoaded(config, mTrack, CollisionSystems::MarkCollision));
        mHub->ResetRace();
    }
    void TearDown() override {
        if (mHub) {
            for (Vehicle* car : mHub->VehicleManager().Vehicles())
                Engine::Object::DestroyImmediate(&car->GetSceneObject());
            Engine::Object::DestroyImmediate(&mHub->GetSceneObject());
        }
        if (mTrackRoot) Engine::Object::DestroyImmediate(mTrackRoot);
    }
    /// Changes the configuration before the race is loaded.
    virtual void Configure(RaceConfig&) {}

    Vehicle& Car() { return *mHub->LocalPlayer()->Vehicle; }
    VehicleController& Controller() { return Car().Controller(); }
    RaceBehaviour& Rules() { return *Car().Behaviour(); }
    RaceManager& Manager() { return *mHub->RaceManager; }
    /// Frames of the given length, as the engine's update would run them.
    void Frames(int count, float length) {
        for (int i = 0; i < count; ++i)
            mHub->FrameUpdate(length, length);
    }

    Engine::SceneObject* mTrackRoot = nullptr;
    Track* mTrack = nullptr;
    RaceComponents* mHub = nullptr;
};

} // namespace Tandor::Testing
