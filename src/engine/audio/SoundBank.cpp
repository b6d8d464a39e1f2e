#include "engine/audio/SoundBank.h"

#include "engine/audio/YamlReading.h"

namespace Engine {

using namespace AudioYaml;

namespace {

ParameterCurve ReadCurve(const Source& src, const YAML::Node& node) {
    ParameterCurve curve;
    if (!node.IsSequence()) Fail(src, node, "a curve is a list of [value, factor] pairs");
    for (const YAML::Node& point : node) {
        if (!point.IsSequence() || point.size() != 2) Fail(src, point, "a curve point is [value, factor]");
        ParameterCurve::Point p{Read<float>(src, point[0]), Read<float>(src, point[1])};
        if (!curve.Points.empty() && p.Value < curve.Points.back().Value)
            Fail(src, point, "curve points must rise in value");
        curve.Points.push_back(p);
    }
    return curve;
}

std::vector<SoundModulation> ReadModulations(const Source& src, const YAML::Node& node) {
    std::vector<SoundModulation> list;
    if (!node.IsSequence()) Fail(src, node, "expected a list of modulations");
    for (const YAML::Node& item : node) {
        Fields fields(src, item, {"Parameter", "Curve"});
        SoundModulation m;
        m.Parameter = fields.Required<std::string>("Parameter");
        m.Curve = ReadCurve(src, fields.Node("Curve"));
        list.push_back(std::move(m));
    }
    return list;
}

SoundDefinition ReadSound(const Source& src, const YAML::Node& node) {
    Fields fields(
        src, node,
        {"Name", "File", "Loop", "Spatial", "Gain", "Pitch", "ReferenceDistance", "PitchBy", "GainBy"});
    SoundDefinition sound;
    sound.Name = fields.Required<std::string>("Name");
    sound.File = fields.Optional<std::string>("File", sound.Name + ".wav");
    sound.Loop = fields.Optional("Loop", sound.Loop);
    sound.Spatial = fields.Optional("Spatial", sound.Spatial);
    sound.Gain = fields.Optional("Gain", sound.Gain);
    sound.Pitch = fields.Optional("Pitch", sound.Pitch);
    sound.ReferenceDistance = fields.Optional("ReferenceDistance", sound.ReferenceDistance);
    if (sound.Pitch <= 0) Fail(src, node, "Pitch must be above 0");
    if (sound.Gain < 0) Fail(src, node, "Gain must not be negative");
    if (fields.Has("PitchBy")) sound.PitchBy = ReadModulations(src, fields.Node("PitchBy"));
    if (fields.Has("GainBy")) sound.GainBy = ReadModulations(src, fields.Node("GainBy"));
    return sound;
}

SoundAction ReadAction(const Source& src, const YAML::Node& node) {
    Fields fields(src, node, {"Play", "Stop", "StopAll", "Set", "Value"});
    SoundAction action;
    if (fields.Has("Play")) {
        action.Kind = SoundAction::Kinds::Play;
        action.Sound = fields.Required<std::string>("Play");
    } else if (fields.Has("Stop")) {
        action.Kind = SoundAction::Kinds::Stop;
        action.Sound = fields.Required<std::string>("Stop");
    } else if (fields.Has("StopAll")) {
        action.Kind = SoundAction::Kinds::StopAll;
    } else if (fields.Has("Set")) {
        action.Kind = SoundAction::Kinds::SetParameter;
        action.Parameter = fields.Required<std::string>("Set");
        action.Value = fields.Required<float>("Value");
    } else {
        Fail(src, node, "an action is one of Play, Stop, StopAll or Set");
    }
    return action;
}

} // namespace

const SoundDefinition* SoundBank::FindSound(std::string_view name) const {
    for (const SoundDefinition& sound : Sounds)
        if (sound.Name == name) return &sound;
    return nullptr;
}

SoundBank SoundBank::Load(const std::filesystem::path& path) {
    Source src{path.string()};
    const YAML::Node root = LoadFile(path);
    Fields fields(src, root, {"Parameters", "Sounds", "Events"});
    SoundBank bank;
    bank.Name = path.stem().string();

    if (fields.Has("Parameters"))
        for (const YAML::Node& item : fields.Node("Parameters")) {
            Fields p(src, item, {"Name", "Min", "Max", "Default"});
            SoundParameterDefinition parameter;
            parameter.Name = p.Required<std::string>("Name");
            parameter.Min = p.Optional("Min", parameter.Min);
            parameter.Max = p.Optional("Max", parameter.Max);
            parameter.Default = p.Optional("Default", parameter.Min);
            if (parameter.Max < parameter.Min) Fail(src, item, "Max is below Min");
            bank.Parameters.push_back(std::move(parameter));
        }

    if (fields.Has("Sounds"))
        for (const YAML::Node& item : fields.Node("Sounds")) {
            SoundDefinition sound = ReadSound(src, item);
            if (bank.FindSound(sound.Name)) Fail(src, item, "sound '" + sound.Name + "' is defined twice");
            bank.Sounds.push_back(std::move(sound));
        }

    if (fields.Has("Events")) {
        const YAML::Node events = fields.Node("Events");
        if (!events.IsMap()) Fail(src, events, "Events maps event names to lists of actions");
        for (const auto& entry : events) {
            SoundEventDefinition event;
            event.Name = entry.first.as<std::string>();
            const YAML::Node actions = entry.second;
            if (!actions.IsSequence())
                Fail(src, actions, "event '" + event.Name + "' needs a list of actions");
            for (const YAML::Node& action : actions) {
                SoundAction a = ReadAction(src, action);
                if (!a.Sound.empty() && !bank.FindSound(a.Sound))
                    Fail(src, action, "event '" + event.Name + "' names unknown sound '" + a.Sound + "'");
                event.Actions.push_back(std::move(a));
            }
            bank.Events.push_back(std::move(event));
        }
    }
    return bank;
}

} // namespace Engine
