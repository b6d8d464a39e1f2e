/// How one particle system of a car effect looks and moves, written in content: drift smoke,
/// sparks, dust. `Apply` gives an engine particle system these settings.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace Engine {
class ParticleSystem;
}

namespace Tandor {

class ParticleLook : public Engine::Asset {
public:
    enum class Blends { Transparent, Additive };

    Blends Blend = Blends::Transparent;
    Engine::Color StartColor = Engine::Color::White(); ///< sRGB, as written.
    Engine::Color EndColor = Engine::Color::White().WithAlpha(0);
    float LifetimeMin = 1, LifetimeMax = 1; ///< Seconds.
    float SpeedMin = 1, SpeedMax = 1;       ///< m/s.
    float SizeMin = 0.5f, SizeMax = 0.5f;   ///< m.
    float SizeEnd = 1;                      ///< Multiplier of the start size at the end of life.
    float Gravity = 0;                      ///< Times 9.81 m/s² downwards.
    float Rate = 10;                        ///< Particles per second.
    float Duration = 5;                     ///< Seconds of one cycle.
    bool Looping = true;
    int MaxParticles = 200;
    float ConeAngle = 25;  ///< Degrees around the object's forward.
    float Radius = 0.1f;   ///< m.
    Engine::Vector3 Force; ///< m/s², in the object's axes.
    bool LocalSpace = false;
    bool PlayOnAwake = true;

    void Apply(Engine::ParticleSystem& system) const;

    static void Describe(Engine::FieldTable<ParticleLook>& fields);
};

void DescribeEnum(Engine::EnumTable<ParticleLook::Blends>& values);

/// An inactive object that an effect copies on demand: each look becomes one particle system of
/// the copy, on a child object of its own.
class EffectTemplate : public Engine::Component {
public:
    std::vector<Engine::Handle<ParticleLook>> Looks;

    /// A live copy beside this template (same parent, same pose), activated, its systems playing.
    Engine::SceneObject& Spawn() const;
    /// Adds the looks' particle systems under `object`, one child each.
    static void Build(Engine::SceneObject& object, const std::vector<Engine::Handle<ParticleLook>>& looks);

    static void Describe(Engine::FieldTable<EffectTemplate>& fields) {
        fields.Add("Looks", &EffectTemplate::Looks);
    }
};

} // namespace Tandor
