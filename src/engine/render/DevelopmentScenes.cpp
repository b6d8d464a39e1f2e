/*
 * Builds one fixed scene in code and returns its camera. The current RenderSettings are reset and
 * filled first; then each visible object goes through a small builder that creates it, places it
 * and gives it a mesh and a material. Many small pieces are merged into single meshes, while
 * larger shapes stay separate and may share a material. Placement that looks random comes from
 * remainders of the loop index, so each run gives the same layout.
 */
#include "engine/render/DevelopmentScenes.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/components/PostEffectVolume.h"
#include "engine/render/components/ReflectionProbe.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

/// A palette colour written as sRGB hex, in the linear space the renderer lights in.
Color Srgb(const char* hex) {
    return ColorSpace::LinearFromHex(hex);
}

struct Builder {
    Scene& Target;

    // Moves the mesh into a new shared Mesh, so each call has its own geometry, while a material
    // passed to several calls is shared. Position and angles are relative to `parent` when one is
    // given. The returned object can serve as parent for later calls.
    SceneObject& Add(const char* name, MeshData mesh, std::shared_ptr<Material> material, Vector3 position,
                     Vector3 euler = {}, SceneObject* parent = nullptr) {
        SceneObject& object =
            parent ? SceneObject::Create(name, parent) : SceneObject::CreateIn(Target, name);
        object.GetTransform().SetLocalPosition(position);
        object.GetTransform().SetLocalEulerAngles(euler);
        object.AddComponent<MeshFilter>().SharedMesh = std::make_shared<Mesh>(std::move(mesh), name);
        object.AddComponent<MeshRenderer>().SetSharedMaterial(std::move(material));
        return object;
    }
};

std::shared_ptr<Material> Lit(const char* hex, float smoothness = 0.1f) {
    auto m = Material::Create(Material::Modes::Lit, Srgb(hex));
    m->SetFloat("_Smoothness", smoothness);
    return m;
}

} // namespace

Camera& FillLightingScene(Scene& scene) {
    RenderSettings& look = RenderSettings::Current();
    // These settings outlive the scene, so values left from before are cleared first; a later
    // Reset would wipe what is written below.
    look.Reset();
    look.Sky.Zenith = Srgb("#3C48AE");
    look.Sky.Horizon = Srgb("#CFA2BC");
    look.Sky.Ground = Srgb("#5B5E86");
    look.Sky.HorizonSharpness = 3.0f;
    look.Sky.SunColor = Srgb("#FFF1B8");
    look.Sky.SunSize = 3.5f;
    look.Sky.SunGlow = 0.12f;
    look.Fog.Tint = Srgb("#9FA3C4");
    look.Fog.HorizonBlend = 0.35f;
    look.Fog.Density = 0.0016f;
    look.Fog.StartDistance = 15;
    look.Fog.HeightFalloff = 0.02f;
    look.Fog.MaxOpacity = 0.55f;
    look.AmbientFromSky(1.0f);
    look.AmbientIntensity = 0.9f;

    Builder b{scene};
    // Ground, road with kerbs and lane dashes.
    b.Add("Ground", Primitives::Plane(1200, 12), Lit("#5DB06E", 0.0f), {0, 0, 0});
    b.Add("Road", Primitives::Box({10, 0.1f, 400}), Lit("#3B3E4C", 0.25f), {0, 0.05f, 150});
    // Kerbs and dashes are many small pieces: coloured per vertex and combined into one mesh, so
    // they draw in a single call.
    std::vector<Mesh> pieces;
    std::vector<Mesh::CombineInstance> placed;
    // `placed` keeps pointers into `pieces`, so the vector must not reallocate while it grows. The
    // loop adds 160 × 2 kerbs and 40 dashes, 360 in all, within the 400 reserved; raise this when
    // adding more.
    pieces.reserve(400);
    for (int k = 0; k < 160; ++k) {
        // The step equals the kerb length, so pieces meet end to end: k = 0 covers z −40 to −37.5
        // once its centre is shifted by 1.25.
        float z = -40 + k * 2.5f;
        Color kerb = Srgb(k % 2 ? "#FF4D6D" : "#F4F6FC");
        for (float side : {-5.4f, 5.4f}) {
            pieces.emplace_back(Primitives::Box({0.8f, 0.14f, 2.5f}, kerb));
            placed.push_back({&pieces.back(), Matrix4x4::Translate({side, 0.07f, z + 1.25f})});
        }
        // Every fourth step gives a dash 3 long, one each 10 units. Its top is at 0.115, just
        // above the road's 0.1, so the two faces do not fight for depth.
        if (k % 4 == 0) {
            pieces.emplace_back(Primitives::Box({0.25f, 0.11f, 3}, Srgb("#F4F6FC")));
            placed.push_back({&pieces.back(), Matrix4x4::Translate({0, 0.06f, z})});
        }
    }
    Mesh markings;
    markings.CombineMeshes(placed, true);
    // `markings` serves only to combine, so its data is moved out. The white material lets the
    // vertex colours decide the look.
    b.Add("Markings", std::move(markings.Data), Lit("#FFFFFF", 0.1f), {});

    // Barriers along the road, a glowing edge on the right.
    auto barrier = Lit("#C9D3E6", 0.3f);
    b.Add("BarrierLeft", Primitives::Box({0.4f, 0.9f, 400}), barrier, {-6.6f, 0.45f, 150});
    b.Add("BarrierRight", Primitives::Box({0.4f, 0.9f, 400}), barrier, {6.6f, 0.45f, 150});
    auto glow = Material::Create(Material::Modes::Emissive, Srgb("#35D0FF"));
    glow->SetColor("_EmissionColor", Srgb("#35D0FF") * 1.5f);
    // The strips span y 0.875 to 1.025, slightly sunk into the barrier tops at 0.9.
    b.Add("EdgeGlowLeft", Primitives::Box({0.15f, 0.15f, 400}), glow, {-6.6f, 0.95f, 150});
    b.Add("EdgeGlowRight", Primitives::Box({0.15f, 0.15f, 400}), glow, {6.6f, 0.95f, 150});

    // Boxes beside the road.
    b.Add("BoxA", Primitives::Box({2, 2, 2}), Lit("#D08A4E"), {-10, 1, 18}, {0, 25, 0});
    b.Add("BoxB", Primitives::Box({1.4f, 1.4f, 1.4f}), Lit("#FFC93C"), {-9, 0.7f, 21}, {0, -10, 0});
    b.Add("BoxC", Primitives::Box({3, 1.2f, 2}), Lit("#A78BFA"), {11, 0.6f, 30}, {0, 40, 0});

    // A chrome ball that mirrors the scene through a probe captured once.
    auto chrome = Lit("#E8ECF6", 0.95f);
    chrome->SetFloat("_Metallic", 1.0f);
    b.Add("ChromeBall", Primitives::Sphere(1.1f, 12), chrome, {-9.5f, 1.1f, 13});
    SceneObject& staticProbe = SceneObject::CreateIn(scene, "StaticReflectionProbe");
    staticProbe.GetTransform().SetPosition({-9.5f, 1.5f, 13});
    auto& baked = staticProbe.AddComponent<ReflectionProbe>();
    baked.Mode = ReflectionProbe::Modes::Baked;
    baked.Size = {8, 8, 8};
    baked.Resolution = 128;
    baked.FarClipPlane = 800;

    // Trees: faceted cones on trunks, in two loose rows, combined like the markings.
    pieces.clear();
    // Both lists are emptied together, as the old entries point at the old pieces. Clearing keeps
    // the vector's capacity, so the 32 tree parts fit without moving.
    placed.clear();
    for (int k = 0; k < 16; ++k) {
        float side = k % 2 ? 1.0f : -1.0f;
        // k = 1 gives x = 14 + 2 × 3 = 20, z = 24 and h = 6 + 2 × 1.5 = 9. Trees stay 14 to 26
        // units from the middle, clear of the road.
        float x = side * (14.0f + float((k * 7) % 5) * 3.0f);
        float z = 10.0f + k * 14.0f;
        float h = 6.0f + float((k * 5) % 3) * 1.5f;
        pieces.emplace_back(Primitives::Cylinder(0.3f, 1.2f, 6, Srgb("#6B4A3A")));
        placed.push_back({&pieces.back(), Matrix4x4::Translate({x, 0, z})});
        pieces.emplace_back(Primitives::Cone(1.6f, h, 7, Srgb("#2F8A5B")));
        placed.push_back({&pieces.back(), Matrix4x4::Translate({x, 1.0f, z})});
    }
    Mesh trees;
    trees.CombineMeshes(placed, true);
    b.Add("Trees", std::move(trees.Data), Lit("#FFFFFF", 0.0f), {});
    // Mountains far away, for the haze to work on.
    auto rock = Lit("#4A4FA8", 0.0f);
    for (int k = 0; k < 9; ++k) {
        // Centres are 105 apart in x and the smallest base radius is 90, so neighbours overlap
        // into one ridge. k = 2 gives x −210, z 494, height 76 and radius 130.
        float x = -420.0f + k * 105.0f;
        float z = 480.0f + float((k * 37) % 60);
        float h = 70.0f + float((k * 53) % 50);
        b.Add("Mountain", Primitives::Cone(90.0f + float(k % 3) * 20.0f, h, 5), rock, {x, 0, z},
              {0, k * 23.0f, 0});
    }

    // A nearer, darker range in front of the far one.
    auto nearRock = Lit("#3A3E92", 0.0f);
    for (int k = 0; k < 7; ++k) {
        float x = -300.0f + k * 100.0f + float((k * 29) % 40);
        float h = 35.0f + float((k * 41) % 30);
        b.Add("Hill", Primitives::Cone(70.0f, h, 4), nearRock, {x, 0, 330.0f + float((k * 17) % 40)},
              {0, k * 31.0f, 0});
    }

    // A car-sized shape: body, cabin, wheels; glossy paint that reflects its own probe.
    auto paint = Lit("#FF6B2C", 0.45f);
    auto glass = Lit("#151C33", 0.9f);
    auto tyre = Lit("#1B1E27", 0.1f);
    SceneObject& car = b.Add("Car", Primitives::Box({1.9f, 0.55f, 4.2f}), paint, {0, 0.6f, 8});
    b.Add("Cabin", Primitives::Box({1.6f, 0.5f, 2.0f}), paint, {0, 0.5f, -0.3f}, {}, &car);
    b.Add("Windscreen", Primitives::Box({1.5f, 0.42f, 0.05f}), glass, {0, 0.5f, 0.72f}, {-25, 0, 0}, &car);
    for (int k = 0; k < 4; ++k) {
        // The low bit of k picks the side and k < 2 the front axle: k = 2 is x −0.95, z −1.35, a
        // rear wheel. The 90 degree roll lays the cylinder's axis across the car.
        Vector3 at(k % 2 ? 0.95f : -0.95f, -0.25f, k < 2 ? 1.35f : -1.35f);
        b.Add("Wheel", Primitives::Cylinder(0.36f, 0.3f, 10), tyre, at, {0, 0, 90}, &car);
    }
    auto lamp = Material::Create(Material::Modes::Emissive, Srgb("#FF4D6D"));
    lamp->SetColor("_EmissionColor", Srgb("#FF4D6D") * 2.5f);
    // The body's rear face is at z −2.1, so the bar stands out 0.035 instead of sharing that face.
    b.Add("BrakeLights", Primitives::Box({1.5f, 0.12f, 0.05f}), lamp, {0, 0.1f, -2.11f}, {}, &car);
    SceneObject& probeObject = SceneObject::Create("DynamicReflectionProbe", &car);
    probeObject.GetTransform().SetLocalPosition({0, 0.6f, 0});
    auto& probe = probeObject.AddComponent<ReflectionProbe>();
    probe.Mode = ReflectionProbe::Modes::Realtime;
    probe.RefreshMode = ReflectionProbe::RefreshModes::EveryFrame;
    // This probe is rendered again each frame, so its view is kept short: 120 leaves out the
    // distant hills.
    probe.FarClipPlane = 120;
    // Runs once the car's parts are in place; a renderer added to the car later must be given the
    // anchor separately.
    for (MeshRenderer* r : car.GetComponentsInChildren<MeshRenderer>())
        r->ProbeAnchor = &probeObject.GetTransform();

    // A second car further up the road, in the ghost's blue.
    SceneObject& other =
        b.Add("Ghost", Primitives::Box({1.9f, 0.55f, 4.2f}), Lit("#4A8FB0", 0.5f), {-2.5f, 0.6f, 34});
    b.Add("Cabin", Primitives::Box({1.6f, 0.5f, 2.0f}), Lit("#4A8FB0", 0.5f), {0, 0.5f, -0.3f}, {}, &other);

    // Dust behind the car: soft grey blobs rising and drifting back.
    SceneObject& dust = SceneObject::Create("Dust", &car);
    dust.GetTransform().SetLocalPosition({0.7f, -0.4f, -2.2f});
    dust.GetTransform().SetLocalEulerAngles({-10, 150, 0});
    auto& particles = dust.AddComponent<ParticleSystem>();
    particles.Main.StartLifetimeMin = 0.8f, particles.Main.StartLifetimeMax = 1.6f;
    particles.Main.StartSpeedMin = 1.5f, particles.Main.StartSpeedMax = 3.0f;
    particles.Main.StartSizeMin = 0.25f, particles.Main.StartSizeMax = 0.5f;
    particles.Main.StartColor = Srgb("#E6E1EE").WithAlpha(0.35f);
    particles.Emission.RateOverTime = 25;
    particles.ForceOverLifetime.Y = 0.8f;
    particles.ColorOverLifetime.Enabled = true;
    particles.SizeOverLifetime.Enabled = true;
    particles.SizeOverLifetime.End = 1.8f;
    // A fixed seed makes the dust the same on each run.
    particles.UseAutoRandomSeed = false;
    particles.RenderMaterial = Material::Create(Material::Modes::Transparent, Color::White(), "Dust");
    particles.RenderMaterial->SetFloat("_SoftCircle", 1);
    // IsBlended does not count Unlit as blended, so the queue is set by hand; left at −1 it would
    // resolve to 2000, among the opaque surfaces.
    particles.RenderMaterial->Mode = Material::Modes::Unlit;
    particles.RenderMaterial->RenderQueue = 3000;
    // Comes last so that it uses the settings above. Two seconds exceed the longest lifetime, 1.6,
    // so the first frame already shows a settled cloud.
    particles.Simulate(2.0f);

    // The sun, low and to the right, and a warm lamp by the boxes.
    SceneObject& sunObject = SceneObject::CreateIn(scene, "Sun");
    // Pitched 10 degrees down and turned by 205, the light travels towards −z and partly −x,
    // against the camera's view, so faces turned to the camera are in shade.
    sunObject.GetTransform().SetEulerAngles({10, 205, 0});
    auto& sun = sunObject.AddComponent<Light>();
    sun.Type = Light::Types::Directional;
    sun.Tint = Srgb("#FFE2B0");
    sun.Intensity = 1.6f;
    sun.Shadows = Light::ShadowModes::Soft;
    sun.ShadowStrength = 0.7f;
    SceneObject& lampObject = SceneObject::CreateIn(scene, "Lamp");
    lampObject.GetTransform().SetPosition({-8, 3, 20});
    auto& point = lampObject.AddComponent<Light>();
    point.Type = Light::Types::Point;
    point.Tint = Srgb("#FFC93C");
    point.Intensity = 2.0f;
    point.Range = 8;

    // A soft fill from behind the camera, so the car's back is not lost in the sun's shade.
    SceneObject& fillObject = SceneObject::CreateIn(scene, "Fill");
    // The car is about 15 away, within the range of 30; the ghost, about 40 away, is not.
    fillObject.GetTransform().SetPosition({0, 5, -6});
    auto& fill = fillObject.AddComponent<Light>();
    fill.Type = Light::Types::Point;
    fill.Tint = Srgb("#FFE9D6");
    fill.Intensity = 1.2f;
    fill.Range = 30;

    // Two post-effect volumes: the global look and a warmer one at half weight.
    SceneObject& volumes = SceneObject::CreateIn(scene, "PostEffects");
    auto global = std::make_shared<PostEffectProfile>();
    global->Name = "Global";
    global->Settings.BloomIntensity = 0.6f;
    global->Settings.BloomThreshold = 1.0f;
    global->Settings.VignetteIntensity = 0.25f;
    global->Settings.Saturation = 1.1f;
    global->Settings.Contrast = 1.05f;
    auto& globalVolume = volumes.AddComponent<PostEffectVolume>();
    globalVolume.Profile = global;
    auto warm = std::make_shared<PostEffectProfile>();
    warm->Name = "Warm";
    warm->Settings.ColorFilter = Color(1.0f, 0.96f, 0.97f);
    warm->Settings.Contrast = 1.1f;
    warm->OverrideBloom = false;
    warm->OverrideVignette = false;
    auto& warmVolume = volumes.AddComponent<PostEffectVolume>();
    warmVolume.Profile = warm;
    warmVolume.Weight = 0.5f;
    warmVolume.Priority = 1;

    SceneObject& cameraObject = SceneObject::CreateIn(scene, "Camera");
    cameraObject.Tag = "MainCamera";
    cameraObject.GetTransform().SetPosition({0, 4.2f, -2.5f});
    // The position is set first because the direction depends on it. The target lies 3.4 lower and
    // 32.5 ahead, a tilt of about 6 degrees.
    cameraObject.GetTransform().LookAt({0, 0.8f, 30});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.FieldOfView = 55;
    camera.FarClipPlane = 1500;
    return camera;
}

} // namespace Engine
