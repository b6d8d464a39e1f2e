/*
 * Turns particle settings held as plain data into engine particle systems. The Describe functions
 * register the settings under names, and ParticleLook::Apply copies them into one system and gives
 * it a new material. EffectTemplate holds a list of looks: Spawn makes an empty object beside the
 * template, Build hangs one child with one system under it for each look, and the copy is
 * activated after that. Looks are read but not changed on this path, so several templates and
 * copies can share one.
 */
#include "race/vehicle/effects/ParticleLook.h"

#include "engine/render/ColorSpace.h"
#include "engine/render/Material.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Tandor {

// Each enumerator needs its own entry here, since the table pairs a text name with a value.
void DescribeEnum(Engine::EnumTable<ParticleLook::Blends>& values) {
    values.Add("Transparent", ParticleLook::Blends::Transparent);
    values.Add("Additive", ParticleLook::Blends::Additive);
}

void ParticleLook::Describe(Engine::FieldTable<ParticleLook>& fields) {
    fields.Add("Blend", &ParticleLook::Blend);
    fields.Add("StartColor", &ParticleLook::StartColor);
    fields.Add("EndColor", &ParticleLook::EndColor);
    fields.Add("LifetimeMin", &ParticleLook::LifetimeMin);
    fields.Add("LifetimeMax", &ParticleLook::LifetimeMax);
    fields.Add("SpeedMin", &ParticleLook::SpeedMin);
    fields.Add("SpeedMax", &ParticleLook::SpeedMax);
    fields.Add("SizeMin", &ParticleLook::SizeMin);
    fields.Add("SizeMax", &ParticleLook::SizeMax);
    fields.Add("SizeEnd", &ParticleLook::SizeEnd);
    fields.Add("Gravity", &ParticleLook::Gravity);
    fields.Add("Rate", &ParticleLook::Rate);
    fields.Add("Duration", &ParticleLook::Duration);
    fields.Add("Looping", &ParticleLook::Looping);
    fields.Add("MaxParticles", &ParticleLook::MaxParticles);
    fields.Add("ConeAngle", &ParticleLook::ConeAngle);
    fields.Add("Radius", &ParticleLook::Radius);
    fields.Add("Force", &ParticleLook::Force);
    fields.Add("LocalSpace", &ParticleLook::LocalSpace);
    fields.Add("PlayOnAwake", &ParticleLook::PlayOnAwake);
}

// Overwrites the listed settings of the given system and leaves the look itself unchanged. Later
// edits to the look do not reach a system that was already set up.
void ParticleLook::Apply(Engine::ParticleSystem& system) const {
    using Engine::ParticleSystem;
    system.Main.Duration = Duration;
    system.Main.Looping = Looping;
    system.Main.StartLifetimeMin = LifetimeMin;
    system.Main.StartLifetimeMax = LifetimeMax;
    system.Main.StartSpeedMin = SpeedMin;
    system.Main.StartSpeedMax = SpeedMax;
    system.Main.StartSizeMin = SizeMin;
    system.Main.StartSizeMax = SizeMax;
    system.Main.StartColor = Engine::ColorSpace::SrgbToLinear(StartColor);
    system.Main.GravityModifier = Gravity;
    system.Main.MaxParticles = MaxParticles;
    system.Main.PlayOnAwake = PlayOnAwake;
    system.Main.SimulationSpace =
        LocalSpace ? ParticleSystem::SimulationSpaces::Local : ParticleSystem::SimulationSpaces::World;
    system.Emission.RateOverTime = Rate;
    system.Shape.Shape = ParticleSystem::Shapes::Cone;
    system.Shape.Angle = ConeAngle;
    system.Shape.Radius = Radius;
    // Enabled even when Force is zero, because VehicleEffects::SetForce later writes X alone and
    // does not switch the module on.
    system.ForceOverLifetime.Enabled = true;
    system.ForceOverLifetime.X = Force.x;
    system.ForceOverLifetime.Y = Force.y;
    system.ForceOverLifetime.Z = Force.z;
    system.ColorOverLifetime.Enabled = true;
    // White multiplies by one, so a particle is born in exactly its start colour.
    system.ColorOverLifetime.Start = Engine::Color::White();
    const Engine::Color start = Engine::ColorSpace::SrgbToLinear(StartColor);
    const Engine::Color end = Engine::ColorSpace::SrgbToLinear(EndColor);
    // The colour over life multiplies the start colour: express the end as a share of the start.
    auto share = [](float e, float s) { return s > 0 ? e / s : 0.0f; };
    // A linear start red of 0.5 and end red of 0.25 give a share of 0.5, and 0.5 * 0.5 is 0.25
    // again. A start channel of zero cannot be scaled up, so its share is 0, which also avoids a
    // division by zero.
    system.ColorOverLifetime.End = Engine::Color(share(end.r, start.r), share(end.g, start.g),
                                                 share(end.b, start.b), share(end.a, start.a));
    system.SizeOverLifetime.Enabled = true;
    system.SizeOverLifetime.Start = 1;
    // A factor, not a length: a particle born at 0.5 m with SizeEnd 2 ends at 1 m.
    system.SizeOverLifetime.End = SizeEnd;
    // Smoke is unlit and alpha-blended: it takes the sun's colour from its own tint, and the
    // lit shader has no soft round sprites.
    auto material = Engine::Material::Create(Blend == Blends::Additive ? Engine::Material::Modes::Additive
                                                                       : Engine::Material::Modes::Unlit,
                                             Engine::Color::White(), Path.empty() ? Name : Path);
    material->RenderQueue = 3000;
    material->CastShadows = false;
    material->SetFloat("_SoftCircle", 1);
    material->Cull = Engine::Material::CullModes::Off;
    system.RenderMaterial = std::move(material);
}

// Unset handles are skipped, so three handles with one unset give two children, and a child's
// position need not match its look's index.
void EffectTemplate::Build(Engine::SceneObject& object,
                           const std::vector<Engine::Handle<ParticleLook>>& looks) {
    for (const auto& handle : looks) {
        const ParticleLook* look = handle.TryGet();
        if (!look) continue;
        Engine::SceneObject& child = Engine::SceneObject::Create(look->Name, &object);
        look->Apply(child.AddComponent<Engine::ParticleSystem>());
    }
}

// Every call makes a new object and keeps no record of it. A caller that wants to reuse copies
// must hold on to them, as VehicleEffects::Acquire does.
Engine::SceneObject& EffectTemplate::Spawn() const {
    const Engine::Transform& from = GetTransform();
    Engine::SceneObject* parent = GetSceneObject().Parent();
    Engine::SceneObject& copy = Engine::SceneObject::Create(GetSceneObject().Name + "(Clone)", parent);
    // The copy has the same parent as the template, so copying the local position and rotation is
    // enough to put it in the same place.
    copy.GetTransform().SetLocalPosition(from.LocalPosition());
    copy.GetTransform().SetLocalRotation(from.LocalRotation());
    Build(copy, Looks);
    // Comes last so that all children and their settings exist by the time the copy becomes
    // active.
    copy.SetActive(true);
    return copy;
}

} // namespace Tandor
