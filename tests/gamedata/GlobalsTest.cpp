/*
 * Checks two conversions of plain values: a leaderboard value back into a race time, and a race
 * type into whether it is a tournament.
 */
#include "gamedata/Globals.h"

#include <gtest/gtest.h>

using namespace Tandor;

TEST(Globals, LeaderboardValuesTurnBackIntoRaceTimes) {
    EXPECT_EQ(Globals::LeaderboardTimeToRaceTime(0), -1);
    EXPECT_EQ(Globals::LeaderboardTimeToRaceTime(-5), -1);
    // The board holds 2147483647 minus the milliseconds, so a shorter time scores higher.
    EXPECT_EQ(Globals::LeaderboardTimeToRaceTime(2147483647 - 45210), 45210);
}

TEST(Globals, TournamentRacesAreKnownByTheirPrefix) {
    EXPECT_TRUE(Globals::IsTournamentRace("Tournament"));
    EXPECT_TRUE(Globals::IsTournamentRace("Tournament-Winter"));
    EXPECT_FALSE(Globals::IsTournamentRace("Campaign"));
    EXPECT_FALSE(Globals::IsTournamentRace("Tourn"));
}
