/*
 * Advances the listed particle systems from the engine's frame callbacks. Each callback compares
 * UpdateMode with its own mode before calling StepAll, so one mode never steps the systems from
 * two callbacks.
 */
#include "framework/ParticleUpdate.h"

#include "engine/scene/Time.h"

namespace Vantle {

void DescribeEnum(Engine::EnumTable<ParticleUpdate::UpdateModes>& values) {
    values.Add("EveryFrame", ParticleUpdate::UpdateModes::EveryFrame);
    values.Add("LateInFrame", ParticleUpdate::UpdateModes::LateInFrame);
    values.Add("EveryFixedStep", ParticleUpdate::UpdateModes::EveryFixedStep);
}

void ParticleUpdate::Describe(Engine::FieldTable<ParticleUpdate>& fields) {
    fields.Add("ParticleSystems", &ParticleUpdate::ParticleSystems);
    fields.Add("UpdateMode", &ParticleUpdate::UpdateMode);
}

void ParticleUpdate::Update() {
    if (UpdateMode == UpdateModes::EveryFrame) StepAll(Engine::Time::DeltaTime());
}

void ParticleUpdate::LateUpdate() {
    if (UpdateMode == UpdateModes::LateInFrame) StepAll(Engine::Time::DeltaTime());
}

// Uses the fixed step's length, not the frame's, because this can run several times or not at all
// in a frame.
void ParticleUpdate::FixedUpdate() {
    if (UpdateMode == UpdateModes::EveryFixedStep) StepAll(Engine::Time::FixedDeltaTime());
}

// A handle that yields no system is skipped and the rest still step. A system listed twice
// advances by twice the time.
void ParticleUpdate::StepAll(float seconds) {
    for (const auto& handle : ParticleSystems)
        if (Engine::ParticleSystem* system = handle.TryGet())
            system->Simulate(seconds, /*withChildren=*/true, /*restart=*/false, /*fixedTimeStep=*/false);
}

} // namespace Vantle
