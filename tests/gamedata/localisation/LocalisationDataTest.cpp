/*
 * Tests the text lookup with its token rules, the choice of language, and the rating of names by a
 * word list. Rules are passed with each lookup and replace only their own tokens; the word list is
 * compiled into patterns before names are tested against it.
 */
#include "gamedata/localisation/LocalisationData.h"

#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

using namespace Tandor;
using Match = ProfanityData::ProfanityMatch;

TEST(LocalisationData, TokensFollowTheUnitSystemAndTheTrack) {
    LocalisationData strings;
    strings.AddLocalisationStrings(
        {{"DRIVE", "Drive 5 {km_mi}, then {km_mi} more on {track_name}"}, {"PLAIN", "No tokens"}});
    const ILocalisationRule* distance = &strings.DistanceLocalisationRule;
    TrackNameRule track("USA | Easy 03");
    EXPECT_EQ(strings.GetLocalisedText("DRIVE", {distance, &track}),
              "Drive 5 km, then km more on USA | Easy 03");
    strings.SetUnits(UnitSystem::Imperial);
    // Without the track rule its token stays in the text as written.
    EXPECT_EQ(strings.GetLocalisedText("DRIVE", {distance}), "Drive 5 mi, then mi more on {track_name}");
    EXPECT_EQ(strings.GetLocalisedText("PLAIN", {distance, &track}), "No tokens");
    // An unknown key gives an empty text, with or without rules.
    EXPECT_EQ(strings.GetLocalisedText("MISSING"), "");
    EXPECT_EQ(strings.GetLocalisedText("MISSING", {distance}), "");
    strings.AddLocalisationStrings({{"PLAIN", "Overwritten"}});
    EXPECT_EQ(strings.GetLocalisedText("PLAIN"), "Overwritten");
}

TEST(LocalisationData, OnlyListedLanguagesCanBeChosen) {
    LocalisationData strings;
    EXPECT_EQ(strings.Language(), "en") << "the first listed language until one is set";
    strings.SetLanguage("xx");
    EXPECT_EQ(strings.Language(), "en");
}

namespace {

Match Rate(ProfanityData& data, const std::string& name) {
    return data.Test(name);
}

} // namespace

TEST(ProfanityData, WordsRateByScoreAndByWhetherTheyStandAlone) {
    ProfanityData data;
    // The number sets how a word counts: 0 is weak, 1 is strong when it stands alone and weak
    // inside another word, 2 is strong anywhere.
    data.Profanity = {{"darn", 1}, {"heck", 2}, {"gosh", 0}};
    // Each letter is replaced by a set of look-alikes, so "d4rn" matches "darn"; r and n have none
    // and match only in lower case.
    data.Replacements = {{"d", "[dD]"}, {"a", "[aA4@]"}};
    data.Compile();
    struct Case {
        const char* name;
        Match match;
    } cases[] = {
        {"", Match::None},
        {"darn", Match::Strong},
        {"so darn fast", Match::Strong},
        {"d4rn_racer", Match::Strong},
        {"darnit", Match::Weak},
        {"xdarn", Match::Weak},
        {"speedDarn", Match::Strong}, // a capital after a small letter starts a word
        {"speedDARN", Match::None},   // only the d and a were given capitals
        {"Racer", Match::None},
        {"heckler", Match::Strong},
        {"checkered", Match::Strong}, // a strong word counts inside another
        {"ohgoshno", Match::Weak},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rate(data, c.name), c.match) << c.name;
}

TEST(ProfanityData, TheFirstMatchingWordDecides) {
    ProfanityData data;
    data.Profanity = {{"gosh", 0}, {"heck", 2}};
    data.Compile();
    // "gosh" matches first and settles it as weak, although "heck" alone would be strong.
    EXPECT_EQ(data.Test("gosh heck"), Match::Weak);
    // Lists changed without compiling are compiled by the first test.
    ProfanityData fresh;
    fresh.Profanity = {{"heck", 2}};
    EXPECT_EQ(fresh.Test("oh heck"), Match::Strong);
}
