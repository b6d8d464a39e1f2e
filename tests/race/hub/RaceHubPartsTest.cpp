// The hub's shared pieces: the mark meshes, the cameras and the graphics tier, as a loaded race
// uses them.
#include "race/cameras/CameraController.h"
#include "race/hub/RaceFixture.h"
#include "race/input/AIAgentInputBinding.h"
#include "race/input/ControlScheme.h"
#include "race/vehicle/effects/Skidmarks.h"
#include "race/vehicle/effects/VehicleEffects.h"
#include "track/PerformanceTierEvent.h"

#include "engine/audio/AudioSystem.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Tandor {
namespace {

// Extends the loaded and reset race of RaceFixture with a one-step countdown, so a started race is
// under way after its first step, and with a made-up ghost for the racing line. Skidmarks and
// RacingLine are two meshes of the same type; Marks and Line keep them apart.
class RaceHubPartsTest : public Testing::RaceFixture {
protected:
    void Configure(RaceConfig& config) override { config.RaceStartDuration = kStep; }

    Skidmarks& Marks() { return *mHub->Skidmarks; }
    Skidmarks& Line() { return *mHub->RacingLine; }

    /// A straight, level ghost along +z, one frame per step at 20 m/s.
    static Ghost StraightGhost(int frames, bool grounded) {
        Ghost ghost;
        for (int i = 0; i < frames; ++i) {
            GhostFrame frame;
            // Frames lie 20 × 4 / 120, about 0.67 m, apart: 40 of them span 26 m.
            frame.Position = {0, 0, 20.0f * kStep * static_cast<float>(i) * 4};
            frame.Rotation = Engine::Quaternion::Identity();
            frame.Speed = 20;
            frame.SetGrounded(grounded);
            ghost.AppendFrame(frame);
        }
        // There is one interval fewer than there are frames: 40 frames give 39 steps, about 325
        // ms. A time above zero is also needed for the ghost to be accepted for replay.
        ghost.Time = static_cast<int>(1000.0f * kStep * static_cast<float>(frames - 1));
        ghost.Finished = true;
        return ghost;
    }
};

TEST_F(RaceHubPartsTest, TheCarsDrawOnTheHubsMarksAndAResetWipesThem) {
    ASSERT_TRUE(mHub->Skidmarks && mHub->RacingLine) << "the hub template holds both meshes";
    ASSERT_NE(&Marks(), &Line()) << "the racing line has a mesh of its own";
    auto* effects = dynamic_cast<VehicleEffects*>(Car().Effects());
    ASSERT_NE(effects, nullptr);
    // The same object, so what the cars draw is what the reset has to wipe.
    EXPECT_EQ(effects->SkidmarkMesh, &Marks());

    int last = -1;
    // The index returned for one mark is passed to the next, which joins the two; the −1 at the
    // start opens a new strip.
    for (int i = 0; i < 4; ++i)
        last =
            Marks().AddSkidMark({0, 0, static_cast<float>(i)}, {0, 1, 0}, 1, 0, SurfaceTypes::Asphalt, last);
    ASSERT_GT(Marks().MarkIndex(), 0);
    // Triangles whose corners are all index 0 have no area, so a mesh of zeros draws nothing; one
    // other index shows that a strip was built.
    auto drawn = [&] {
        const std::vector<uint32_t>& triangles = Marks().Triangles(0);
        return std::any_of(triangles.begin(), triangles.end(), [](uint32_t i) { return i != 0; });
    };
    ASSERT_TRUE(drawn());
    mHub->ResetRace();
    EXPECT_EQ(Marks().MarkIndex(), 0);
    EXPECT_FALSE(drawn()) << "no old mark stays on the road";
    EXPECT_TRUE(Marks().MeshDirty()) << "and the mesh shows it";
}

TEST_F(RaceHubPartsTest, AWallHitInTheRaceThrowsSparksFromTheCar) {
    AIAgentInputBinding pedal;
    pedal.ThrottleValue = 1;
    pedal.SteeringValue = 1;
    ControlScheme& scheme = *Rules().ControlScheme;
    scheme.AddInputBinding(pedal);
    mHub->StartRace();
    auto* effects = dynamic_cast<VehicleEffects*>(Car().Effects());
    ASSERT_NE(effects, nullptr);
    bool sparks = false;
    // At most 8 s of steps, and the loop ends at the first spark. Throttle and full steering lock
    // are held throughout, so the car runs into a wall without the test having to know where one
    // stands.
    for (int i = 0; i < 120 * 8 && !sparks; ++i) {
        scheme.MergeInputs(kStep);
        Frames(1, kStep);
        // A hit may show as a collision effect or as one of the two grind effects, so either
        // counts.
        sparks = Rules().NumCollisions > 0 &&
                 (!effects->CollisionEffects().empty() || effects->GrindEffects()[0].Instance ||
                  effects->GrindEffects()[1].Instance);
    }
    scheme.RemoveInputBinding(pedal);
    EXPECT_GT(Rules().NumCollisions, 0) << "full lock into the wall";
    EXPECT_TRUE(sparks) << "the hit reaches the car's effects";
}

TEST_F(RaceHubPartsTest, TheGhostsLineIsDrawnInDashesAndBrokenInTheAir) {
    // 40 frames: dashes at 0, 5, 10 and 19, 24, 29; frame 34 is within the last five.
    mHub->GhostRecorder.SetReplayGhost(StraightGhost(40, true));
    EXPECT_EQ(Line().MarkIndex(), 6);
    // Section 0 is frame 0 and has no predecessor; section 1 is frame 5 and joins it; section 3 is
    // frame 19, the first of the second dash.
    EXPECT_EQ(Line().SectionAt(0).LastIndex, -1);
    EXPECT_EQ(Line().SectionAt(1).LastIndex, 0) << "marks of one dash join";
    EXPECT_EQ(Line().SectionAt(3).LastIndex, -1) << "a new dash starts a new strip";

    mHub->GhostRecorder.SetReplayGhost(StraightGhost(40, false));
    EXPECT_EQ(Line().MarkIndex(), 0) << "an airborne ghost draws nothing, and the old line is gone";
}

TEST_F(RaceHubPartsTest, TheChaseCameraFollowsTheCarAndTakesTheTiersCulling) {
    ASSERT_TRUE(mHub->CameraManager) << "the hub template carries the cameras";
    CameraManager& cameras = *mHub->CameraManager;
    EXPECT_EQ(cameras.ActiveCameraKey(), CameraManager::Camera::Chase);
    ASSERT_NE(cameras.GetActiveCamera(), nullptr);
    EXPECT_EQ(cameras.GetActiveCamera()->Target(), &Car().GetTransform());

    PerformanceTier tier;
    tier.CullingMask = 5;
    tier.SphericalCulling = true;
    mHub->ApplyPerformanceSettings(tier);
    // The chase camera is the active one, so the track camera shows that the tier reaches a camera
    // not in use as well.
    for (CameraManager::Camera key : {CameraManager::Camera::Chase, CameraManager::Camera::Track}) {
        ASSERT_NE(cameras.GetCamera(key), nullptr);
        EXPECT_EQ(cameras.GetCamera(key)->Camera()->CullingMask, 5);
        EXPECT_TRUE(cameras.GetCamera(key)->Camera()->LayerCullSpherical);
    }
}

TEST_F(RaceHubPartsTest, TheRacesSoundBankGoesWithTheHub) {
    Engine::AudioSystem audio;
    ASSERT_TRUE(audio.InitialiseLoopback(48000));
    ASSERT_TRUE(audio.LoadBank("In_Game"));
    ASSERT_TRUE(audio.LoadBank("UI"));
    // The cars go first because their list belongs to the hub and is gone with it.
    for (Vehicle* car : mHub->VehicleManager().Vehicles())
        Engine::Object::DestroyImmediate(&car->GetSceneObject());
    Engine::Object::DestroyImmediate(&mHub->GetSceneObject());
    // TearDown skips a null hub; with the old pointer it would reach into the destroyed one.
    mHub = nullptr;
    EXPECT_FALSE(audio.IsBankLoaded("In_Game"));
    EXPECT_TRUE(audio.IsBankLoaded("UI")) << "the game's own sounds stay";
    audio.Shutdown();
}

TEST_F(RaceHubPartsTest, TierChangesReachTheCarsAndTheSunFromTheSettingsEvent) {
    auto* effects = dynamic_cast<VehicleEffects*>(Car().Effects());
    ASSERT_NE(effects, nullptr);
    const std::vector<Engine::Light*>& lights = Engine::Light::All();
    auto sun = std::find_if(lights.begin(), lights.end(), [](const Engine::Light* l) {
        return l->Type == Engine::Light::Types::Directional;
    });
    ASSERT_NE(sun, lights.end()) << "the track scene has a sun";
    PerformanceTier tier;
    tier.SmokeUpdateTier = PerformanceTier::EffectUpdateTiers::UpdatePhysicsHalf;
    tier.SkidUpdateTier = PerformanceTier::EffectUpdateTiers::Disabled;
    tier.ShadowCullingLayerDistances[9] = 40;
    // Raised as an event and not handed to ApplyPerformanceSettings, so the way from the event to
    // the car and the sun is covered.
    PerformanceTierEvent::Raise(tier);
    EXPECT_EQ(effects->SmokeUpdateTier(), PerformanceTier::EffectUpdateTiers::UpdatePhysicsHalf);
    EXPECT_EQ(effects->SkidUpdateTier(), PerformanceTier::EffectUpdateTiers::Disabled);
    EXPECT_EQ((*sun)->LayerShadowCullDistances[9], 40) << "far scenery of that layer casts no shadow";
    EXPECT_EQ((*sun)->LayerShadowCullDistances[8], 0) << "the road's layer keeps every shadow";
    // The raised tier outlasts the event and would be picked up by races loaded in later tests.
    PerformanceTierEvent::ResetCurrent();
}

class RaceLoadedUnderATierTest : public RaceHubPartsTest {
protected:
    // RaceFixture calls this before OnRaceLoaded, so the event has passed by the time the race is
    // loaded, and its car has to pick up the current tier instead.
    void Configure(RaceConfig& config) override {
        RaceHubPartsTest::Configure(config);
        PerformanceTier tier;
        tier.SmokeUpdateTier = PerformanceTier::EffectUpdateTiers::UpdatePhysicsHalf;
        PerformanceTierEvent::Raise(tier);
    }
    void TearDown() override {
        // Cleared here and not in the test, so a failed ASSERT cannot leave the tier behind.
        PerformanceTierEvent::ResetCurrent();
        RaceHubPartsTest::TearDown();
    }
};

TEST_F(RaceLoadedUnderATierTest, ARaceLoadsWithTheTierAlreadyChosen) {
    auto* effects = dynamic_cast<VehicleEffects*>(Car().Effects());
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects->SmokeUpdateTier(), PerformanceTier::EffectUpdateTiers::UpdatePhysicsHalf);
}

} // namespace
} // namespace Tandor
