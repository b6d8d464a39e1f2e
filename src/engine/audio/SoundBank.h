/// A named set of sounds and the events that play them: a content asset, loaded by the audio system by name.
#pragma once

#include "engine/audio/ParameterCurve.h"
#include "engine/core/OrderedMap.h"
#include "engine/scene/Asset.h"

#include <string>
#include <vector>

namespace Engine {

/// A parameter that scales a voice's pitch or gain while it plays.
struct SoundModulation {
    std::string Parameter;
    std::vector<ParameterCurve::Point> Curve; ///< Written [[value, factor], …], rising in value.

    float Evaluate(float value) const { return ParameterCurve::Evaluate(Curve, value); }

    static void Describe(FieldTable<SoundModulation>& fields);
};

/// One sound of a bank and how it plays.
struct SoundDefinition {
    std::string Name;
    std::string Clip; ///< The baked clip it plays (a sound description's name); empty: Name.
    bool Loop = false;
    bool Spatial = false;                 ///< Placed at its emitter; otherwise heard at the listener.
    float Gain = 1;                       ///< 0 … 1 before modulation.
    float Pitch = 1;                      ///< Playback-rate factor before modulation; above 0.
    float ReferenceDistance = 5;          ///< Metres within which a spatial sound is at full gain.
    std::vector<SoundModulation> PitchBy; ///< Factors multiply.
    std::vector<SoundModulation> GainBy;  ///< Factors multiply.

    const std::string& ClipName() const { return Clip.empty() ? Name : Clip; }

    static void Describe(FieldTable<SoundDefinition>& fields);
};

/// One thing an event does on the emitter it is posted on; set exactly one of its fields (Value goes
/// with Set).
struct SoundAction {
    std::string Play;     ///< Starts this sound; a loop already sounding on the emitter keeps going.
    std::string Stop;     ///< Stops this sound on the emitter.
    bool StopAll = false; ///< Stops everything on the emitter.
    std::string Set;      ///< Sets this parameter on the emitter to Value.
    float Value = 0;

    static void Describe(FieldTable<SoundAction>& fields);
};

/// A parameter's range and the value it has until something sets it.
struct SoundParameterDefinition {
    std::string Name;
    float Min = 0, Max = 100, Default = 0;

    static void Describe(FieldTable<SoundParameterDefinition>& fields);
};

class SoundBank : public Asset {
public:
    std::vector<SoundParameterDefinition> Parameters;
    std::vector<SoundDefinition> Sounds;
    OrderedMap<std::string, std::vector<SoundAction>> Events; ///< Event name to its actions, run in order.

    const SoundDefinition* FindSound(std::string_view name) const;
    /// What is wrong beyond the fields' own types: bad values, twice-defined sounds, actions naming
    /// unknown sounds. One line per problem, starting with the bank's name.
    std::vector<std::string> Problems() const;

    static void Describe(FieldTable<SoundBank>& fields);
};

} // namespace Engine
