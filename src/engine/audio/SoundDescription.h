/// A short recipe for a sound that the bake synthesises into a WAV file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

struct SoundDescription {
    enum class Kinds {
        Tone,   ///< Steady harmonics of Frequency.
        Engine, ///< Harmonics of the firing frequency with a pulse at half of it: a running engine.
        Noise,  ///< Low-passed noise with slow gusts: wind.
        Squeal, ///< A high tone with vibrato and hiss: tyres at the limit.
        Whoosh, ///< Noise whose brightness swells, over a rising hum: boost.
        Thump,  ///< A low knock that drops in pitch and dies away: an impact.
        Click,  ///< A few milliseconds of tick.
        Chime,  ///< Notes struck one after another, each ringing out.
    };

    std::string Name; ///< Also the file name, with ".wav".
    Kinds Kind = Kinds::Tone;
    float Duration = 1;              ///< Seconds; for a loop, one pass.
    float Frequency = 440;           ///< Hz: the fundamental, or the squeal's pitch, or the thump's start.
    std::vector<float> Harmonics{1}; ///< Amplitude of each multiple of Frequency, the fundamental first.
    std::vector<float> Notes;        ///< Hz of each chime note, in order.
    float Cutoff = 1200;             ///< Hz: noise low-pass corner.
    float Roughness = 0;             ///< 0 … 1: depth of the engine's firing pulse.
    float Gain = 0.8f;               ///< Peak level, 0 … 1.
    bool Loop = false;               ///< The end joins the start without a click.
    unsigned Seed = 1;               ///< Noise seed; the same seed gives the same file.

    /// Reads the list of descriptions of a sounds file. Throws std::runtime_error with file and line.
    static std::vector<SoundDescription> LoadList(const std::filesystem::path& path,
                                                  int* sampleRate = nullptr);
};

} // namespace Engine
