/*
 * Instantiates the game's own car templates and checks that the body found inside is joined up
 * with the vehicle that carries it. Dress loads and creates the car, then runs OnRaceLoaded on its
 * Vehicle, so the links can be read from both ends afterwards. The normal car must have all its
 * parts, while the ghost must do without effects, sound and shadow.
 */
#include "race/vehicle/visuals/CarBody.h"

#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "race/vehicle/WheelController.h"
#include "race/vehicle/effects/ContactShadow.h"
#include "race/vehicle/effects/VehicleEffects.h"
#include "race/vehicle/sound/VehicleAudio.h"
#include "race/vehicle/visuals/VehicleLookTypes.h"
#include "race/vehicle/visuals/VehicleTelemetryDisplay.h"
#include "race/vehicle/visuals/VehicleVisuals.h"

#include <gtest/gtest.h>

namespace Tandor {
namespace {

/// The game's own car bodies, dressed on the game's car.
class CarBodyTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterVehicleLookTypes(); }
    void TearDown() override {
        // A test that failed before the car was created leaves this null.
        if (mCar) Engine::Object::DestroyImmediate(mCar);
        Engine::FrameLoop::Reset();
    }
    /// The game's car template, wired for a race without a track.
    CarBody& Dress(const char* carTemplate) {
        const auto* t = Engine::Resources::Load<Engine::Template>(std::string("race/car/") + carTemplate);
        EXPECT_NE(t, nullptr) << carTemplate;
        mCar = &Engine::Instantiate(*t);
        mHub = mCar->GetComponent<Vehicle>();
        EXPECT_NE(mHub, nullptr);
        // This call makes the links the tests look at, so it has to come before the body is handed
        // out. A null track is enough for that.
        mHub->OnRaceLoaded(nullptr);
        CarBody* body = mCar->GetComponentInChildren<CarBody>(true);
        EXPECT_NE(body, nullptr);
        return *body;
    }
    Engine::SceneObject* mCar = nullptr;
    Vehicle* mHub = nullptr;
};

TEST_F(CarBodyTest, TheCarBodyWiresEveryPartToTheCarBelowIt) {
    CarBody& body = Dress("car");
    ASSERT_NE(body.Visuals, nullptr);
    ASSERT_NE(body.Effects, nullptr);
    EXPECT_EQ(mHub->Visuals(), body.Visuals);
    EXPECT_EQ(mHub->Effects(), body.Effects);
    EXPECT_EQ(mHub->Audio(), body.Audio);
    EXPECT_EQ(mHub->TelemetryDisplay(), body.Telemetry);
    EXPECT_NE(mHub->ContactShadow(), nullptr);
    EXPECT_EQ(body.Effects->Controller, &mHub->Controller());

    // Two axles with two wheels each need four groups, and every wheel must have been given a
    // visual to move.
    ASSERT_EQ(body.Visuals->WheelGroups.size(), 4u);
    for (const Axle& axle : mHub->Controller().Axles) {
        EXPECT_TRUE(axle.LeftWheel->wheel.visual);
        EXPECT_TRUE(axle.RightWheel->wheel.visual);
    }
    EXPECT_EQ(body.Visuals->Meshes.size(), 3u) << "brake lamps, head lamps, exhaust";
    VehicleEffects& fx = *body.Effects;
    EXPECT_TRUE(fx.CollisonFrontLeft && fx.CollisonRight && fx.CollisonBottomOut && fx.GrindLeft &&
                fx.GrindRight);
    EXPECT_FALSE(fx.CollisonLeft->ActiveSelf()) << "templates wait inactive";
    EXPECT_TRUE(fx.Axles.at(1).LeftSmokeEffect.SmokeParticleSystem);
    EXPECT_FALSE(fx.Axles.at(1).LeftSmokeEffect.mParticleSystems.empty());
    EXPECT_EQ(fx.ChassisRoll.ChassisTransform.TryGet(), &body.Chassis->GetTransform());
    EXPECT_FALSE(fx.TunnelLightsEnabled());
    // The switch is thrown on the vehicle and read on the effects, which shows that the vehicle
    // passes it on.
    mHub->SetTunnelLightsEnabled(true);
    EXPECT_TRUE(fx.TunnelLightsEnabled());
}

TEST_F(CarBodyTest, TheGhostIsSeeThroughAndLeavesNothingBehind) {
    CarBody& ghost = Dress("GhostCar");
    EXPECT_TRUE(ghost.Ghost);
    EXPECT_EQ(ghost.Effects, nullptr);
    EXPECT_EQ(ghost.Audio, nullptr);
    EXPECT_EQ(mHub->ContactShadow(), nullptr);
    ASSERT_NE(ghost.Visuals, nullptr);
    EXPECT_EQ(mHub->Visuals(), ghost.Visuals);
    // Each renderer is checked, since a single opaque or shadow-casting part would give the ghost
    // away. Its name is printed to tell which part failed.
    for (auto* renderer : ghost.GetSceneObject().GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        const auto material = renderer->SharedMaterial();
        // The next check reads through the material, so a missing one has to stop the test here.
        ASSERT_NE(material, nullptr);
        EXPECT_TRUE(material->IsBlended()) << renderer->GetSceneObject().Name;
        EXPECT_EQ(renderer->ShadowCastingMode, Engine::MeshRenderer::ShadowCastingModes::Off);
    }
}

} // namespace
} // namespace Tandor
