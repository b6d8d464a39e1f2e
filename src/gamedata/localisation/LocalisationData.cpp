/*
 * Looks up localised text and tests text against a list of scored words. After loading, the unit
 * system is chosen and the string tables of the current language are merged into one map; lookups
 * read that map and then let rules replace their tokens. The word test is independent of this: it
 * builds ICU patterns from the list on first use, and the first pattern that matches decides the
 * result.
 */
#include "gamedata/localisation/LocalisationData.h"

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

#include <fmt/format.h>
#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace Tandor {

namespace {

void ReplaceAll(std::string& text, const std::string& token, const std::string& with) {
    // An empty token is found at every position, so the loop would not end.
    if (token.empty()) return;
    // The search resumes behind the inserted text, so a replacement may contain its own token.
    // With "5 {u}" and "{u}" replaced by "{u}/h", the match is at 2 and the search goes on at 7,
    // the end.
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + with.size()))
        text.replace(at, token.size(), with);
}

} // namespace

std::string UnitSystemRule::Select(const LocalisationData& localisationData) const {
    return localisationData.Units() == UnitSystem::Metric ? Metric : Imperial;
}

void StringTable::Describe(Engine::FieldTable<StringTable>& fields) {
    fields.Base<Engine::Asset>();
    fields.Add("Language", &StringTable::Language);
    fields.Add("Strings", &StringTable::Strings);
}

void LocalisationData::Settings::Describe(Engine::FieldTable<Settings>& fields) {
    fields.Add("Units", &Settings::Units);
}

void LocalisationData::NumberFormatSettings::Describe(Engine::FieldTable<NumberFormatSettings>& fields) {
    fields.Add("ThousandsSeperator", &NumberFormatSettings::ThousandsSeperator);
    fields.Add("DecimalSeperator", &NumberFormatSettings::DecimalSeperator);
}

void LocalisationData::TimeFormatSettings::Describe(Engine::FieldTable<TimeFormatSettings>& fields) {
    using T = TimeFormatSettings;
    fields.Add("TimeSeperator", &T::TimeSeperator);
    fields.Add("TimeMillisecondSeperator", &T::TimeMillisecondSeperator);
    fields.Add("D", &T::D);
    fields.Add("H", &T::H);
    fields.Add("M", &T::M);
    fields.Add("S", &T::S);
    fields.Add("MS", &T::MS);
    fields.Add("Day", &T::Day);
    fields.Add("Days", &T::Days);
    fields.Add("Hour", &T::Hour);
    fields.Add("Hours", &T::Hours);
    fields.Add("Minute", &T::Minute);
    fields.Add("Minutes", &T::Minutes);
    fields.Add("Second", &T::Second);
    fields.Add("Seconds", &T::Seconds);
    fields.Add("Millisecond", &T::Millisecond);
    fields.Add("Milliseconds", &T::Milliseconds);
}

void LocalisationData::Describe(Engine::FieldTable<LocalisationData>& fields) {
    fields.Base<Vantle::Serializable>();
    fields.Add("Languages", &LocalisationData::_languages);
    fields.Add("StringsFolder", &LocalisationData::_stringsFolder);
    fields.Add("DefaultSettings", &LocalisationData::DefaultSettings);
    fields.Add("NumberFormat", &LocalisationData::NumberFormat);
    fields.Add("TimeFormat", &LocalisationData::TimeFormat);
    fields.Add("LocalisationStrings", &LocalisationData::LocalisationStrings);
}

std::string LocalisationData::Language() const {
    // An explicit choice wins; otherwise the first listed language is the default, so the order of
    // the list matters.
    if (!mLanguage.empty()) return mLanguage;
    if (_languages.empty()) {
        Engine::Log::Error("The string table lists no language.");
        return {};
    }
    return _languages.front();
}

void LocalisationData::SetLanguage(const std::string& language) {
    // An unlisted language is ignored and the current one stays. Only the choice is stored here;
    // the merged strings change when LoadStrings runs.
    if (std::find(_languages.begin(), _languages.end(), language) != _languages.end()) mLanguage = language;
}

std::string LocalisationData::GetLocalisedText(const std::string& stringId) const {
    auto it = LocalisationStrings.find(stringId);
    // An unknown id gives an empty string, which callers cannot tell from an entry with empty
    // text.
    return it == LocalisationStrings.end() ? std::string() : it->second;
}

std::string
LocalisationData::GetLocalisedText(const std::string& stringId,
                                   std::span<const ILocalisationRule* const> localisationRules) const {
    std::string text = GetLocalisedText(stringId);
    // Rules run in the order given, each on the result of the last, so text inserted by one may
    // contain a token of a later one.
    for (const ILocalisationRule* rule : localisationRules)
        if (rule && text.find(rule->Token()) != std::string::npos)
            ReplaceAll(text, rule->Token(), rule->Select(*this));
    return text;
}

void LocalisationData::AddLocalisationStrings(
    const Engine::OrderedMap<std::string, std::string>& stringsToMerge) {
    // An id that already exists is overwritten. In LoadStrings the table loaded last therefore
    // wins, also over strings that came with this object's own data.
    for (const auto& [id, text] : stringsToMerge)
        LocalisationStrings[id] = text;
}

void LocalisationData::LoadStrings() {
    std::string language = Language();
    for (const std::string& path : Engine::Resources::Locations<StringTable>(_stringsFolder)) {
        // The try block is inside the loop so that one broken table is logged and the others still
        // load.
        try {
            const StringTable* table = Engine::Resources::Load<StringTable>(path);
            if (table && table->Language == language) AddLocalisationStrings(table->Strings);
        } catch (const std::exception& e) {
            Engine::Log::Exception(e);
        }
    }
}

void LocalisationData::OnDeserialized() {
    // Only the exact text "Imperial" selects imperial units; anything else, an empty setting
    // included, means metric.
    if (DefaultSettings.Units == "Imperial")
        mUnits = UnitSystem::Imperial;
    else
        mUnits = UnitSystem::Metric;
    // Must come after the fields are filled, since it reads the language list and the strings
    // folder.
    LoadStrings();
}

// Profanity.

struct ProfanityData::Compiled {
    std::unique_ptr<icu::RegexPattern> Pattern;
    int Score = 0;
};

ProfanityData::ProfanityData() = default;
ProfanityData::~ProfanityData() = default;
void ProfanityData::Describe(Engine::FieldTable<ProfanityData>& fields) {
    fields.Base<Vantle::Serializable>();
    fields.Add("WeakWordMaxThreshold", &ProfanityData::WeakWordMaxThreshold);
    fields.Add("StrongWordMinThreshold", &ProfanityData::StrongWordMinThreshold);
    fields.Add("Profanity", &ProfanityData::Profanity);
    fields.Add("Replacements", &ProfanityData::Replacements);
}

void ProfanityData::Compile() {
    // Set even though some patterns may fail, so that Test does not compile the list again on each
    // call.
    mCompiled = true;
    mPatterns.clear();
    for (const auto& [word, score] : Profanity) {
        icu::UnicodeString lower = icu::UnicodeString::fromUTF8(word);
        // The patterns are lower case and compiled without flags, and Test passes its text
        // unchanged. An upper-case letter therefore matches only where a replacement allows it.
        lower.toLower();
        // One bracketed class per letter, so replacements can widen each letter.
        icu::UnicodeString pattern;
        // Steps by code point, so a character stored as two UTF-16 units stays within one class.
        for (int32_t i = 0; i < lower.length();) {
            UChar32 c = lower.char32At(i);
            pattern += u"[";
            pattern += c;
            pattern += u"]";
            i += U16_LENGTH(c);
        }
        // "duck" starts as "[d][u][c][k]"; replacing "u" by "[uv]" gives "[d][uv][c][k]". The
        // letter must be lower case to be found, and later replacements also see the text inserted
        // by earlier ones.
        for (const auto& [letter, replacement] : Replacements) {
            icu::UnicodeString from = icu::UnicodeString::fromUTF8("[" + letter + "]");
            pattern.findAndReplace(from, icu::UnicodeString::fromUTF8(replacement));
        }
        UErrorCode status = U_ZERO_ERROR;
        UParseError parseError;
        std::unique_ptr<icu::RegexPattern> compiled(
            icu::RegexPattern::compile(pattern, 0, parseError, status));
        if (U_FAILURE(status) || !compiled) {
            Engine::Log::Error(fmt::format("The profanity pattern of \"{0}\" does not compile.", word));
            continue;
        }
        auto entry = std::make_shared<Compiled>();
        entry->Pattern = std::move(compiled);
        entry->Score = score;
        mPatterns.push_back(std::move(entry));
    }
}

ProfanityData::ProfanityMatch ProfanityData::Test(const std::string& data) const {
    if (data.empty()) return ProfanityMatch::None;
    // The first test changes the object despite being const, so it must not overlap with another
    // call.
    if (!mCompiled) const_cast<ProfanityData*>(this)->Compile();
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(data);
    // A match stands alone if both sides are the text's edge, a character that is no letter or
    // digit, or a change from lower to upper case. "Duck" stands alone in "myDuckPond" because of
    // y-D and k-P, but "duck" does not in "duckling".
    auto wholeWord = [&](int32_t start, int32_t end) {
        UChar32 first = text.char32At(start);
        UChar32 last = text.char32At(text.moveIndex32(end, -1));
        bool startOk = start == 0;
        if (!startOk) {
            UChar32 before = text.char32At(text.moveIndex32(start, -1));
            startOk = !u_isalnum(before) || (u_islower(before) && u_isupper(first));
        }
        bool endOk = end >= text.length();
        if (!endOk) {
            UChar32 after = text.char32At(end);
            endOk = !u_isalnum(after) || (u_islower(last) && u_isupper(after));
        }
        return startOk && endOk;
    };
    for (const auto& entry : mPatterns) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexMatcher> matcher(entry->Pattern->matcher(text, status));
        if (U_FAILURE(status) || !matcher) continue;
        bool any = false;
        bool standsAlone = false;
        // Goes on past embedded matches to look for one that stands alone: in "duckling duck" the
        // match at 0 fails and the one at 9 succeeds.
        while (matcher->find(status) && U_SUCCESS(status)) {
            any = true;
            int32_t start = matcher->start(status), end = matcher->end(status);
            if (end > start && wholeWord(start, end)) {
                standsAlone = true;
                break;
            }
            if (end == start) break;
        }
        if (!any) continue;
        // With thresholds of 3 (weak) and 7 (strong), a score of 8 is Strong anywhere, 5 is Strong
        // only as a word of its own and otherwise Weak, and 2 is Weak in either case. Since the
        // first matching pattern returns here, the order of the word list matters.
        if (entry->Score >= StrongWordMinThreshold) return ProfanityMatch::Strong;
        if (entry->Score >= WeakWordMaxThreshold)
            return standsAlone ? ProfanityMatch::Strong : ProfanityMatch::Weak;
        return ProfanityMatch::Weak;
    }
    return ProfanityMatch::None;
}

} // namespace Tandor
