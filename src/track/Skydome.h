/// Keeps far scenery (the ring of hills round a track) centred on the camera, so that it stays at
/// the horizon however far the car drives.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"

namespace Tandor {

class Skydome : public Engine::Component {
public:
    /// Moves to the main camera's position, turning nothing; without a main camera it stays.
    void LateUpdate() override;

    static void Describe(Engine::FieldTable<Skydome>&) {}
};

/// Marks a reflection probe for the lighting tools' preview; nothing reads it in a race.
class ReflectionProbeVisualizer : public Engine::Component {
public:
    bool Enabled = true;

    static void Describe(Engine::FieldTable<ReflectionProbeVisualizer>& fields) {
        fields.Add("Enabled", &ReflectionProbeVisualizer::Enabled);
    }
};

} // namespace Tandor
