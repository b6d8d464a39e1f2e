/// Steps particle systems by hand, with their child systems, every frame, late in every frame or
/// on every fixed step, for systems set not to simulate by themselves.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace Vantle {

class ParticleUpdate : public Engine::Component {
public:
    enum class UpdateModes { EveryFrame = 0, LateInFrame = 1, EveryFixedStep = 2 };

    std::vector<Engine::Handle<Engine::ParticleSystem>> ParticleSystems; ///< Stepped in this order.
    UpdateModes UpdateMode = UpdateModes::EveryFrame;

    static void Describe(Engine::FieldTable<ParticleUpdate>& fields);

protected:
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    /// Moves every system on by `seconds` without restarting it and without fixed sub-steps.
    void StepAll(float seconds);
};

void DescribeEnum(Engine::EnumTable<ParticleUpdate::UpdateModes>& values);

} // namespace Vantle
