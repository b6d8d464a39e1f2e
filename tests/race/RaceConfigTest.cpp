/*
 * Checks how a race configuration sorts its type string into campaign or tournament, and what the
 * default factory fills in for a single player.
 */
#include "race/RaceConfig.h"

#include <gtest/gtest.h>

namespace Tandor {
namespace {

TEST(RaceConfig, RaceTypesMatchExactlyOrByPrefix) {
    struct Case {
        const char* Type;
        bool Campaign, Tournament;
    };
    // "Campaign" needs the exact spelling and case, so "campaign" fails. "Tournament" counts as a
    // prefix, so "Tournament-7" passes too, and "Tutorial" is neither.
    for (Case c :
         {Case{"Campaign", true, false}, Case{"campaign", false, false}, Case{"Tournament", false, true},
          Case{"Tournament-7", false, true}, Case{"Tutorial", false, false}}) {
        RaceConfig config;
        config.RaceType = c.Type;
        EXPECT_EQ(config.IsCampaignRace(), c.Campaign) << c.Type;
        EXPECT_EQ(config.IsTournamentRace(), c.Tournament) << c.Type;
    }
}

TEST(RaceConfig, DefaultConfigHoldsOnePlayer) {
    RaceConfig config = RaceConfig::CreateDefaultConfig("T1", "Scene1", "Muscle", "Campaign", "P1", "Ada");
    EXPECT_EQ(config.RaceStartDuration, 3);
    EXPECT_EQ(config.StartGridOffset, 0);
    EXPECT_EQ(config.GameOverCondition, RaceConfig::GameOverType::Automatic);
    EXPECT_TRUE(config.CustomGhostId.empty());
    ASSERT_EQ(config.Players.size(), 1u);
    EXPECT_EQ(config.Players[0].VehicleId, "Muscle");
    EXPECT_EQ(config.Players[0].Name, "Ada");
}

} // namespace
} // namespace Tandor
