// The lighting a baked track carries as data, and what it becomes when the track comes to life.
#include "TrackFixture.h"

#include "track/TrackLighting.h"
#include "track/TrackLightingData.h"
#include "track/TrackSceneFile.h"
#include "track/TunnelLightingVolume.h"

#include "engine/render/PropertySheet.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/PostEffectVolume.h"
#include "engine/scene/EditMode.h"
#include "engine/scene/SceneObject.h"
#include <unistd.h>

using Tandor::TrackLightingData;
using Tandor::TrackTool;
using Tandor::TunnelLightingVolume;

// Size is the full extent around the object's position. A width of 10 centred on x = 100 puts the
// face at 105, so x = 107 is 2 into a blend of 4 and weighs 1 - 2/4 = 0.5, and x = 109 is where
// the fade reaches 0.
TEST(TunnelLightingVolume, WeightIsFullInsideAndFadesOverTheBlendDistance) {
    Engine::SceneObject& holder = Engine::SceneObject::Create("tunnel");
    holder.GetTransform().SetLocalPosition({100, 0, 0});
    auto& volume = holder.AddComponent<TunnelLightingVolume>();
    volume.Size = {10, 6, 20};
    volume.BlendDistance = 4;
    const struct {
        Engine::Vector3 At;
        float Weight;
    } cases[] = {
        {{100, 0, 0}, 1}, {{105, 0, 0}, 1},  {{107, 0, 0}, 0.5f},
        {{109, 0, 0}, 0}, {{100, 0, 30}, 0}, {{0, 0, 0}, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(volume.Weight(c.At), c.Weight, 1e-4f) << c.At.x << "," << c.At.z;
    volume.BlendDistance = 0; // no fade: a hard edge, never a division by zero
    // Half a unit beyond the face at 105 is already fully outside once there is no blend distance.
    EXPECT_EQ(volume.Weight({105.5f, 0, 0}), 0);
    EXPECT_EQ(TunnelLightingVolume::TunnelWeight(holder, {106, 0, 0}), 0);
    Engine::Object::DestroyImmediate(&holder);
}

TEST(TrackLightingData, AProbeOfTheWrongSizeLightsNothing) {
    Engine::SceneObject& holder = Engine::SceneObject::Create("track");
    auto& data = holder.AddComponent<TrackLightingData>();
    data.SetTunnelAmbient({1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0, 1});
    // Nine coefficients for each of three colour channels make 27 values, the size that Probe()
    // expects.
    ASSERT_EQ(data.TunnelProbe.size(), 27u);
    // Brighter from the sky than from the ground.
    const Engine::SphericalHarmonicsL2 probe = data.Probe();
    EXPECT_GT(probe.Evaluate(Engine::Vector3::Up()).r, probe.Evaluate(Engine::Vector3::Down()).r);
    // Five values cannot fill a probe. Probe() has to notice this and return a default one, not
    // read past the end of the list.
    data.TunnelProbe.resize(5);
    EXPECT_EQ(data.Probe(), Engine::SphericalHarmonicsL2());
    Engine::Object::DestroyImmediate(&holder);
}

// Follows the tunnel lighting through the whole chain: built from a layout, saved, loaded with its
// hooks running, then put to use by OnRaceLoaded. The ambient setup and the tunnel's renderers
// must be there after loading, without a call to Initialise from the test.
TEST(TrackLightingData, ALoadedTunnelTrackLightsItsTunnelsAndCrossFadesItsPostEffects) {
    const TrackTool::Result r =
        TrackTest::Tool().Build(TrackTest::SourceContent() / "tracks" / "layouts" / "usa_expert_02.tatd_xml");
    ASSERT_FALSE(r.Fatal);
    int tunnels = 0;
    // Volumes under a disabled object do not count, so the layout must really have a tunnel in
    // use.
    for (auto* volume : r.Root->GetComponentsInChildren<TunnelLightingVolume>())
        tunnels += volume->GetSceneObject().ActiveInHierarchy() ? 1 : 0;
    EXPECT_GT(tunnels, 0);

    const auto path = std::filesystem::temp_directory_path() /
                      ("tandor_track_lighting_test-" + std::to_string(::getpid()) + ".tscene");
    std::string error;
    ASSERT_TRUE(TrackTool::Save(r, path, error)) << error;
    Engine::SceneObject& root = Tandor::TrackSceneFile::Load(path); // comes to life: hooks run
    std::filesystem::remove(path);
    auto* lighting = root.GetComponent<Tandor::TrackLighting>();
    ASSERT_NE(lighting, nullptr);
    ASSERT_TRUE(lighting->TunnelAmbientLightingSetup());
    // The exact figure shows that the value survived both the build and the trip through the file.
    EXPECT_NEAR(lighting->TunnelAmbientLightingSetup()->HDRReflectionIntensity, 4.594794f, 1e-4f);
    // Checked first because the loops over this list would pass without testing anything if it
    // were empty.
    EXPECT_FALSE(lighting->TunnelMeshRenderers().empty());
    for (const auto& renderer : lighting->TunnelMeshRenderers())
        EXPECT_TRUE(renderer);

    // The race's first preview: the global volume full, the tunnel one waiting for a car.
    lighting->OnRaceLoaded({});
    // The tunnel's pieces share one block: its ambient and its reflection, but never its lamps.
    const Engine::MaterialPropertyBlock* block = lighting->TunnelOverride().Block();
    // The block may exist without an ambient probe, so both are checked before the block is used.
    ASSERT_TRUE(block && block->AmbientProbe);
    EXPECT_TRUE(block->Properties.GetCubemap(Engine::ShaderProperty::ReflectionCube));
    for (const auto& renderer : lighting->TunnelMeshRenderers()) {
        // Lamp meshes are recognised by this part of their object's name. Were one in the list, it
        // would receive the tunnel's shared block too.
        EXPECT_EQ(renderer->GetSceneObject().Name.find("trenchlighting"), std::string::npos);
        EXPECT_TRUE(renderer->HasPropertyBlock());
    }
    const auto volumes = root.GetComponentsInChildren<Engine::PostEffectVolume>();
    ASSERT_EQ(volumes.size(), 2u);
    // No vehicle has been added, so the tunnel weight is 0 and the two volumes stand at 1 and 0.
    EXPECT_EQ(root.Find("Global Volume")->GetComponent<Engine::PostEffectVolume>()->Weight, 1);
    EXPECT_EQ(root.Find("Tunnel Volume")->GetComponent<Engine::PostEffectVolume>()->Weight, 0);
    Engine::Object::DestroyImmediate(&root);
}
