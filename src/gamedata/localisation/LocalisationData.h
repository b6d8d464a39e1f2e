/// The string table of the current language, with that language's number and time formats and the
/// token rules that adapt a text to the unit system and to a track's name. The table is loaded
/// from the strings files of the language; title data may add and override strings.
#pragma once

#include "engine/core/OrderedMap.h"
#include "framework/content/ContentNeeds.h"
#include "framework/data/Serializable.h"
#include "gamedata/Globals.h"

#include <span>
#include <string>
#include <vector>

namespace Tandor {

class LocalisationData;

/// A token in a text and what replaces it.
class ILocalisationRule {
public:
    virtual ~ILocalisationRule() = default;
    virtual const std::string& Token() const = 0;
    virtual std::string Select(const LocalisationData& localisationData) const = 0;
};

struct UnitSystemRule final : ILocalisationRule {
    std::string TokenText;
    std::string Metric;
    std::string Imperial;

    UnitSystemRule() = default;
    UnitSystemRule(std::string token, std::string metric, std::string imperial)
        : TokenText(std::move(token)), Metric(std::move(metric)), Imperial(std::move(imperial)) {}
    const std::string& Token() const override { return TokenText; }
    std::string Select(const LocalisationData& localisationData) const override;
};

struct TrackNameRule final : ILocalisationRule {
    static inline const std::string TokenText = "{track_name}";
    std::string TrackName;

    explicit TrackNameRule(std::string trackName) : TrackName(std::move(trackName)) {}
    const std::string& Token() const override { return TokenText; }
    std::string Select(const LocalisationData&) const override { return TrackName; }
};

/// The strings of one language as content holds them; several tables of a language add up.
class StringTable : public Engine::Asset, public Vantle::IContentSource {
public:
    std::string Language = "en";
    Engine::OrderedMap<std::string, std::string> Strings; ///< String id → text.
    void OfferContent(Vantle::ContentOffer& offer) const override {
        for (const auto& [id, text] : Strings)
            offer.String(id);
    }
    static void Describe(Engine::FieldTable<StringTable>& fields);
};

class LocalisationData : public Vantle::Serializable {
public:
    struct Settings {
        std::string Units = "Metric"; ///< A unit system's name.
        static void Describe(Engine::FieldTable<Settings>& fields);
    };
    struct NumberFormatSettings {
        std::string ThousandsSeperator = " ";
        std::string DecimalSeperator = ".";
        static void Describe(Engine::FieldTable<NumberFormatSettings>& fields);
    };
    struct TimeFormatSettings {
        std::string TimeSeperator = ":";
        std::string TimeMillisecondSeperator = ".";
        std::string D = "d", H = "h", M = "m", S = "s", MS = "ms";
        std::string Day = " day ", Days = " days ", Hour = " hour ", Hours = " hours ";
        std::string Minute = " minute ", Minutes = " minutes ", Second = " second ", Seconds = " seconds ";
        std::string Millisecond = " millisecond", Milliseconds = " milliseconds";
        static void Describe(Engine::FieldTable<TimeFormatSettings>& fields);
    };

    UnitSystemRule DistanceLocalisationRule{"{km_mi}", "km", "mi"};
    UnitSystemRule SpeedLocalisationRule{"{kmh_mih}", "km/h", "mi/h"};
    Settings DefaultSettings;
    NumberFormatSettings NumberFormat;
    TimeFormatSettings TimeFormat;
    Engine::OrderedMap<std::string, std::string> LocalisationStrings; ///< String id → text.

    /// The current language, or the first listed one while none is set.
    std::string Language() const;
    /// Ignored unless the language is listed.
    void SetLanguage(const std::string& language);
    std::span<const std::string> Languages() const { return _languages; }
    UnitSystem Units() const { return mUnits; }
    void SetUnits(UnitSystem units) { mUnits = units; }

    /// The text, or "" for a missing id.
    std::string GetLocalisedText(const std::string& stringId) const;
    /// The text with every token of each rule, in order, replaced by the rule's choice.
    std::string GetLocalisedText(const std::string& stringId,
                                 std::span<const ILocalisationRule* const> localisationRules) const;
    std::string GetLocalisedText(const std::string& stringId,
                                 std::initializer_list<const ILocalisationRule*> localisationRules) const {
        return GetLocalisedText(stringId, std::span<const ILocalisationRule* const>(
                                              localisationRules.begin(), localisationRules.size()));
    }
    bool HasString(const std::string& stringId) const { return LocalisationStrings.contains(stringId); }
    /// Writes every pair into the table, overwriting.
    void AddLocalisationStrings(const Engine::OrderedMap<std::string, std::string>& stringsToMerge);
    /// Reloads the strings of the current language from every string table under the folder.
    void LoadStrings();

    static void Describe(Engine::FieldTable<LocalisationData>& fields);

protected:
    void OnDeserialized() override;

    std::vector<std::string> _languages{"en"};
    std::string _stringsFolder = "strings"; ///< Where the string tables are found.
    UnitSystem mUnits = UnitSystem::Metric;
    std::string mLanguage;
};

/// Rates a display name against a list of scored words.
class ProfanityData : public Vantle::Serializable {
public:
    enum class ProfanityMatch { None = 0, Weak = 1, Strong = 2 };

    int WeakWordMaxThreshold = 1;
    int StrongWordMinThreshold = 2;
    Engine::OrderedMap<std::string, int> Profanity;            ///< Word → score.
    Engine::OrderedMap<std::string, std::string> Replacements; ///< Letter → a pattern class of look-alikes.

    ProfanityData();
    ~ProfanityData() override;

    /// Builds the word patterns; loading does it, and the first test after a change of the lists
    /// that nobody compiled.
    void Compile();
    ProfanityMatch Test(const std::string& data) const;

    static void Describe(Engine::FieldTable<ProfanityData>& fields);

protected:
    void OnDeserialized() override { Compile(); }

private:
    struct Compiled;
    std::vector<std::shared_ptr<const Compiled>> mPatterns;
    bool mCompiled = false;
};

} // namespace Tandor
