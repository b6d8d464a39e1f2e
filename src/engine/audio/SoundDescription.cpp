#include "engine/audio/SoundDescription.h"

#include "engine/audio/YamlReading.h"

namespace Engine {

using namespace AudioYaml;

namespace {

SoundDescription::Kinds ReadKind(const Source& src, const YAML::Node& node) {
    static const std::pair<const char*, SoundDescription::Kinds> names[] = {
        {"Tone", SoundDescription::Kinds::Tone},     {"Engine", SoundDescription::Kinds::Engine},
        {"Noise", SoundDescription::Kinds::Noise},   {"Squeal", SoundDescription::Kinds::Squeal},
        {"Whoosh", SoundDescription::Kinds::Whoosh}, {"Thump", SoundDescription::Kinds::Thump},
        {"Click", SoundDescription::Kinds::Click},   {"Chime", SoundDescription::Kinds::Chime},
    };
    const std::string text = Read<std::string>(src, node);
    for (auto [name, kind] : names)
        if (text == name) return kind;
    Fail(src, node, "unknown sound kind '" + text + "'");
}

std::vector<float> ReadFloats(const Source& src, const YAML::Node& node) {
    if (!node.IsSequence()) Fail(src, node, "expected a list of numbers");
    std::vector<float> list;
    for (const YAML::Node& item : node)
        list.push_back(Read<float>(src, item));
    return list;
}

} // namespace

std::vector<SoundDescription> SoundDescription::LoadList(const std::filesystem::path& path, int* sampleRate) {
    Source src{path.string()};
    const YAML::Node root = LoadFile(path);
    Fields top(src, root, {"SampleRate", "Sounds"});
    const int rate = top.Optional("SampleRate", 48000);
    if (rate < 8000 || rate > 192000) Fail(src, top.Node("SampleRate"), "SampleRate must be 8000 … 192000");
    if (sampleRate) *sampleRate = rate;

    std::vector<SoundDescription> list;
    const YAML::Node sounds = top.Node("Sounds");
    if (!sounds || !sounds.IsSequence()) Fail(src, root, "Sounds must be a list");
    for (const YAML::Node& item : sounds) {
        Fields f(src, item,
                 {"Name", "Kind", "Duration", "Frequency", "Harmonics", "Notes", "Cutoff", "Roughness",
                  "Gain", "Loop", "Seed"});
        SoundDescription d;
        d.Name = f.Required<std::string>("Name");
        if (d.Name.empty() || d.Name.find_first_of("/\\.") != std::string::npos)
            Fail(src, item, "a sound name is a plain file name without extension");
        d.Kind = ReadKind(src, f.Node("Kind"));
        d.Duration = f.Optional("Duration", d.Duration);
        d.Frequency = f.Optional("Frequency", d.Frequency);
        if (f.Has("Harmonics")) d.Harmonics = ReadFloats(src, f.Node("Harmonics"));
        if (f.Has("Notes")) d.Notes = ReadFloats(src, f.Node("Notes"));
        d.Cutoff = f.Optional("Cutoff", d.Cutoff);
        d.Roughness = f.Optional("Roughness", d.Roughness);
        d.Gain = f.Optional("Gain", d.Gain);
        d.Loop = f.Optional("Loop", d.Loop);
        d.Seed = f.Optional("Seed", d.Seed);
        if (!(d.Duration > 0 && d.Duration <= 30))
            Fail(src, item, "Duration must be above 0 and at most 30 s");
        if (!(d.Frequency > 0) || d.Frequency >= rate / 2.0f)
            Fail(src, item, "Frequency must lie below half the sample rate");
        if (!(d.Gain >= 0 && d.Gain <= 1)) Fail(src, item, "Gain must be 0 … 1");
        if (d.Kind == Kinds::Chime && d.Notes.empty()) Fail(src, item, "a Chime needs Notes");
        for (const SoundDescription& other : list)
            if (other.Name == d.Name) Fail(src, item, "sound '" + d.Name + "' is described twice");
        list.push_back(std::move(d));
    }
    return list;
}

} // namespace Engine
