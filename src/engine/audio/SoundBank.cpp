/*
 * Describes a bank's fields to content and checks the loaded values. The Describe functions tie
 * content names to members, nesting from the bank down to sounds, modulations and actions.
 * Problems then tests what the field types can't express, using FindSound both to spot duplicates
 * and to resolve the sounds that events name. It only reports and changes nothing in the bank.
 */
#include "engine/audio/SoundBank.h"

#include <fmt/format.h>

#include <cmath>

namespace Engine {

void SoundModulation::Describe(FieldTable<SoundModulation>& fields) {
    fields.Add("Parameter", &SoundModulation::Parameter);
    fields.Add("Curve", &SoundModulation::Curve);
}

void SoundDefinition::Describe(FieldTable<SoundDefinition>& fields) {
    // Required because events find a sound by it and ClipName falls back on it when Clip is empty.
    fields.Add("Name", &SoundDefinition::Name, FieldFlags::Required);
    fields.Add("Clip", &SoundDefinition::Clip);
    fields.Add("Loop", &SoundDefinition::Loop);
    fields.Add("Spatial", &SoundDefinition::Spatial);
    fields.Add("Gain", &SoundDefinition::Gain);
    fields.Add("Pitch", &SoundDefinition::Pitch);
    fields.Add("ReferenceDistance", &SoundDefinition::ReferenceDistance);
    fields.Add("PitchBy", &SoundDefinition::PitchBy);
    fields.Add("GainBy", &SoundDefinition::GainBy);
}

void SoundAction::Describe(FieldTable<SoundAction>& fields) {
    fields.Add("Play", &SoundAction::Play);
    fields.Add("Stop", &SoundAction::Stop);
    fields.Add("StopAll", &SoundAction::StopAll);
    fields.Add("Set", &SoundAction::Set);
    fields.Add("Value", &SoundAction::Value);
}

void SoundParameterDefinition::Describe(FieldTable<SoundParameterDefinition>& fields) {
    fields.Add("Name", &SoundParameterDefinition::Name, FieldFlags::Required);
    fields.Add("Min", &SoundParameterDefinition::Min);
    fields.Add("Max", &SoundParameterDefinition::Max);
    fields.Add("Default", &SoundParameterDefinition::Default);
}

void SoundBank::Describe(FieldTable<SoundBank>& fields) {
    fields.Base<Asset>();
    fields.Add("Parameters", &SoundBank::Parameters);
    fields.Add("Sounds", &SoundBank::Sounds);
    fields.Add("Events", &SoundBank::Events);
}

// Linear search in which the first match wins; null when no sound has the name. The result points
// into Sounds, so changing that vector can invalidate it.
const SoundDefinition* SoundBank::FindSound(std::string_view name) const {
    for (const SoundDefinition& sound : Sounds)
        if (sound.Name == name) return &sound;
    return nullptr;
}

std::vector<std::string> SoundBank::Problems() const {
    std::vector<std::string> problems;
    auto problem = [&](const std::string& what) {
        problems.push_back(fmt::format("bank {}: {}", Name, what));
    };
    // The conditions are negated comparisons so that NaN, which fails them all, is reported here
    // and for Pitch and Gain below.
    for (const SoundParameterDefinition& p : Parameters)
        if (!(p.Min <= p.Max) || !(p.Default >= p.Min && p.Default <= p.Max))
            problem(fmt::format("parameter {} needs Min ≤ Default ≤ Max", p.Name));
    for (size_t i = 0; i < Sounds.size(); ++i) {
        const SoundDefinition& s = Sounds[i];
        // FindSound returns the first sound of that name, so each later duplicate fails this
        // address test and is reported.
        if (FindSound(s.Name) != &s) problem(fmt::format("sound {} is defined twice", s.Name));
        if (!(s.Pitch > 0)) problem(fmt::format("sound {}: Pitch must be above 0", s.Name));
        if (!(s.Gain >= 0)) problem(fmt::format("sound {}: Gain must not be negative", s.Name));
        for (const auto* list : {&s.PitchBy, &s.GainBy})
            for (const SoundModulation& m : *list) {
                if (m.Parameter.empty()) problem(fmt::format("sound {}: a curve names no parameter", s.Name));
                // Starts at 1 to compare neighbours, so a curve of one point or none passes. Equal
                // values pass too; only a fall is reported.
                for (size_t k = 1; k < m.Curve.size(); ++k)
                    if (m.Curve[k].Value < m.Curve[k - 1].Value)
                        problem(fmt::format("sound {}: the {} curve's points must rise in value", s.Name,
                                            m.Parameter));
            }
    }
    for (const auto& [event, actions] : Events)
        for (const SoundAction& a : actions) {
            // Each test adds 0 or 1: Play together with StopAll gives 2 and an empty action gives
            // 0, and both are reported.
            const int set = !a.Play.empty() + !a.Stop.empty() + a.StopAll + !a.Set.empty();
            if (set != 1)
                problem(fmt::format("event {}: an action is one of Play, Stop, StopAll or Set", event));
            // Names are looked up in this bank alone, so an event can't play or stop another
            // bank's sound without being reported.
            for (const std::string* sound : {&a.Play, &a.Stop})
                if (!sound->empty() && !FindSound(*sound))
                    problem(fmt::format("event {} names unknown sound {}", event, *sound));
        }
    return problems;
}

} // namespace Engine
