/*
 * Drives the lighting components by hand, one frame at a time, and reads back what they did to a
 * car, its shadow, the post effect volumes and the renderers. For TrackLighting the order is
 * Initialise, OnRaceLoaded, AddVehicle, then FrameUpdate, which takes the car's tunnel weight and
 * passes the result on to lamps, shadow, volumes and ambient light. AmbientLightOverride is tested
 * separately through Start and OnDisable. The current RenderSettings are shared by the whole
 * program, so tests that change them keep a copy and put it back.
 */
#include "track/TrackLighting.h"
#include "track/AmbientLightOverride.h"

#include "engine/render/RenderSettings.h"
#include "engine/render/components/MeshRenderer.h"

#include "engine/render/components/PostEffectVolume.h"
#include "engine/scene/EditMode.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace {

// Starts out shown, so a hidden shadow proves that Hide was called. TryAlign accepts everything,
// which leaves the ray cast to decide whether the shadow is visible.
struct Shadow : Tandor::IContactShadow {
    bool Shown = true;
    Engine::Vector3 RaycastOrigin() const override { return {0, 1, 0}; }
    Engine::Vector3 LightDirection() const override { return Engine::Vector3::Down(); }
    float MaxShadowDistance() const override { return 5; }
    bool TryAlign(Engine::Vector3, Engine::Vector3, Engine::Vector3) override { return true; }
    void Show() override { Shown = true; }
    void Hide() override { Shown = false; }
};

// Weight is what a test sets, and the two light flags are what the lighting sets in return.
// Creating a Car also creates a scene object, and there is no destructor, so each test destroys
// Object itself.
struct Car : Tandor::ITrackLitVehicle {
    Engine::SceneObject& Object = Engine::SceneObject::Create("car");
    float Weight = 0;
    bool TunnelLights = false, DrivingLights = false;
    Shadow Blob;
    Engine::SceneObject& VehicleObject() override { return Object; }
    float TunnelLightingWeight() const override { return Weight; }
    void SetTunnelLightsEnabled(bool on) override { TunnelLights = on; }
    void SetDrivingLightsOn(bool on) override { DrivingLights = on; }
    // Points into the Car itself, so the car must stay in place while the lighting refers to it.
    Tandor::IContactShadow* ContactShadow() override { return &Blob; }
};

} // namespace

TEST(TrackLighting, LampsComeOnDeepInATunnelAndShadowsNeedTheRoadBelow) {
    Engine::EditMode::Scope edit;
    Engine::SceneObject& track = Engine::SceneObject::Create("track");
    auto& lighting = track.AddComponent<Tandor::TrackLighting>();
    auto& global =
        Engine::SceneObject::Create("Global Volume", &track).AddComponent<Engine::PostEffectVolume>();
    auto& tunnel =
        Engine::SceneObject::Create("Tunnel Volume", &track).AddComponent<Engine::PostEffectVolume>();
    lighting.Initialise(std::make_shared<Tandor::TrackAmbientLightingSetup>(), {}, &global, &tunnel);
    lighting.OnRaceLoaded({}); // the builder's preview: no ray casts
    Car car;
    // The two volumes follow the weight of this one car. Adding the car as a vehicle is a separate
    // step, which covers its lamps and shadow.
    lighting.PostEffectVehicle = &car;
    lighting.AddVehicle(car, false, Tandor::TrackLighting::ReflectionModes::Static, {});

    // The lamps need a weight above 0.9: exactly 0.9 leaves them off and 0.9001 turns them on.
    // Going back to 0.2 shows that they do not stay on once lit.
    const std::pair<float, bool> weights[] = {{0.9f, false}, {0.9001f, true}, {0.2f, false}};
    for (auto [w, lit] : weights) {
        car.Weight = w;
        lighting.FrameUpdate();
        EXPECT_EQ(car.TunnelLights, lit) << w;
        EXPECT_EQ(car.DrivingLights, lit) << w;
        EXPECT_FLOAT_EQ(tunnel.Weight, w);
        // The two volumes always add up to 1 here, so a weight of 0.2 leaves 0.8 for the global
        // one.
        EXPECT_FLOAT_EQ(global.Weight, 1 - w);
    }
    EXPECT_FALSE(car.Blob.Shown) << "without a ray cast every shadow hides";
    // A second call replaces the empty ray cast from the preview. This one reports level ground
    // wherever it is asked.
    lighting.OnRaceLoaded([](Engine::Vector3, Engine::Vector3, float, Tandor::RaycastResult& hit) {
        hit.Normal = Engine::Vector3::Up();
        return true;
    });
    lighting.FrameUpdate();
    EXPECT_TRUE(car.Blob.Shown);
    EXPECT_FLOAT_EQ(Tandor::TrackLighting::AmbientFactor(1), 1);
    // The factor grows faster than the intensity: doubling the intensity multiplies the light by
    // 4.4.
    EXPECT_FLOAT_EQ(Tandor::TrackLighting::AmbientFactor(2), 4.4f);

    // Adds the same car again in dynamic mode, which hangs a reflection probe below the car's own
    // object.
    lighting.AddVehicle(car, true, Tandor::TrackLighting::ReflectionModes::Dynamic, {});
    EXPECT_NE(car.Object.Find("DynamicReflectionProbe"), nullptr);
    // Done before the car's object is destroyed, so the lighting no longer holds the car by then.
    lighting.RemoveAllDynamicObjects();
    EXPECT_EQ(lighting.VehicleCount(), 0u);
    Engine::Object::DestroyImmediate(&car.Object);
    Engine::Object::DestroyImmediate(&track);
}

TEST(TrackLighting, TheCarsAmbientFollowsTheTunnelWeightAndTheScenesLight) {
    Engine::EditMode::Scope edit;
    Engine::SceneObject& track = Engine::SceneObject::Create("track");
    auto& lighting = track.AddComponent<Tandor::TrackLighting>();
    auto setup = std::make_shared<Tandor::TrackAmbientLightingSetup>();
    // The tunnel's first coefficient is 2 and the scene's starts at 1, far enough apart to read
    // the blend from a single number.
    setup->ProbeCoefficients(0, 0) = 2;
    // Both volumes may be null: the ambient light is still updated without post effects to fade.
    lighting.Initialise(setup, {}, nullptr, nullptr);
    lighting.OnRaceLoaded({});
    Car car;
    auto& renderer = car.Object.AddComponent<Engine::MeshRenderer>();
    lighting.AddVehicle(car, false, Tandor::TrackLighting::ReflectionModes::Static, {});
    Engine::RenderSettings& scene = Engine::RenderSettings::Current();
    const Engine::RenderSettings saved = scene;
    // At intensity 1 the ambient factor is 1, so the expected values are the plain blend.
    scene.AmbientIntensity = 1;
    scene.AmbientProbe.Clear();
    scene.AmbientProbe(0, 0) = 1;
    // The same light frame after frame, then a change of each input: the renderer always holds
    // the blend of the frame just lit.
    struct Step {
        float weight, sceneLight, expected;
    };
    // Expected is scene * (1 - weight) + 2 * weight: at weight 0.5 a scene light of 1 gives 1.5
    // and a scene light of 3 gives 2.5. The repeated steps catch an update that goes wrong when
    // nothing changed, the others one that misses a change in either input.
    const Step steps[] = {{0, 1, 1}, {0, 1, 1}, {0.5f, 1, 1.5f}, {0.5f, 1, 1.5f}, {0.5f, 3, 2.5f}, {0, 3, 3}};
    for (const Step& step : steps) {
        car.Weight = step.weight;
        scene.AmbientProbe(0, 0) = step.sceneLight;
        lighting.FrameUpdate();
        // A new block for each step, so a value left from the previous frame cannot pass for the
        // current one.
        Engine::MaterialPropertyBlock block;
        renderer.GetPropertyBlock(block);
        ASSERT_TRUE(block.AmbientProbe.has_value());
        EXPECT_FLOAT_EQ((*block.AmbientProbe)(0, 0), step.expected) << step.weight << " " << step.sceneLight;
    }
    scene = saved;
    Engine::Object::DestroyImmediate(&car.Object);
    Engine::Object::DestroyImmediate(&track);
}

TEST(AmbientLightOverride, LightsItsRenderersWithItsOwnAmbientBlendedTowardsTheScenes) {
    Engine::EditMode::Scope edit;
    Engine::RenderSettings& scene = Engine::RenderSettings::Current();
    const Engine::RenderSettings saved = scene;
    scene.AmbientProbe.Clear();
    scene.AmbientProbe.AddAmbientLight({0.2f, 0.2f, 0.2f, 1});
    scene.AmbientIntensity = 2; // a factor of 4.4 on the scene's part

    Engine::SceneObject& hills = Engine::SceneObject::Create("hills");
    auto& renderer = Engine::SceneObject::Create("mesh", &hills).AddComponent<Engine::MeshRenderer>();
    auto& light = hills.AddComponent<Tandor::AmbientLightOverride>();
    light.AmbientColor = {0.5f, 0.25f, 0, 1};
    // The direction has length 2 on purpose. The expected probe below uses the unit vector, so the
    // component has to normalise it.
    light.DirectionalLights.push_back({{0, 2, 0}, {1, 1, 1, 1}, 1});
    // A quarter of the result comes from the scene and three quarters from the component's own
    // light. With the factor of 4.4, the scene's probe enters at 4.4 * 0.25 = 1.1.
    light.EnvironmentBlendAmount = 0.25f;
    light.Start();

    Engine::SphericalHarmonicsL2 own;
    own.AddAmbientLight({0.5f, 0.25f, 0, 1});
    own.AddDirectionalLight({0, 1, 0}, {1, 1, 1, 1}, 1);
    const Engine::Color expected = (own * 0.75f + scene.AmbientProbe * (4.4f * 0.25f)).Evaluate({0, 0, 1});
    ASSERT_TRUE(renderer.PropertyBlock() && renderer.PropertyBlock()->AmbientProbe);
    const Engine::Color got = renderer.PropertyBlock()->AmbientProbe->Evaluate({0, 0, 1});
    EXPECT_NEAR(got.r, expected.r, 1e-4f);
    EXPECT_NEAR(got.g, expected.g, 1e-4f);
    EXPECT_NEAR(got.b, expected.b, 1e-4f);
    // Disabling must take the block off the renderer again, or the mesh would keep the overridden
    // light.
    light.OnDisable();
    EXPECT_FALSE(renderer.HasPropertyBlock());
    Engine::Object::DestroyImmediate(&hills);
    scene = saved;
}
