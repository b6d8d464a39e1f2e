/// What the text widgets need of the string table of the current language: its strings with the
/// unit tokens replaced, and how that language writes numbers and times.
#pragma once

#include <cstdint>
#include <string>

namespace Tandor {

/// Which unit tokens of the string table a text replaces.
enum class LocalisationRules : uint32_t { None = 0, Distance = 1, Speed = 2 };

constexpr LocalisationRules operator|(LocalisationRules a, LocalisationRules b) {
    return LocalisationRules(uint32_t(a) | uint32_t(b));
}
constexpr bool HasRule(LocalisationRules set, LocalisationRules rule) {
    return (uint32_t(set) & uint32_t(rule)) != 0;
}

/// The words and marks a language puts between the parts of a time.
struct LocalisationTimeFormat {
    std::string TimeSeperator = ":";
    std::string TimeMillisecondSeperator = ".";
    std::string D = "d", H = "h", M = "m", S = "s", MS = "ms";
    std::string Day = " day ", Days = " days ", Hour = " hour ", Hours = " hours ";
    std::string Minute = " minute ", Minutes = " minutes ", Second = " second ", Seconds = " seconds ";
    std::string Millisecond = " millisecond", Milliseconds = " milliseconds";
};

class ILocalisationTable {
public:
    virtual ~ILocalisationTable() = default;
    /// The text of an id with the distance token replaced first, then the speed token, as the
    /// rules ask; empty when the id is missing.
    virtual std::string GetLocalisedText(const std::string& stringId, LocalisationRules rules) const = 0;
    virtual std::string ThousandsSeperator() const = 0;
    virtual std::string DecimalSeperator() const = 0;
    virtual const LocalisationTimeFormat& TimeFormat() const = 0;
};

/// A component that takes its text from the string table when its view is localised.
class ILocalisationComponent {
public:
    virtual ~ILocalisationComponent() = default;
    virtual bool IsLocalised() const = 0;
    virtual void SetIsLocalised(bool localised) = 0;
    virtual void Localise(const ILocalisationTable& table) = 0;
};

} // namespace Tandor
