#include "tools/TrackTimesBakeStep.h"

#include "race/ghosts/format/GhostFileService.h"

#include "engine/core/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace Tandor::Tools {
namespace {

class TimesForTest : public ::testing::TestWithParam<MeasuredTrack> {};

TEST_P(TimesForTest, MedalsFallFromQualifyingToGoldAndTheRatingsRiseFromTheRecord) {
    const MeasuredTrack& run = GetParam();
    const TrackTimes t = TimesFor(run);
    const int bronze = t.MedalTimes[0], silver = t.MedalTimes[1], gold = t.MedalTimes[2];
    // Gold is the typical run's time, kept between a little and a tenth over the record.
    const int typical = std::clamp(run.Gold, static_cast<int>(std::ceil(run.Record * 1.03)),
                                   static_cast<int>(std::floor(run.Record * 1.10)));
    EXPECT_GE(gold, typical);
    EXPECT_LT(gold, typical + 100);
    EXPECT_LE(gold, silver);
    EXPECT_LE(silver, bronze);
    EXPECT_LT(bronze, t.QualifyingTime);
    EXPECT_GE(bronze, gold * 1.15 - 1);
    EXPECT_GE(bronze, run.Careful);
    if (run.TierIndex == 0 && run.Reckless > 0) {
        EXPECT_GT(t.QualifyingTime, run.Reckless);
    }
    ASSERT_EQ(t.SkillRatings.size(), 100u);
    EXPECT_EQ(t.SkillRatings.front(), std::min(run.Record, run.Gold));
    for (size_t i = 1; i < t.SkillRatings.size(); ++i)
        EXPECT_GT(t.SkillRatings[i], t.SkillRatings[i - 1]) << i;
    EXPECT_GE(t.SkillRatings.back(), t.QualifyingTime);
}

INSTANTIATE_TEST_SUITE_P(Runs, TimesForTest,
                         ::testing::Values(
                             // A careful lap far slower than gold sets bronze itself.
                             MeasuredTrack{"a", 0, 37967, 37967, 50300, 52000},
                             // A careful lap nearly as quick as gold: bronze keeps its distance.
                             MeasuredTrack{"b", 2, 40100, 40292, 40500, -1},
                             // A reckless lap so slow that it, not bronze, sets qualifying on the first tier.
                             MeasuredTrack{"c", 0, 30000, 30000, 34000, 90000},
                             // A later tier ignores the reckless lap.
                             MeasuredTrack{"d", 3, 60925, 61700, 67000, 90000},
                             // A record and gold only a few milliseconds apart still make 100 distinct
                             // ratings, and gold keeps its distance from the record.
                             MeasuredTrack{"e", 1, 999, 1000, 1000, -1},
                             // A typical run far slower than the record sets gold itself.
                             MeasuredTrack{"f", 2, 26630, 28060, 29300, 27000},
                             // A typical run that met the walls all the way round, half as slow
                             // again as the careful record: gold comes down to a tenth over it.
                             MeasuredTrack{"g", 2, 23820, 36180, 23820, -1}));

TEST(TrackTimesBake, EveryCampaignTrackHasMeasuredTimesAndALegendGhostOfThatTime) {
    const ContentPaths paths = ContentPaths::Find();
    const auto text = Engine::Files::ReadText(paths.Baked / "server" / "track-times.json");
    ASSERT_TRUE(text) << "the bake has not run";
    const auto times = nlohmann::json::parse(*text);
    const auto title =
        nlohmann::json::parse(*Engine::Files::ReadText(paths.Source / "server" / "title-data.json"));
    for (const auto& [id, track] : title["Tracks"].items()) {
        ASSERT_TRUE(times["Tracks"].contains(id)) << id;
        EXPECT_EQ(times["TrackSkillRatings"][id].size(), 100u) << id;
        const auto bytes = Engine::Files::ReadBytes(paths.Baked / "ghosts" / "campaign" / (id + ".ghost"));
        ASSERT_TRUE(bytes) << id;
        const auto ghost = GhostFileService::LoadGhostFromBytes(*bytes);
        ASSERT_TRUE(ghost) << id;
        EXPECT_EQ(ghost->TrackId, id);
        EXPECT_EQ(ghost->RaceType, "Campaign");
        EXPECT_EQ(ghost->Time, times["TrackLegendGhosts"][id]["Time"].get<int>()) << id;
        EXPECT_LE(ghost->Time, times["Tracks"][id]["MedalTimes"][2].get<int>()) << id;
        // The gold ghost is raced against for gold, so it finishes within it, behind the record.
        const auto goldBytes = Engine::Files::ReadBytes(paths.Baked / "ghosts" / "gold" / (id + ".ghost"));
        ASSERT_TRUE(goldBytes) << id;
        const auto gold = GhostFileService::LoadGhostFromBytes(*goldBytes);
        ASSERT_TRUE(gold) << id;
        EXPECT_GE(gold->Time, ghost->Time) << id;
        EXPECT_LE(gold->Time, times["Tracks"][id]["MedalTimes"][2].get<int>()) << id;
    }
    int last = 0;
    for (int k = 1; k <= 3; ++k) {
        const auto bytes =
            Engine::Files::ReadBytes(paths.Baked / "ghosts" / "tutorial" / (std::to_string(k) + ".ghost"));
        ASSERT_TRUE(bytes) << k;
        const auto ghost = GhostFileService::LoadGhostFromBytes(*bytes);
        ASSERT_TRUE(ghost);
        EXPECT_EQ(ghost->RaceType, "Tutorial");
        EXPECT_GT(ghost->Time, last);
        last = ghost->Time;
    }
}

} // namespace
} // namespace Tandor::Tools
