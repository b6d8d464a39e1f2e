/*
 * Assembles the whole car from child objects, with geometry from CarMeshBuilder and materials from
 * the local Painter helper. Awake looks up the neighbouring components first, then Build creates
 * the meshes and hands their objects, renderers and glow colours to whichever of the visuals,
 * effects, telemetry and contact shadow were found. The Ghost flag runs through every step: it
 * blends the surfaces, turns shadow casting off and leaves out the brake halo, the flames and the
 * blob shadow. A shape with fewer than two stations stops the build before anything is created or
 * wired.
 */
#include "race/vehicle/visuals/CarBody.h"

#include "engine/core/Log.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/AnimationClip.h"
#include "engine/timeline/Animator.h"
#include "race/vehicle/VehicleController.h"
#include "race/vehicle/effects/ContactShadow.h"
#include "race/vehicle/effects/ParticleLook.h"
#include "race/vehicle/effects/VehicleEffects.h"
#include "race/vehicle/sound/VehicleAudio.h"
#include "race/vehicle/visuals/VehicleTelemetryDisplay.h"
#include "race/vehicle/visuals/VehicleVisuals.h"

namespace Tandor {

using Engine::Color;
using Engine::Material;
using Engine::SceneObject;
using Engine::Vector3;

// Lists the values that describe a car. The neighbour pointers and Chassis are left out because
// Awake and Build fill them in.
void CarBody::Describe(Engine::FieldTable<CarBody>& fields) {
    fields.Add("Shape", &CarBody::Shape);
    fields.Add("Paint", &CarBody::Paint);
    fields.Add("Stripe", &CarBody::Stripe);
    fields.Add("Trim", &CarBody::Trim);
    fields.Add("Glass", &CarBody::Glass);
    fields.Add("Tyre", &CarBody::Tyre);
    fields.Add("Rim", &CarBody::Rim);
    fields.Add("TailLamp", &CarBody::TailLamp);
    fields.Add("HeadLamp", &CarBody::HeadLamp);
    fields.Add("Ghost", &CarBody::Ghost);
    fields.Add("GhostOpacity", &CarBody::GhostOpacity);
    fields.Add("WheelSmoke", &CarBody::WheelSmoke);
    fields.Add("WashSmoke", &CarBody::WashSmoke);
    fields.Add("ImpactSparks", &CarBody::ImpactSparks);
    fields.Add("GrindSparks", &CarBody::GrindSparks);
    fields.Add("SquatClip", &CarBody::SquatClip);
}

namespace {

// Carries the two ghost settings, so that each body, lamp and wheel material made through it
// follows them without the caller having to choose.
struct Painter {
    bool Ghost = false;
    float Opacity = 1;

    // Takes colours as written (sRGB) and converts them here, so callers must not pass linear
    // values. For a ghost the colour's alpha is replaced by Opacity: with 0.45 the paint becomes a
    // Transparent material at alpha 0.45.
    std::shared_ptr<Material> Surface(Color srgb, float smoothness, const char* name) const {
        const Color linear = Engine::ColorSpace::SrgbToLinear(srgb);
        auto m = Material::Create(Ghost ? Material::Modes::Transparent : Material::Modes::Lit,
                                  Ghost ? linear.WithAlpha(Opacity) : linear, name);
        m->SetFloat("_Smoothness", smoothness);
        if (Ghost) m->CastShadows = false;
        return m;
    }
    /// A lamp: its own colour when off, even with the sun behind it; the visuals add its glow.
    std::shared_ptr<Material> Lamp(Color srgb, const char* name) const {
        auto m = Surface(srgb, 0.5f, name);
        m->SetColor(Engine::ShaderProperty::EmissionColor, Color::Black());
        return m;
    }
    // A lamp at half brightness. The halving is done on the linear value, and the result goes back
    // to sRGB because Surface converts it again: linear 0.4 becomes 0.2 and arrives in the
    // material as 0.2. Passing the linear value straight on would darken it twice.
    std::shared_ptr<Material> DimLamp(Color srgb, const char* name) const {
        auto m = Surface(Engine::ColorSpace::LinearToSrgb(Engine::ColorSpace::SrgbToLinear(srgb) * 0.5f),
                         0.8f, name);
        m->SetColor(Engine::ShaderProperty::EmissionColor, Color::Black());
        return m;
    }
};

// Hangs one mesh under the parent as a new child object. The materials must be in the order of the
// mesh's submesh indices. The returned renderer is also the caller's way to the new object. The
// last flag just turns shadow casting off, so the glow and blob meshes pass true on a normal car
// too.
Engine::MeshRenderer& AddMesh(SceneObject& parent, const char* name, Engine::MeshData data,
                              std::vector<std::shared_ptr<Material>> materials, bool ghost) {
    SceneObject& object = SceneObject::Create(name, &parent);
    object.AddComponent<Engine::MeshFilter>().SharedMesh =
        std::make_shared<Engine::Mesh>(std::move(data), name);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SharedMaterials = std::move(materials);
    if (ghost) renderer.ShadowCastingMode = Engine::MeshRenderer::ShadowCastingModes::Off;
    return renderer;
}

// Unlike Painter, this takes a colour that is already linear. Culling is off so that open shapes
// such as the flames show from both sides.
std::shared_ptr<Material> Glow(Color linear, Material::Modes mode = Material::Modes::Additive) {
    auto m = Material::Create(mode, linear, "Glow");
    m->Cull = Material::CullModes::Off;
    m->CastShadows = false;
    return m;
}

// Position and angles are local to the parent, the angles in degrees.
SceneObject& At(SceneObject& parent, const char* name, Vector3 position, Vector3 euler = {}) {
    SceneObject& o = SceneObject::Create(name, &parent);
    o.GetTransform().SetLocalPosition(position);
    o.GetTransform().SetLocalEulerAngles(euler);
    return o;
}

} // namespace

// The lookups must come before Build, which reads these pointers to decide what to wire. A null
// one means that part's wiring is skipped.
void CarBody::Awake() {
    Effects = GetComponent<VehicleEffects>();
    Visuals = GetComponent<VehicleVisuals>();
    Audio = GetComponent<VehicleAudio>();
    Telemetry = GetComponent<VehicleTelemetryDisplay>();
    Shadow = GetComponent<Tandor::ContactShadow>();
    Build();
}

// Runs once. The flag is set before the shape is checked, so a rejected shape is not tried again.
void CarBody::Build() {
    if (mBuilt) return;
    mBuilt = true;
    SceneObject& root = GetSceneObject();
    const Painter paint{Ghost, GhostOpacity};
    const CarShape& s = Shape;
    // The body is stretched between neighbouring stations, and the code below reads the first and
    // last one. On this return Chassis stays null and no part has been wired.
    if (s.Stations.size() < 2) {
        Engine::Log::Error("CarBody '" + root.Name + "': the shape needs at least two stations");
        return;
    }

    // Everything that rocks with the chassis hangs under one object.
    SceneObject& chassis = SceneObject::Create("Chassis", &root);
    Chassis = &chassis;
    // The order of this list must follow the builder's submesh indices, BodyPaint, BodyStripe,
    // BodyTrim and BodyGlass; swapping two entries would swap their colours on the car.
    auto& bodyRenderer =
        AddMesh(chassis, "Body", CarMeshBuilder::Body(s),
                {paint.Surface(Paint, 0.55f, "Paint"), paint.Surface(Stripe, 0.55f, "Stripe"),
                 paint.Surface(Trim, 0.2f, "Trim"), paint.Surface(Glass, 0.92f, "Glass")},
                Ghost);
    // The animator sits on the Body object rather than on Chassis, whose transform is given to the
    // effects below for the roll. Telemetry needs both the animator and the clip, so without a
    // clip neither is set.
    if (Telemetry && SquatClip) {
        auto& animator = bodyRenderer.GetSceneObject().AddComponent<Engine::Animator>();
        animator.Clips = {SquatClip};
        Telemetry->AcceleratorAnimator = {&animator};
        Telemetry->AcceleratorAnim = SquatClip;
    }
    auto& tail = AddMesh(chassis, "TailLights", CarMeshBuilder::TailLights(s),
                         {paint.Lamp(TailLamp, "TailLamp")}, Ghost);
    auto& head = AddMesh(chassis, "HeadLights", CarMeshBuilder::HeadLights(s),
                         {paint.Lamp(HeadLamp, "HeadLamp")}, Ghost);
    auto& tips = AddMesh(chassis, "ExhaustTips", CarMeshBuilder::ExhaustTips(s),
                         {paint.DimLamp(Color(0.55f, 0.58f, 0.65f, 1), "ExhaustTip")}, Ghost);

    // These are linear colours with a brightness factor, so they may exceed 1: a tail lamp red of
    // 1.0 becomes 2.2. The exhaust colour is written as linear and is not converted.
    const Color tailGlow = Engine::ColorSpace::SrgbToLinear(TailLamp) * 2.2f;
    const Color headGlow = Engine::ColorSpace::SrgbToLinear(HeadLamp) * 1.6f;
    const Color exhaustGlow = Color(1.0f, 0.45f, 0.12f, 1) * 1.8f;

    // A soft halo behind the tail lamps while braking, and the flames while boosting.
    SceneObject* brakeHalo = nullptr;
    // Both pointers stay null for a ghost, which is why they are tested before they reach the
    // effects.
    SceneObject* flames = nullptr;
    if (!Ghost) {
        Engine::MeshData halo = CarMeshBuilder::TailLights(s);
        // Grows the lamp shapes into a halo: 5 percent wider, 1.6 times as tall measured from the
        // belt line, and 0.01 further back than the lamps. A point 0.1 above the belt ends up 0.16
        // above it.
        for (Vector3& p : halo.Positions)
            p = Vector3(p.x * 1.05f, (p.y - s.Belt) * 1.6f + s.Belt, p.z - 0.01f);
        // The builder worked out the bounds for the lamps' own positions, which have just been
        // moved.
        halo.RecalculateBounds();
        auto& haloRenderer = AddMesh(chassis, "BrakeHalo", std::move(halo), {Glow(tailGlow * 0.18f)}, true);
        brakeHalo = &haloRenderer.GetSceneObject();
        // The halo starts hidden; its object goes to the effects below as the brake light effect.
        haloRenderer.SetLodHidden(true);
        auto& flameRenderer =
            AddMesh(chassis, "BoostFlames", CarMeshBuilder::ExhaustFlames(s), {Glow(Color::White())}, true);
        flames = &flameRenderer.GetSceneObject();
        flameRenderer.SetLodHidden(true);
    }

    // Wheels: two meshes per wheel, sharp and blurred, under a root the wheel places each step.
    const Engine::MeshData sharp = CarMeshBuilder::Wheel(s, false);
    // Both wheel meshes are built once. AddMesh takes its data by value, so each of the four
    // wheels gets its own copy.
    const Engine::MeshData blurred = CarMeshBuilder::Wheel(s, true);
    const auto tyre = paint.Surface(Tyre, 0.1f, "Tyre");
    const auto rim = paint.Surface(Rim, 0.7f, "Rim");
    // A spinning rim mixes spokes and dark gaps, so its colour moves 30 percent towards the tyre:
    // red 0.79 against 0.09 gives 0.58.
    const auto rimBlur = paint.Surface(Color::Lerp(Rim, Tyre, 0.3f), 0.4f, "RimBlur");
    // X is just the side, -1 for left and 1 for right, and is scaled by the track half width
    // below. The order here becomes the order of WheelGroups.
    const struct {
        const char* Name;
        float X, Z;
    } wheels[4] = {{"WheelFL", -1, s.AxleFront},
                   {"WheelFR", 1, s.AxleFront},
                   {"WheelRL", -1, s.AxleRear},
                   {"WheelRR", 1, s.AxleRear}};
    if (Visuals) Visuals->WheelGroups.clear();
    for (const auto& w : wheels) {
        SceneObject& wheelRoot = At(root, w.Name, Vector3(w.X * s.TrackHalfWidth, s.WheelCenterHeight, w.Z));
        auto& still = AddMesh(wheelRoot, "Static", sharp, {tyre, rim}, Ghost);
        auto& moving = AddMesh(wheelRoot, "Moving", blurred, {tyre, rimBlur}, Ghost);
        // Both versions of the wheel sit in the same place, so the blurred one starts hidden.
        moving.SetLodHidden(true);
        if (Visuals) {
            VehicleVisuals::WheelsGroupRef group;
            group.WheelRoot = &wheelRoot;
            group.WheelsStatic.push_back(&still.GetSceneObject());
            group.WheelsMoving.push_back(&moving.GetSceneObject());
            Visuals->WheelGroups.push_back(std::move(group));
        }
    }

    // Each entry ties a role to the renderer whose emission was set to black above and to the
    // linear colour it glows in.
    if (Visuals) {
        Visuals->Meshes.clear();
        Visuals->Meshes.push_back({VehicleVisuals::MeshRoles::BrakeLights, {&tail}, tailGlow});
        Visuals->Meshes.push_back({VehicleVisuals::MeshRoles::DrivingLights, {&head}, headGlow});
        Visuals->Meshes.push_back({VehicleVisuals::MeshRoles::ExhaustGlow, {&tips}, exhaustGlow});
    }

    if (Effects) {
        VehicleEffects& fx = *Effects;
        fx.ChassisRoll.ChassisTransform = &chassis.GetTransform();
        if (brakeHalo) fx.BrakeLightEffects = {brakeHalo};
        if (flames) fx.NitroEffects = {flames};
        // Smoke at the driven (rear) wheels, where the tyres spin and slide.
        auto smokeAt = [&](const char* name, Vector3 where, const Engine::Handle<ParticleLook>& look) {
            // An unset look gives an empty handle and creates no object.
            const ParticleLook* l = look.TryGet();
            if (!l) return Engine::Handle<Engine::ParticleSystem>();
            // The half turn about y points the object's z axis towards the rear of the car.
            SceneObject& o = At(root, name, where, Vector3(-10, 180, 0));
            auto& system = o.AddComponent<Engine::ParticleSystem>();
            l->Apply(system);
            return Engine::Handle<Engine::ParticleSystem>(&system);
        };
        // Index 1 is the rear axle. Entry 0 exists but gets no smoke here.
        fx.Axles.resize(2);
        const float ground = 0.1f;
        fx.Axles[1].LeftSmokeEffect.SmokeParticleSystem =
            smokeAt("SmokeRL", Vector3(-s.TrackHalfWidth, ground, s.AxleRear), WheelSmoke);
        fx.Axles[1].RightSmokeEffect.SmokeParticleSystem =
            smokeAt("SmokeRR", Vector3(s.TrackHalfWidth, ground, s.AxleRear), WheelSmoke);
        // Sits just behind the tail: a first station at -2.25 puts it at z -2.45.
        fx.WashSmokeEffect.SmokeParticleSystem =
            smokeAt("WashSmoke", Vector3(0, 0.25f, s.Stations.front().Z - 0.2f), WashSmoke);

        // Impact and grinding templates: inactive, copied where and when the car hits.
        auto effectAt = [&](const char* name, Vector3 where, Vector3 euler,
                            const std::vector<Engine::Handle<ParticleLook>>& looks) {
            SceneObject& o = At(root, name, where, euler);
            o.AddComponent<EffectTemplate>().Looks = looks;
            // Switched off at once, so the template itself does not play at its place on the car.
            o.SetActive(false);
            return Engine::Handle<SceneObject>(&o);
        };
        // With the last station at 2.28 the nose effects sit at z 2.08. The side distance is the
        // half width of the rearmost station, and the front corners use 80 percent of it. Left and
        // right effects mirror both x and the turn about y.
        const float nose = s.Stations.back().Z - 0.2f, side = s.Stations.front().HalfWidth;
        fx.CollisonBottomOut =
            effectAt("ImpactBottom", Vector3(0, 0.15f, 0), Vector3(-20, 180, 0), ImpactSparks);
        fx.CollisonFrontLeft = effectAt("ImpactFrontLeft", Vector3(-side * 0.8f, 0.5f, nose),
                                        Vector3(-15, -120, 0), ImpactSparks);
        fx.CollisonFrontRight = effectAt("ImpactFrontRight", Vector3(side * 0.8f, 0.5f, nose),
                                         Vector3(-15, 120, 0), ImpactSparks);
        fx.CollisonLeft =
            effectAt("ImpactLeft", Vector3(-side, 0.45f, -0.3f), Vector3(-15, -140, 0), ImpactSparks);
        fx.CollisonRight =
            effectAt("ImpactRight", Vector3(side, 0.45f, -0.3f), Vector3(-15, 140, 0), ImpactSparks);
        fx.GrindLeft = effectAt("GrindLeft", Vector3(-side, 0.4f, 0.3f), Vector3(-10, -160, 0), GrindSparks);
        fx.GrindRight = effectAt("GrindRight", Vector3(side, 0.4f, 0.3f), Vector3(-10, 160, 0), GrindSparks);

        // The car's own lamp for tunnels, which the track lighting switches.
        SceneObject& rig = At(root, "TunnelLights", Vector3(0, 2.2f, 1.2f));
        auto& lamp = rig.AddComponent<Engine::Light>();
        lamp.Type = Engine::Light::Types::Point;
        lamp.Tint = Color(1.0f, 0.93f, 0.8f, 1);
        lamp.Intensity = 1.4f;
        lamp.Range = 7;
        // The lamp stays dark until its rig is made active.
        rig.SetActive(false);
        fx.TunnelLightRig = &rig;
    }

    // A ghost casts no shadow, so it gets no blob either and the component's two references are
    // left as they were.
    if (Shadow && !Ghost) {
        // Lifted slightly above the car's origin so that the blob does not lie in the same plane
        // as a road at that height.
        SceneObject& blob = At(root, "ShadowBlob", Vector3(0, 0.03f, 0));
        auto material = Material::Create(Material::Modes::Unlit, Color::White(), "ContactShadow");
        material->RenderQueue = 2900; // under the skid marks and smoke, over the road
        material->CastShadows = false;
        // The blob is centred on the car and reaches past the body so its soft edge shows: a last
        // station at 2.28 gives a half length of about 2.55.
        AddMesh(blob, "Blob",
                CarMeshBuilder::ShadowBlob(s.Stations.front().HalfWidth * 1.25f, s.Stations.back().Z * 1.12f),
                {material}, true)
            .ShadowCastingMode = Engine::MeshRenderer::ShadowCastingModes::Off;
        // The ray's origin is half a unit up, so that it starts above the ground and not in it.
        Shadow->Shadow = &blob;
        Shadow->RaycastOrigin = &At(root, "ShadowRay", Vector3(0, 0.5f, 0)).GetTransform();
    }
}

} // namespace Tandor
