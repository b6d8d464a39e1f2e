#include "race/vehicle/visuals/CarBody.h"

#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "race/vehicle/MuscleCar.h"
#include "race/vehicle/VehicleController.h"
#include "race/vehicle/WheelController.h"
#include "race/vehicle/effects/ContactShadow.h"
#include "race/vehicle/visuals/VehicleLookTypes.h"
#include "race/vehicle/visuals/VehicleVisuals.h"

#include <gtest/gtest.h>

namespace Tandor {
namespace {

/// The game's own car bodies, dressed on the game's car.
class CarBodyTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterVehicleLookTypes(); }
    void TearDown() override {
        if (mCar.Object) Engine::Object::DestroyImmediate(mCar.Object);
        Engine::FrameLoop::Reset();
    }
    CarBody& Dress(const char* name) {
        mCar = MuscleCar::Create({0, 0, 0}, Engine::Quaternion::Identity());
        const auto* look = Engine::Resources::Load<Engine::Template>(std::string("race/car/") + name);
        EXPECT_NE(look, nullptr) << name;
        CarBody* body = Engine::Instantiate(*look, mCar.Object).GetComponent<CarBody>();
        EXPECT_NE(body, nullptr);
        body->OnRaceLoaded(nullptr);
        return *body;
    }
    MuscleCar mCar;
};

TEST_F(CarBodyTest, TheCarBodyWiresEveryPartToTheCarBelowIt) {
    CarBody& body = Dress("CarBody");
    ASSERT_EQ(body.Controller, mCar.Controller);
    EXPECT_EQ(mCar.Physics->ContactListener, &body);
    ASSERT_NE(body.Visuals, nullptr);
    ASSERT_NE(body.Effects, nullptr);
    EXPECT_NE(body.Audio, nullptr);
    EXPECT_NE(body.Telemetry, nullptr);
    EXPECT_NE(body.ContactShadow(), nullptr);

    ASSERT_EQ(body.Visuals->WheelGroups.size(), 4u);
    for (const Axle& axle : mCar.Controller->Axles) {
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
    body.SetTunnelLightsEnabled(true);
    EXPECT_TRUE(fx.TunnelLightsEnabled());
}

TEST_F(CarBodyTest, TheGhostIsSeeThroughAndLeavesNothingBehind) {
    CarBody& ghost = Dress("GhostCarBody");
    EXPECT_TRUE(ghost.Ghost);
    EXPECT_EQ(ghost.Effects, nullptr);
    EXPECT_EQ(ghost.Audio, nullptr);
    EXPECT_EQ(ghost.ContactShadow(), nullptr);
    ASSERT_NE(ghost.Visuals, nullptr);
    for (auto* renderer : ghost.GetSceneObject().GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        const auto material = renderer->SharedMaterial();
        ASSERT_NE(material, nullptr);
        EXPECT_TRUE(material->IsBlended()) << renderer->GetSceneObject().Name;
        EXPECT_EQ(renderer->ShadowCastingMode, Engine::MeshRenderer::ShadowCastingModes::Off);
    }
}

} // namespace
} // namespace Tandor
