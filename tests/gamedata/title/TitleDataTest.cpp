/*
 * Checks what title data and leaderboard rows work out for themselves, without a server: tests
 * fill a TitleData by hand or with MakeCampaign and read the derived fields. DeriveAfterRefresh
 * links regions, tiers and tracks and adds fallback ghosts, so it has to run again after the raw
 * data changes. A LeaderboardResult picks its display name on construction, but its medals and
 * ratings need ProcessResults with a derived TitleData. Times are better when lower, and -1 stands
 * for no rating or no place.
 */
#include "gamedata/title/TitleData.h"
#include "gamedata/title/LeaderboardResult.h"

#include "../GameDataSupport.h"

#include <gtest/gtest.h>

using namespace Tandor;
using Tandor::Testing::MakeCampaign;
using Tandor::Testing::RatingTable;

TEST(TitleData, RefreshLinksRegionsTiersAndTracksInTheirOrder) {
    TitleData title;
    MakeCampaign(title);
    // A tier whose region is unknown takes no place in any region.
    title.Tiers["lost"].RegionId = "nowhere";
    title.DeriveAfterRefresh();
    const auto& region = title.Regions.at("usa");
    EXPECT_EQ(region.Index, 0);
    EXPECT_EQ(region.Tiers, (std::vector<std::string>{"usa_easy", "usa_medium"}));
    EXPECT_EQ(title.Tiers.at("usa_medium").Index, 1);
    // The unlinked tier stays in the map with index -1, so code that uses the index as a position
    // has to check it first.
    EXPECT_EQ(title.Tiers.at("lost").Index, -1);
    EXPECT_EQ(title.Tiers.at("usa_medium").Tracks, (std::vector<std::string>{"m1", "m2"}));
    EXPECT_EQ(title.Tracks.at("m2").Index, 1);
    EXPECT_EQ(title.Tracks.at("m2").Id, "m2");
    EXPECT_EQ(title.Tiers.at("usa_easy").RewardImagePath, "UI-TrackData/easy_reward");
    // Two tracks in each of the two linked tiers.
    EXPECT_EQ(title.TotalTracks(), 4);
}

TEST(TitleData, TracksWithoutALegendGhostGetOneFallbackAtTheGoldTime) {
    TitleData title;
    // Only e2 gets a real legend ghost; e1, m1 and m2 are left for the fallback.
    Engine::FromJson(R"({"e2": {"Id": "P1", "Name": "Ace", "RaceType": "Campaign", "Time": 41500}})",
                     title.TrackLegendGhosts);
    title.TrackSkillRatings["e2"] = RatingTable(40000, 100);
    title.WorldRecordFallbackName = ""; // as the binding reads a title without the key
    MakeCampaign(title);
    MakeCampaign(title); // a second refresh finds the fallbacks and adds none
    // One real ghost and three fallbacks. Running the derivation twice must leave the count at
    // four.
    EXPECT_EQ(title.TrackLegendGhosts.size(), 4u);
    const TitleData::GhostMetadata* fallback = title.GetTrackLegendGhost("e1");
    ASSERT_NE(fallback, nullptr);
    EXPECT_TRUE(fallback->IsFallback);
    EXPECT_EQ(fallback->Name, "Gridmark Series");
    EXPECT_EQ(fallback->Id, "BENCH");
    EXPECT_EQ(fallback->Time, 40000);
    EXPECT_EQ(fallback->TrackId, "e1");
    EXPECT_EQ(title.Tracks.at("e2").LegendName, "Ace");
    EXPECT_EQ(title.Tracks.at("e2").LegendTime, 41500);
    // The table began at 40000 for a rating of 100. The slower legend time of 41500 takes over
    // that first place.
    EXPECT_EQ(title.TrackSkillRatings.at("e2")[0], 41500) << "the legend time rates 100";
}

TEST(TitleData, TracksWithTooFewMedalTimesAreLoggedNotRaced) {
    TitleData title;
    Engine::LogCapture capture;
    // The gold time is the third medal time. With a single time there is nothing to build a
    // fallback from, so the track gets no ghost and one logged error.
    Engine::FromJson(R"({"bad": {"TierId": "usa_easy", "MedalTimes": [50000]}})", title.Tracks);
    title.DeriveAfterRefresh();
    EXPECT_EQ(title.GetTrackLegendGhost("bad"), nullptr);
    EXPECT_EQ(capture.Count(Engine::LogType::Error, "Track bad has fewer than 3 medal times."), 1);
}

TEST(TitleData, LevelsLeagueAndSkillRatings) {
    TitleData title;
    title.Parameters.XPPerLevel = 1000;
    // Levels start at 1 and rise with each full XPPerLevel: 999 / 1000 gives 0 and level 1, 1000
    // gives level 2. Level 3 therefore begins at 2000 points.
    EXPECT_EQ(title.LevelForPoints(0), 1);
    EXPECT_EQ(title.LevelForPoints(999), 1);
    EXPECT_EQ(title.LevelForPoints(1000), 2);
    EXPECT_EQ(title.PointsForLevel(3), 2000);
    // The rating is the share of the other players ranked below, in whole percent: rank 2 of 4
    // beats 2 of 3, and 66.67 becomes 66. A league of one has no others and rates 0.
    struct League {
        int rank, max;
        float rating;
    } leagues[] = {{1, 1, 0}, {1, 2, 100}, {2, 2, 0}, {3, 5, 50}, {2, 4, 66}};
    for (const League& l : leagues)
        EXPECT_FLOAT_EQ(title.CalculateLeagueRating(l.rank, l.max), l.rating) << l.rank << " of " << l.max;
    // Zero points per level must not lead to a division; everyone is then level 1.
    title.Parameters.XPPerLevel = 0;
    EXPECT_EQ(title.LevelForPoints(5000), 1);

    // A hundred limits from 40000 to 49900 in steps of 100, for ratings 100 down to 1. A time gets
    // the first limit it does not exceed, so 40050 falls under 40100 and rates 99.
    std::vector<int> table = RatingTable(40000, 100);
    EXPECT_EQ(TitleData::CalculateTrackSkillRating(table, 40000), 100);
    EXPECT_EQ(TitleData::CalculateTrackSkillRating(table, 39000), 100);
    EXPECT_EQ(TitleData::CalculateTrackSkillRating(table, 40050), 99);
    EXPECT_EQ(TitleData::CalculateTrackSkillRating(table, 49900), 1);
    EXPECT_EQ(TitleData::CalculateTrackSkillRating(table, 49901), -1);
    EXPECT_EQ(TitleData::CalculateTrackSkillRating(table, 0), -1);
    // With 99 entries the places no longer match the ratings, so the table is refused even for a
    // time it holds.
    table.pop_back();
    EXPECT_EQ(TitleData::CalculateTrackSkillRating(table, 40000), -1);
    // 275 / 3 is 91.67, cut down to one decimal, not rounded up to 91.7.
    EXPECT_FLOAT_EQ(FloorRatingAverage(97 + 88 + 90, 3), 91.6f);
}

TEST(LeaderboardResult, SafeNamesHideReviewedBannedAndEmptyNames) {
    struct Case {
        std::string name;
        std::vector<std::string> tags;
        bool isFriend;
        // A name given by the caller wins over the entry's own, even over a ban tag.
        std::string given;
        std::string shown;
    } cases[] = {
        {"Speedy", {}, false, "", "Speedy"},
        {"", {}, false, "", "Player-ABCDE"},
        {"Speedy", {"DisplayNameBanTag"}, true, "", "Player-ABCDE"},
        {"Speedy", {"DisplayNameReviewTag"}, false, "", "Player-ABCDE"},
        {"Speedy", {"DisplayNameReviewTag"}, true, "", "Speedy"},
        {"Speedy", {"DisplayNameBanTag"}, false, "Me", "Me"},
    };
    // A hidden name becomes "Player-" and the first five characters of the id. A ban hides the
    // name from friends too, a review only from others.
    for (const Case& c : cases) {
        LeaderboardEntry entry{"ABCDEF1234", c.name, 0, 0, c.tags, {}};
        EXPECT_EQ(LeaderboardResult(entry, c.given, c.isFriend).DisplayNameSafe, c.shown);
    }
}

TEST(LeaderboardResult, RowsEarnMedalsRatingsAndLevelsFromTheirStatistics) {
    TitleData title;
    MakeCampaign(title);
    title.TrackSkillRatings["e1"] = RatingTable(40000, 100);
    title.TrackSkillRatings["m2"] = RatingTable(50000, 100);
    title.DeriveAfterRefresh();
    // On a leaderboard the higher value wins, so a time is stored as its distance from the
    // maximum; the row has to turn it back.
    auto stat = [](int time) { return Globals::LeaderboardMaxValue - time; };
    LeaderboardEntry entry{"P2", "Rival", 3,
                           2500, {},      {{"e1", stat(39990)}, {"m2", stat(52000)}, {"XP", 2500}}};
    LeaderboardResult row(entry, "", false);
    row.ProcessResults(title);
    EXPECT_TRUE(row.Processed);
    EXPECT_EQ(row.Score, 2);
    EXPECT_EQ(row.MedalTally, (std::array<int, 3>{0, 1, 1}));
    const auto& easy = row.TierResults.at("usa_easy");
    EXPECT_EQ(easy.Medals, (std::vector<Medal>{Medal::Gold, Medal::None}));
    EXPECT_EQ(easy.SkillRatings, (std::vector<int>{100, -1}));
    const auto& medium = row.TierResults.at("usa_medium");
    EXPECT_EQ(medium.Medals, (std::vector<Medal>{Medal::None, Medal::Silver}));
    // The time of 52000 lies 20 steps of 100 above the table's start, hence 100 - 20 = 80. The
    // track without a time keeps -1.
    EXPECT_EQ(medium.SkillRatings, (std::vector<int>{-1, 80}));
    // The mean of 100 and 80. The two tracks without a rating are left out, not counted as zero.
    EXPECT_FLOAT_EQ(row.AverageSkillRating, 90.0f);

    // A statistic that names no track is ignored. The row still gets an entry for both tiers,
    // filled with None, and its average is 0 instead of a division by zero.
    LeaderboardResult stranger(LeaderboardEntry{"P3", "X", 4, 0, {}, {{"other", 5}}}, "", false);
    stranger.ProcessResults(title);
    EXPECT_EQ(stranger.TierResults.size(), 2u);
    EXPECT_EQ(stranger.TierResults.at("usa_easy").Medals, (std::vector<Medal>{Medal::None, Medal::None}));
    EXPECT_EQ(stranger.MedalTally, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(stranger.AverageSkillRating, 0.0f);
}
