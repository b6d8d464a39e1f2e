// A string table in memory for the text widgets.
#pragma once

#include "screens/widgets/ILocalisationTable.h"

#include <map>
#include <string>

namespace Tandor::Testing {

// The fields are public so that a test can change strings, separators or units between two
// localisations.
class FakeStringTable : public ILocalisationTable {
public:
    std::map<std::string, std::string> Strings;
    std::string Thousands = " ", Decimal = ".";
    bool Imperial = false;
    LocalisationTimeFormat Times;

    std::string GetLocalisedText(const std::string& id, LocalisationRules rules) const override {
        auto at = Strings.find(id);
        // An unknown id gives an empty string, not the id itself.
        if (at == Strings.end()) return {};
        std::string text = at->second;
        // A unit token is replaced when its rule is asked for; otherwise it stays in the text as
        // written.
        if (HasRule(rules, LocalisationRules::Distance)) Replace(text, "{km_mi}", Imperial ? "mi" : "km");
        if (HasRule(rules, LocalisationRules::Speed)) Replace(text, "{kmh_mih}", Imperial ? "mi/h" : "km/h");
        return text;
    }
    std::string ThousandsSeperator() const override { return Thousands; }
    std::string DecimalSeperator() const override { return Decimal; }
    const LocalisationTimeFormat& TimeFormat() const override { return Times; }

private:
    static void Replace(std::string& text, const std::string& token, const std::string& with) {
        // The search resumes behind the inserted text, so a replacement that contains the token is
        // not replaced again and the loop ends.
        for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + with.size()))
            text.replace(at, token.size(), with);
    }
};

} // namespace Tandor::Testing
