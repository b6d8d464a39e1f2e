/*
 * Lists the recipe's kinds and fields by name for the engine's tables, and checks its values.
 * Problems adds a message for each rule that fails and carries on, so one call shows them
 * together; an empty list means that these checks passed.
 */
#include "engine/audio/SoundDescription.h"

#include <fmt/format.h>

namespace Engine {

void DescribeEnum(EnumTable<SoundDescription::Kinds>& values) {
    using K = SoundDescription::Kinds;
    const std::pair<const char*, K> names[] = {
        {"Tone", K::Tone},     {"Engine", K::Engine}, {"Noise", K::Noise}, {"Squeal", K::Squeal},
        {"Whoosh", K::Whoosh}, {"Thump", K::Thump},   {"Click", K::Click}, {"Chime", K::Chime},
    };
    // A kind added to the enum needs a row above, or it gets no name here.
    for (auto [name, kind] : names)
        values.Add(name, kind);
}

void SoundDescription::Describe(FieldTable<SoundDescription>& fields) {
    fields.Base<Asset>();
    fields.Add("Kind", &SoundDescription::Kind);
    fields.Add("Duration", &SoundDescription::Duration);
    fields.Add("Frequency", &SoundDescription::Frequency);
    fields.Add("Harmonics", &SoundDescription::Harmonics);
    fields.Add("Notes", &SoundDescription::Notes);
    fields.Add("Cutoff", &SoundDescription::Cutoff);
    fields.Add("Roughness", &SoundDescription::Roughness);
    fields.Add("Gain", &SoundDescription::Gain);
    fields.Add("Loop", &SoundDescription::Loop);
    fields.Add("Seed", &SoundDescription::Seed);
    fields.Add("SampleRate", &SoundDescription::SampleRate);
}

std::vector<std::string> SoundDescription::Problems() const {
    std::vector<std::string> problems;
    auto problem = [&](const char* what) { problems.push_back(fmt::format("sound {}: {}", Name, what)); };
    if (SampleRate < 8000 || SampleRate > 192000) problem("SampleRate must be 8000 … 192000");
    // Written as a negated range so that NaN, which fails these comparisons, is reported too.
    if (!(Duration > 0 && Duration <= 30)) problem("Duration must be above 0 and at most 30 s");
    // At 48000 samples per second the pitch must be above 0 and below 24000 Hz.
    if (!(Frequency > 0 && Frequency < SampleRate / 2.0f))
        problem("Frequency must lie below half the sample rate");
    if (!(Gain >= 0 && Gain <= 1)) problem("Gain must be 0 … 1");
    if (Kind == Kinds::Chime && Notes.empty()) problem("a Chime needs Notes");
    return problems;
}

} // namespace Engine
