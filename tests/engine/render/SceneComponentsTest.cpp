// Render components on the CPU: culling, projections, ambient light, volumes, particles, videos
// and probes all work without a GL context.
#include "engine/render/DebugDraw.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/LodGroup.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/components/PostEffectVolume.h"
#include "engine/render/components/ReflectionProbe.h"
#include "engine/render/components/VideoPlayer.h"
#include "engine/scene/EditMode.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Checks the render components by what they work out on the CPU: lists of visible renderers, built
// frames, converted points, blended settings, particle counts and chosen probes. The scene tests
// create objects, attach components and read the results directly or through a scene renderer that
// culls and builds a frame. Components normally become known through hooks that run when they are
// added, so a scene built in edit mode is reached through a scene filter instead. Scenes are
// global and are reset after each fixture test, while the plain tests for debug lines and quality
// levels tidy up their own static state.
class RenderComponents : public ::testing::Test {
protected:
    void TearDown() override { SceneManager::Reset(); }

    // Each box is 1 m wide and gets a mesh and material of its own, so two boxes share nothing
    // until a test makes them. The object belongs to the scene, and the reference is good until
    // the scene is reset or the object destroyed.
    MeshRenderer& AddBox(const char* name, Vector3 position, int layer = 0) {
        SceneObject& o = SceneObject::Create(name);
        o.Layer = layer;
        o.GetTransform().SetPosition(position);
        o.AddComponent<MeshFilter>().SharedMesh = std::make_shared<Mesh>(Primitives::Box({1, 1, 1}));
        auto& r = o.AddComponent<MeshRenderer>();
        r.SetSharedMaterial(Material::Create(Material::Modes::Lit));
        return r;
    }
    // The pixel size is set by hand because there is no window; it puts the screen centre at (400,
    // 300). The target must differ from the position to give a viewing direction.
    Camera& AddCamera(Vector3 position = {}, Vector3 target = {0, 0, 10}) {
        SceneObject& o = SceneObject::Create("Camera");
        o.GetTransform().SetPosition(position);
        o.GetTransform().LookAt(target);
        auto& c = o.AddComponent<Camera>();
        c.PixelWidth = 800;
        c.PixelHeight = 600;
        return c;
    }
};

TEST_F(RenderComponents, CullingKeepsOnlyWhatTheCameraMaySee) {
    Camera& camera = AddCamera();
    // A mask with every bit set but bit 5, so layer 5 alone is hidden.
    camera.CullingMask = ~(1 << 5);
    // The limit holds for layer 3: its box at 15 m stays and the one at 30 m goes, while the layer
    // 0 box at 300 m is untouched by it.
    camera.LayerCullDistances[3] = 20;
    MeshRenderer& ahead = AddBox("Ahead", {0, 0, 10});
    AddBox("Behind", {0, 0, -10});
    AddBox("OffToTheSide", {100, 0, 10});
    AddBox("MaskedLayer", {0, 0, 10}, 5);
    MeshRenderer& nearOnLayer = AddBox("NearOnLayer3", {0, 0, 15}, 3);
    AddBox("FarOnLayer3", {0, 0, 30}, 3);
    MeshRenderer& farOnLayer0 = AddBox("FarOnLayer0", {0, 0, 300});
    AddBox("Inactive", {0, 0, 12}).GetSceneObject().SetActive(false);
    AddBox("PastTheFarPlane", {0, 0, 2000});

    SceneRenderer scene;
    std::vector<MeshRenderer*> visible;
    scene.Cull(camera, visible);
    // The comparison includes order: the renderers are expected in the order they were created.
    EXPECT_EQ(visible, (std::vector<MeshRenderer*>{&ahead, &nearOnLayer, &farOnLayer0}));
}

TEST_F(RenderComponents, AGivenSceneDrawsEvenWhenBuiltInEditMode) {
    Scene& built = SceneManager::CreateScene("Built");
    Scene& other = SceneManager::CreateScene("Other");
    Camera* camera = nullptr;
    {
        EditMode::Scope editing; // no hook runs: nothing registers itself
        SceneObject& eye = SceneObject::CreateIn(built, "Camera");
        eye.GetTransform().SetPosition({0, 0, -10});
        camera = &eye.AddComponent<Camera>();
        SceneObject& box = SceneObject::CreateIn(built, "Box");
        box.AddComponent<MeshFilter>().SharedMesh = std::make_shared<Mesh>(Primitives::Box({1, 1, 1}));
        box.AddComponent<MeshRenderer>().SetSharedMaterial(Material::Create(Material::Modes::Lit));
        SceneObject& hidden = SceneObject::CreateIn(built, "Hidden");
        hidden.AddComponent<MeshFilter>().SharedMesh = std::make_shared<Mesh>(Primitives::Box({1, 1, 1}));
        hidden.AddComponent<MeshRenderer>().SetSharedMaterial(Material::Create(Material::Modes::Lit));
        hidden.SetActive(false);
        SceneObject::CreateIn(built, "Sun").AddComponent<Light>().Type = Light::Types::Directional;
    }
    // Created after the edit-mode scope has closed, so its hooks run as usual; the filter alone
    // has to keep it out.
    SceneObject& elsewhere = SceneObject::CreateIn(other, "Elsewhere");
    elsewhere.AddComponent<MeshFilter>().SharedMesh = std::make_shared<Mesh>(Primitives::Box({1, 1, 1}));
    elsewhere.AddComponent<MeshRenderer>().SetSharedMaterial(Material::Create(Material::Modes::Lit));

    SceneRenderer scene;
    // Nothing in this scene has registered itself, so the renderer has to find its objects by way
    // of the scene.
    scene.SceneFilter = &built;
    RenderFrame frame;
    scene.BuildFrame(*camera, 320, 240, frame);
    EXPECT_EQ(frame.Items.size(), 1u) << "the box; not the inactive one, not the other scene's";
    ASSERT_EQ(frame.Lights.size(), 1u);
    EXPECT_EQ(frame.Lights[0].Type, LightData::Types::Directional);
}

TEST_F(RenderComponents, LevelsOfDetailFollowTheHeightOnScreen) {
    Camera& camera = AddCamera({0, 0, 0}, {0, 0, 10});
    camera.FieldOfView = 90; // at distance d the screen is 2d high
    MeshRenderer& detailed = AddBox("Detailed", {0, 0, 10});
    MeshRenderer& simple = AddBox("Simple", {0, 0, 10});
    auto& group = detailed.GetSceneObject().AddComponent<LodGroup>();
    group.Size = 4;
    // With size 4 the share of the screen is 4 / (2d) = 2 / d. The first level holds down to 0.15,
    // about 13.3 m, and the second down to 0.04, which is 50 m.
    group.Levels = {{0.15f, {&detailed}}, {0.04f, {&simple}}};
    SceneRenderer scene;
    std::vector<MeshRenderer*> visible;
    struct Case {
        float Distance;
        int Level;
    };
    // The shares are 0.4, 0.167, 0.1, 0.044 and 0.033; the last is below both limits, and −1 means
    // that no level draws.
    for (Case c : {Case{5, 0}, Case{12, 0}, Case{20, 1}, Case{45, 1}, Case{60, -1}}) {
        detailed.GetTransform().SetPosition({0, 0, c.Distance});
        simple.GetTransform().SetPosition({0, 0, c.Distance});
        SCOPED_TRACE(c.Distance);
        EXPECT_EQ(group.LevelFor(camera), c.Level);
        // The same list is passed for each distance, so culling must replace its contents and not
        // append to them.
        scene.Cull(camera, visible);
        std::vector<MeshRenderer*> expected;
        if (c.Level == 0) expected = {&detailed};
        if (c.Level == 1) expected = {&simple};
        EXPECT_EQ(visible, expected);
    }
    // The boxes are still at 60 m, where the enabled group hid them both.
    group.SetEnabled(false);
    scene.Cull(camera, visible);
    EXPECT_EQ(visible.size(), 2u) << "without the group both draw";
}

TEST_F(RenderComponents, WorldAndScreenPointsConvertBothWays) {
    Camera& camera = AddCamera({0, 2, 0}, {0, 2, 10});
    Vector3 centre = camera.WorldToScreenPoint({0, 2, 10});
    EXPECT_NEAR(centre.x, 400, 1e-3);
    EXPECT_NEAR(centre.y, 300, 1e-3);
    // The z of a screen point is its depth in front of the camera in metres, not a value from 0 to
    // 1.
    EXPECT_NEAR(centre.z, 10, 1e-4);
    Vector3 rightUp = camera.WorldToScreenPoint({3, 4, 10});
    EXPECT_GT(rightUp.x, 400);
    // Screen y grows upwards, as the higher point has the larger y.
    EXPECT_GT(rightUp.y, 300);
    EXPECT_LT(camera.WorldToScreenPoint({0, 2, -5}).z, 0) << "behind the camera";
    for (Vector3 p : {Vector3(3, 4, 10), Vector3(-7, 0, 25), Vector3(1, 2.5f, 0.5f)}) {
        Vector3 screen = camera.WorldToScreenPoint(p);
        // Depth goes back in with x and y; without it a pixel would stand for a whole ray of
        // points.
        Vector3 back = camera.ScreenToWorldPoint(screen);
        EXPECT_NEAR((back - p).Magnitude(), 0, 1e-3) << p.x << " " << p.y << " " << p.z;
    }
    Ray ray = camera.ScreenPointToRay({400, 300});
    EXPECT_NEAR(Vector3::Dot(ray.Direction, Vector3::Forward()), 1, 1e-5);
}

TEST(SphericalHarmonics, AmbientAndDirectionalLightsAddUpAsLight) {
    SphericalHarmonicsL2 ambient;
    ambient.AddAmbientLight(Color(0.2f, 0.4f, 0.6f));
    // The last direction is not of unit length; uniform light has to give the same colour for it
    // as well.
    for (Vector3 n : {Vector3::Up(), Vector3::Down(), Vector3::Right(), Vector3(1, 1, -1)}) {
        Color c = ambient.Evaluate(n);
        EXPECT_NEAR(c.r, 0.2f, 1e-4);
        EXPECT_NEAR(c.b, 0.6f, 1e-4);
    }
    SphericalHarmonicsL2 sun;
    // The vector points towards the light, unlike the travel direction in LightData, so the side
    // facing up is the bright one.
    sun.AddDirectionalLight({0, 1, 0}, Color::White(), 2.0f);
    float facing = sun.Evaluate(Vector3::Up()).r, side = sun.Evaluate(Vector3::Right()).r,
          away = sun.Evaluate(Vector3::Down()).r;
    // Second-order harmonics can only approximate the falloff of a directional light, hence the
    // wide tolerance here and for the side facing away.
    EXPECT_NEAR(facing, 2.0f, 0.25f) << "a surface facing the light gets about its intensity";
    EXPECT_GT(facing, side);
    EXPECT_GT(side, away);
    EXPECT_NEAR(away, 0.0f, 0.15f);
    // Scaling and adding act on the light itself.
    SphericalHarmonicsL2 mix = ambient * 0.5f + sun * 0.25f;
    // The ambient part gives 0.2 × 0.5 = 0.1, and the sun adds a quarter of what it gave alone.
    EXPECT_NEAR(mix.Evaluate(Vector3::Up()).r, 0.1f + facing * 0.25f, 1e-4);
    // A uniform sky gives a uniform ambient of its colour.
    RenderSettings settings;
    settings.Sky.Zenith = settings.Sky.Horizon = settings.Sky.Ground = Color(0.3f, 0.3f, 0.3f);
    settings.AmbientFromSky();
    EXPECT_NEAR(settings.AmbientProbe.Evaluate(Vector3::Up()).g, 0.3f, 0.02f);
    EXPECT_NEAR(settings.AmbientProbe.Evaluate(Vector3(0.3f, -1, 0.2f)).g, 0.3f, 0.02f);
}

TEST_F(RenderComponents, PostEffectVolumesBlendByWeightInPriorityOrder) {
    SceneObject& o = SceneObject::Create("Volumes");
    auto global = std::make_shared<PostEffectProfile>();
    global->Settings.BloomIntensity = 2;
    global->Settings.Saturation = 0;
    auto tunnel = std::make_shared<PostEffectProfile>();
    tunnel->Settings.Saturation = 1;
    tunnel->Settings.PostExposure = -2;
    // Bloom stays out of this profile's blend, so its own default value must not pull the result
    // down.
    tunnel->OverrideBloom = false;
    auto& g = o.AddComponent<PostEffectVolume>();
    g.Profile = global;
    auto& t = o.AddComponent<PostEffectVolume>();
    t.Profile = tunnel;
    // The higher priority blends later, on top of the global volume's result.
    t.Priority = 1;

    struct Case {
        float GlobalWeight, TunnelWeight, Bloom, Saturation, Exposure;
    };
    // For weights 0.75 and 0.25, saturation goes from 1 to 0.25 by the global volume and then a
    // quarter of the way back to 1, giving 0.4375; the reverse order would give 0.25. Bloom is 2 ×
    // 0.75 = 1.5 and exposure −2 × 0.25 = −0.5.
    for (Case c : {Case{1, 0, 2, 0, 0}, Case{0.75f, 0.25f, 1.5f, 0.4375f, -0.5f}, Case{0, 1, 0, 1, -2},
                   Case{0.5f, 0.5f, 1.0f, 0.75f, -1.0f}}) {
        g.Weight = c.GlobalWeight;
        t.Weight = c.TunnelWeight;
        PostEffectSettings s = PostEffectVolume::Blend();
        SCOPED_TRACE(c.TunnelWeight);
        EXPECT_FLOAT_EQ(s.BloomIntensity, c.Bloom) << "the tunnel profile leaves bloom alone";
        EXPECT_FLOAT_EQ(s.Saturation, c.Saturation);
        EXPECT_FLOAT_EQ(s.PostExposure, c.Exposure);
    }
    // The global volume still has weight 0.5 from the last case, so bloom falls to 0 because it is
    // disabled.
    g.SetEnabled(false);
    t.Weight = 1;
    EXPECT_FLOAT_EQ(PostEffectVolume::Blend().BloomIntensity, 0) << "a disabled volume counts for nothing";
}

TEST_F(RenderComponents, ParticlesEmitByRateMoveByForceAndObeyTheirParent) {
    SceneObject& root = SceneObject::Create("Smoke");
    auto& smoke = root.AddComponent<ParticleSystem>();
    smoke.Main.PlayOnAwake = false;
    // With no start speed, the force is the only thing that moves the particles.
    smoke.Main.StartSpeedMin = smoke.Main.StartSpeedMax = 0;
    // Longer than the two seconds simulated below, so no particle expires and the counts depend on
    // emission alone.
    smoke.Main.StartLifetimeMin = smoke.Main.StartLifetimeMax = 10;
    smoke.Emission.RateOverTime = 20;
    smoke.ForceOverLifetime.X = 4;
    smoke.Shape.Radius = 0; // every particle starts at the emitter
    SceneObject& child = SceneObject::Create("Sparks", &root);
    auto& sparks = child.AddComponent<ParticleSystem>();
    sparks.Main.PlayOnAwake = false;
    sparks.Emission.RateOverTime = 10;

    EXPECT_TRUE(smoke.IsStopped());
    // A manual step also leaves the system paused, which the checks after it rely on.
    smoke.Simulate(1.0f);
    EXPECT_NEAR(smoke.ParticleCount(), 20, 1);
    EXPECT_NEAR(sparks.ParticleCount(), 10, 1) << "children simulate with their parent";
    EXPECT_TRUE(smoke.IsPaused());
    int before = smoke.ParticleCount();
    ParticleSystem::UpdateAll(1.0f);
    EXPECT_EQ(smoke.ParticleCount(), before) << "a simulated system waits for the next manual step";
    // The force over lifetime has pushed the oldest particles along +x: x = a t² / 2.
    float furthest = 0;
    for (const auto& p : smoke.Particles())
        furthest = std::max(furthest, p.Position.x);
    // The oldest particle has moved for almost the full second: 4 × 1² / 2 = 2 m. It may be born
    // slightly after the start, hence the tolerance.
    EXPECT_NEAR(furthest, 2.0f, 0.25f);

    smoke.Emission.RateOverTime = 0;
    // The last argument keeps the particles that exist; a restart at rate 0 would leave none to
    // count.
    smoke.Simulate(1.0f, true, false);
    EXPECT_EQ(smoke.ParticleCount(), before) << "rate 0 simulates on without emitting";

    smoke.Play();
    EXPECT_TRUE(smoke.IsPlaying());
    EXPECT_TRUE(sparks.IsPlaying());
    // The first argument extends the stop to children, and the behaviour removes living particles
    // at once instead of letting them run out.
    smoke.Stop(true, ParticleSystem::StopBehaviors::StopEmittingAndClear);
    EXPECT_EQ(smoke.ParticleCount(), 0);
    EXPECT_EQ(sparks.ParticleCount(), 0);
    EXPECT_TRUE(sparks.IsStopped());
}

TEST_F(RenderComponents, AVideoPlayerAdvancesItsMaterialsTextureUntilSwitchedOff) {
    SceneObject& screen = SceneObject::Create("Screen");
    auto& video = screen.AddComponent<VideoPlayer>();
    video.Frames = {std::make_shared<Texture>(2, 2), std::make_shared<Texture>(2, 2),
                    std::make_shared<Texture>(2, 2)};
    video.FrameRate = 10;
    video.TargetMaterial = Material::Create(Material::Modes::Unlit);
    video.Play();
    VideoPlayer::AdvanceAll(0.25f);
    // 0.25 s at 10 frames a second is position 2.5, which shows frame 2.
    EXPECT_EQ(video.FrameIndex(), 2);
    EXPECT_EQ(video.TargetMaterial->MainTexture(), video.Frames[2]);
    VideoPlayer::AdvanceAll(0.1f);
    // The position is now 3.5, and frame 3 of three wraps round to 0.
    EXPECT_EQ(video.FrameIndex(), 0) << "loops";
    video.SetEnabled(false);
    VideoPlayer::AdvanceAll(0.1f);
    EXPECT_EQ(video.FrameIndex(), 0);
    EXPECT_FALSE(video.IsPlaying());
    video.SetEnabled(true);
    VideoPlayer::AdvanceAll(0.1f);
    // The time spent disabled is not counted: 0.45 s gives frame 4, which wraps to 1. Had it
    // counted, 0.55 s would give 5, which wraps to 2.
    EXPECT_EQ(video.FrameIndex(), 1) << "resumes where it stopped";
}

TEST_F(RenderComponents, RenderersShareAssetsUntilTheyAskForTheirOwn) {
    MeshRenderer& a = AddBox("A", {});
    MeshRenderer& b = AddBox("B", {});
    auto shared = Material::Create(Material::Modes::Lit, Color::Red());
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    // Asking for the renderer's own material gives it a private copy, so the new colour does not
    // reach the renderer that still shares the old one.
    a.GetMaterial()->SetColor(Color::Blue());
    EXPECT_EQ(b.SharedMaterial()->Color(), Color::Red());
    EXPECT_EQ(a.SharedMaterial()->Color(), Color::Blue());

    auto* filterA = a.GetComponent<MeshFilter>();
    auto* filterB = b.GetComponent<MeshFilter>();
    filterB->SharedMesh = filterA->SharedMesh;
    // Meshes follow the same rule: GetMesh detaches a copy before the change, and the other filter
    // keeps the original points.
    filterA->GetMesh()->Data.Positions[0] = {9, 9, 9};
    EXPECT_NE(filterB->SharedMesh->Data.Positions[0], Vector3(9, 9, 9));

    MaterialPropertyBlock block;
    block.SetColor("_EmissionColor", Color::White());
    SphericalHarmonicsL2 probe;
    probe.AddAmbientLight(Color::Green());
    block.CopySHCoefficientArraysFrom(std::span(&probe, 1));
    a.SetPropertyBlock(block);
    EXPECT_TRUE(a.HasPropertyBlock());
    MaterialPropertyBlock read;
    a.GetPropertyBlock(read);
    ASSERT_TRUE(read.AmbientProbe);
    EXPECT_EQ(*read.AmbientProbe, probe);
    read.Clear();
    // Setting an empty block removes the renderer's block instead of storing an empty one.
    a.SetPropertyBlock(read);
    EXPECT_FALSE(a.HasPropertyBlock());

    // World bounds follow the transform without any GPU.
    a.GetTransform().SetPosition({5, 0, 0});
    a.GetTransform().SetLocalScale({2, 2, 2});
    // The second value is the full size: a 1 m box scaled by 2 is 2 m wide about its new centre.
    EXPECT_EQ(a.WorldBounds(), Bounds({5, 0, 0}, {2, 2, 2}));
    EXPECT_FALSE(a.GetMeshForDrawing()->BindForDrawing()) << "no context: nothing uploads";
}

TEST_F(RenderComponents, EachSubMeshDrawsWithItsOwnMaterialAndCombinedMeshesMerge) {
    Mesh a(Primitives::Box({1, 1, 1})), b(Primitives::Box({1, 1, 1}));
    auto combined = std::make_shared<Mesh>();
    // The entry without a mesh is skipped and gets no sub-mesh, so the count below is 2.
    Mesh::CombineInstance parts[] = {{&a, Matrix4x4::Translate({-3, 0, 0})},
                                     {&b, Matrix4x4::Translate({3, 0, 0})},
                                     {nullptr, Matrix4x4::Identity()}};
    combined->CombineMeshes(parts, false);
    EXPECT_EQ(combined->SubMeshCount(), 2);
    // The centres lie at x = ±3 and each box adds half a metre on either side.
    EXPECT_EQ(combined->Bounds(), Bounds::FromMinMax({-3.5f, -0.5f, -0.5f}, {3.5f, 0.5f, 0.5f}));

    Camera& camera = AddCamera({0, 0, -20}, {0, 0, 0});
    MeshRenderer& r = AddBox("Pair", {});
    r.GetComponent<MeshFilter>()->SharedMesh = combined;
    auto red = Material::Create(Material::Modes::Lit, Color::Red());
    auto glass = Material::Create(Material::Modes::Transparent, Color::Blue());
    // Materials pair with sub-meshes by index: red draws sub-mesh 0 and glass sub-mesh 1.
    r.SharedMaterials = {red, glass};
    SceneRenderer scene;
    RenderFrame frame;
    scene.BuildFrame(camera, 320, 240, frame);
    ASSERT_EQ(frame.Items.size(), 2u);
    EXPECT_EQ(frame.Items[0].Surface, red.get());
    EXPECT_EQ(frame.Items[1].Surface, glass.get());
    EXPECT_EQ(frame.Items[1].SubMesh, 1);

    combined->CombineMeshes(parts, true);
    scene.BuildFrame(camera, 320, 240, frame);
    // The renderer still holds two materials, but the number of sub-meshes decides how many items
    // there are.
    ASSERT_EQ(frame.Items.size(), 1u) << "merged: one sub-mesh, one draw";
    // Two boxes of 12 triangles each; merging drops none of them.
    EXPECT_EQ(combined->Data.TriangleCount(), 24);
}

TEST_F(RenderComponents, ARendererReflectsTheMostImportantSmallestProbeAroundIt) {
    auto probeAt = [](const char* name, Vector3 at, Vector3 size, int importance) -> ReflectionProbe& {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetPosition(at);
        auto& p = o.AddComponent<ReflectionProbe>();
        // A custom probe brings its own cubemap, so it can be chosen without a capture on the GPU.
        p.Mode = ReflectionProbe::Modes::Custom;
        p.CustomBakedTexture = std::make_shared<Cubemap>(4);
        p.Size = size;
        p.Importance = importance;
        return p;
    };
    ReflectionProbe& big = probeAt("Big", {}, {100, 100, 100}, 1);
    ReflectionProbe& small = probeAt("Small", {10, 0, 0}, {10, 10, 10}, 1);
    ReflectionProbe& important = probeAt("Important", {-10, 0, 0}, {30, 30, 30}, 2);
    // It would win at x = 30 by importance if its missing cubemap did not rule it out.
    probeAt("Empty", {30, 0, 0}, {5, 5, 5}, 5).CustomBakedTexture.reset();
    SceneRenderer scene;
    // Big covers x from −50 to 50 and Small from 5 to 15. Their importance is equal, so the
    // smaller one wins.
    EXPECT_EQ(scene.FindProbe({10, 0, 0}), &small);
    // Importance counts before size: this probe covers x from −25 to 5 and beats Big with 2
    // against 1.
    EXPECT_EQ(scene.FindProbe({-10, 0, 0}), &important);
    EXPECT_EQ(scene.FindProbe({40, 0, 0}), &big);
    EXPECT_EQ(scene.FindProbe({30, 0, 0}), &big) << "a probe without a cubemap is passed over";
    EXPECT_EQ(scene.FindProbe({500, 0, 0}), nullptr);

    // A real-time probe sliced by faces draws all six at first, then one a frame in turn.
    SceneObject& sliced = SceneObject::Create("Sliced");
    auto& slicedProbe = sliced.AddComponent<ReflectionProbe>();
    slicedProbe.Mode = ReflectionProbe::Modes::Realtime;
    slicedProbe.RefreshMode = ReflectionProbe::RefreshModes::EveryFrame;
    slicedProbe.TimeSlicingMode = ReflectionProbe::TimeSlicingModes::IndividualFaces;
    EXPECT_TRUE(slicedProbe.NeedsCapture());
    // −1 asks for all six faces at once, as a first capture has no older faces to fall back on.
    EXPECT_EQ(slicedProbe.NextFace(), -1);
    slicedProbe.MarkCaptured();
    std::vector<int> faces;
    // Each call moves on to the next face, so seven calls show the wrap from 5 back to 0.
    for (int k = 0; k < 7; ++k)
        faces.push_back(slicedProbe.NextFace());
    EXPECT_EQ(faces, (std::vector<int>{0, 1, 2, 3, 4, 5, 0}));

    // The frame gives each renderer its probe's cubemap; an anchored one keeps its own probe.
    Camera& camera = AddCamera({0, 0, -20}, {0, 0, 0});
    AddBox("Box", {10, 0, 0});
    MeshRenderer& anchored = AddBox("Car", {10, 0, 1});
    // The box stands inside Small, but the probe is looked up at the anchor's position, where
    // Important wins.
    anchored.ProbeAnchor = &important.GetTransform();
    RenderFrame frame;
    scene.BuildFrame(camera, 640, 480, frame);
    ASSERT_EQ(frame.Items.size(), 2u);
    EXPECT_EQ(frame.Items[0].Reflection, small.Texture());
    EXPECT_EQ(frame.Items[1].Reflection, important.Texture());
}

TEST_F(RenderComponents, CamerasNotifyListenersAndObjectsBeforeTheyDraw) {
    // A component that also takes the draw notification; turning its own object there is how a
    // billboard faces the camera about to draw it.
    struct FacesCamera : Component, IRenderNotified {
        int Calls = 0;
        void OnWillRenderObject(Camera& camera) override {
            ++Calls;
            GetTransform().LookAt(camera.GetTransform().Position());
        }
    };
    Camera& camera = AddCamera({0, 0, -10}, {0, 0, 0});
    MeshRenderer& board = AddBox("Billboard", {0, 0, 0});
    auto& facing = board.GetSceneObject().AddComponent<FacesCamera>();
    std::vector<std::string> events;
    int begin = Camera::AddBeginCameraRendering(
        [&](Camera& c) { events.push_back("begin " + c.GetSceneObject().Name); });
    int end = Camera::AddEndCameraRendering([&](Camera&) { events.push_back("end"); });
    // The begin and end notices are sent by hand around the build, which itself sends only the
    // notice to the objects.
    Camera::NotifyBeginRendering(camera);
    SceneRenderer scene;
    RenderFrame frame;
    scene.BuildFrame(camera, 320, 240, frame);
    Camera::NotifyEndRendering(camera);
    // The callbacks capture the local event list by reference, so they must be removed before the
    // test returns.
    Camera::RemoveRenderCallback(begin);
    Camera::RemoveRenderCallback(end);
    // A notice after the removal must add nothing, or the list below would hold a third event.
    Camera::NotifyBeginRendering(camera);
    EXPECT_EQ(events, (std::vector<std::string>{"begin Camera", "end"}));
    EXPECT_EQ(facing.Calls, 1);
    // The camera stands at z = −10, so a board at the origin that faces it looks along −z.
    EXPECT_NEAR(Vector3::Dot(board.GetTransform().Forward(), Vector3::Back()), 1, 1e-4);
    EXPECT_TRUE(board.IsVisible());
}

TEST(DebugLines, LastTheirDurationOrOneFrameAndReachTheFrame) {
    // The line list is static and could still hold lines from earlier code, which would spoil the
    // counts.
    DebugDraw::Clear();
    DebugDraw::Line({0, 0, 0}, {1, 0, 0}, Color::Red());
    DebugDraw::Line({0, 0, 0}, {0, 1, 0}, Color::Green(), 1.0f);
    DebugDraw::Box(Bounds({0, 0, 0}, {2, 2, 2}), Color::Blue(), 0.25f);
    std::vector<DebugLineVertex> lines;
    DebugDraw::CollectInto(lines);
    // A box is 12 edges and each line has two vertices, so 2 × 14 = 28.
    EXPECT_EQ(lines.size(), 2u * (1 + 1 + 12));
    EXPECT_EQ(lines[1].Position, Vector3(1, 0, 0));
    DebugDraw::Advance(0.1f);
    // The green line and the box's 12 edges remain.
    EXPECT_EQ(DebugDraw::LineCount(), 13u) << "the one-frame line has gone";
    DebugDraw::Advance(0.5f);
    // After 0.6 s in all, the box's 0.25 s have run out and the green line's full second has not.
    EXPECT_EQ(DebugDraw::LineCount(), 1u);
    DebugDraw::Enabled = false;
    DebugDraw::Line({}, {1, 1, 1});
    DebugDraw::Enabled = true;
    EXPECT_EQ(DebugDraw::LineCount(), 1u) << "switched off, nothing is kept";
    DebugDraw::Clear();
}

TEST(QualityLevels, ClampToTheListAndResetThePixelLightCount) {
    QualitySettings::SetQualityLevel(1);
    // An override by hand, which selecting a level must replace with that level's own count.
    QualitySettings::PixelLightCount = 3;
    QualitySettings::SetQualityLevel(99);
    // 99 is past the end, so the last level is taken; −4 below becomes 0 in the same way.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), int(QualitySettings::Levels().size()) - 1);
    EXPECT_EQ(QualitySettings::PixelLightCount, QualitySettings::Current().PixelLightCount);
    QualitySettings::SetQualityLevel(-4);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(QualitySettings::Current().Name, "Low");
    // The level is global, so the test does not leave the lowest one selected for whatever runs
    // next.
    QualitySettings::SetQualityLevel(2);
}

} // namespace
} // namespace Engine
