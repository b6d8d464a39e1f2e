/// A named set of sounds and the events that play them, as described in a bank file.
#pragma once

#include "engine/audio/ParameterCurve.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

/// A parameter that scales a voice's pitch or gain while it plays.
struct SoundModulation {
    std::string Parameter;
    ParameterCurve Curve;
};

/// One sound file of a bank and how it plays.
struct SoundDefinition {
    std::string Name;
    std::string File; ///< WAV file, relative to the bank's sound folder.
    bool Loop = false;
    bool Spatial = false;                 ///< Placed at its emitter; otherwise heard at the listener.
    float Gain = 1;                       ///< 0 … 1 before modulation.
    float Pitch = 1;                      ///< Playback-rate factor before modulation; above 0.
    float ReferenceDistance = 5;          ///< Metres within which a spatial sound is at full gain.
    std::vector<SoundModulation> PitchBy; ///< Factors multiply.
    std::vector<SoundModulation> GainBy;  ///< Factors multiply.
};

/// One thing an event does on the emitter it is posted on.
struct SoundAction {
    enum class Kinds { Play, Stop, StopAll, SetParameter };
    Kinds Kind = Kinds::Play;
    std::string Sound;     ///< Sound to play or stop.
    std::string Parameter; ///< For SetParameter.
    float Value = 0;       ///< For SetParameter.
};

struct SoundEventDefinition {
    std::string Name;
    std::vector<SoundAction> Actions; ///< Run in order.
};

/// A parameter's range and the value it has until something sets it.
struct SoundParameterDefinition {
    std::string Name;
    float Min = 0, Max = 100, Default = 0;
};

struct SoundBank {
    std::string Name; ///< The bank file's name without its extension.
    std::vector<SoundDefinition> Sounds;
    std::vector<SoundEventDefinition> Events;
    std::vector<SoundParameterDefinition> Parameters;

    const SoundDefinition* FindSound(std::string_view name) const;

    /// Reads a bank file. Throws std::runtime_error naming the file and line on bad content.
    static SoundBank Load(const std::filesystem::path& path);
};

} // namespace Engine
