/// A short recipe for a sound that the bake synthesises into a clip: a content asset.
#pragma once

#include "engine/scene/Asset.h"

#include <string>
#include <vector>

namespace Engine {

class SoundDescription : public Asset {
public:
    enum class Kinds {
        Tone,   ///< Steady harmonics of Frequency.
        Engine, ///< Harmonics of the firing frequency with a pulse at half of it: a running engine.
        Noise,  ///< Low-passed noise with slow gusts: wind.
        Squeal, ///< A high tone with vibrato and hiss: tyres at the limit.
        Whoosh, ///< Noise whose brightness swells, over a hum: boost.
        Thump,  ///< A low knock that drops in pitch and dies away: an impact.
        Click,  ///< A few milliseconds of tick.
        Chime,  ///< Notes struck one after another, each ringing out.
    };
    friend void DescribeEnum(EnumTable<Kinds>& values);

    Kinds Kind = Kinds::Tone;
    float Duration = 1;              ///< Seconds, above 0 and at most 30; for a loop, one pass.
    float Frequency = 440;           ///< Hz: the fundamental, the squeal's pitch or the thump's start.
    std::vector<float> Harmonics{1}; ///< Amplitude of each multiple of Frequency, the fundamental first.
    std::vector<float> Notes;        ///< Hz of each chime note, in order.
    float Cutoff = 1200;             ///< Hz: noise low-pass corner.
    float Roughness = 0;             ///< 0 … 1: depth of the engine's firing pulse.
    float Gain = 0.8f;               ///< Peak level, 0 … 1.
    bool Loop = false;               ///< The end joins the start without a click.
    unsigned Seed = 1;               ///< Noise seed; the same seed gives the same clip.
    int SampleRate = 48000;          ///< Samples per second, 8000 … 192000.

    /// Values outside their ranges, one line each, starting with the description's name.
    std::vector<std::string> Problems() const;

    static void Describe(FieldTable<SoundDescription>& fields);
};

} // namespace Engine
