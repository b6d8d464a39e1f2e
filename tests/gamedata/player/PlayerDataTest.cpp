/*
 * Checks what PlayerData works out from the raw answers of the server: ghost status, points, VIP
 * level, currencies and whether a race entry is still open. Raw fields are filled from JSON or by
 * hand, then DeriveAfterRefresh turns them into the values the game reads, so it has to run after
 * a change of raw data. Dates arrive as text and are compared with the server clock, which is
 * frozen here. Bad input is logged and must not spoil what came with it.
 */
#include "gamedata/player/PlayerData.h"

#include "../GameDataSupport.h"
#include "framework/data/RequestValue.h"

#include <gtest/gtest.h>

using namespace Tandor;
using Tandor::Testing::FrozenServerClock;

namespace {

std::string Iso(Engine::DateTime t) {
    return t.ToIsoString();
}

} // namespace

// The stored time is 52000. An equal verified time means the ghost is in the cloud, and a faster
// one, 51000, means it is missing here. With a slower one, or none, the stored run exists only
// locally.
TEST(PlayerData, TrackGhostStatusComesFromTheVerifiedLeaderboardTime) {
    struct Case {
        // A leaderboard value is the maximum less the time, so that a faster run scores higher.
        // The maximum less 52000 reads back as 52000.
        std::optional<int> statistic;
        GhostStatus status;
        int verified;
    } cases[] = {
        {Globals::LeaderboardMaxValue - 52000, GhostStatus::Cloud, 52000},
        {Globals::LeaderboardMaxValue - 51000, GhostStatus::Missing, 51000},
        {std::nullopt, GhostStatus::Local, -1},
        {Globals::LeaderboardMaxValue - 53000, GhostStatus::Local, 53000}, // the stored time is better
    };
    FrozenServerClock clock;
    for (const Case& c : cases) {
        PlayerData data;
        Engine::FromJson(R"({"usa_easy_01": {"Time": 52000, "XPEarnedFromMedals": 300,
                                             "XPEarnedFromRaceTime": 25, "Unlocked": true}})",
                         data.TrackResults);
        // No entry is made for the empty case, since a value of 0 would count as a statistic.
        if (c.statistic) data.Statistics["usa_easy_01"] = *c.statistic;
        data.DeriveAfterRefresh();
        const PlayerData::TrackResult* result = data.TryGetTrackResult("usa_easy_01");
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->Status, c.status);
        EXPECT_EQ(result->VerifiedTime, c.verified);
        // The JSON has no track id inside the result; it is filled in from the key.
        EXPECT_EQ(result->TrackId, "usa_easy_01");
        // 300 from medals plus 25 from race time.
        EXPECT_EQ(data.Points, 325);
    }
}

// The level counts before the time left: Premium with one day beats Basic with five, in either
// order. An upgrade lifts Basic to Premium while it lasts, and the active pass is still the Basic
// one. A pass that ended a second ago no longer counts.
TEST(PlayerData, VIPLevelTakesTheBestLivePassAndABasicUpgrade) {
    FrozenServerClock clock;
    Engine::DateTime now = clock.Now;
    auto item = [&](const char* id, Engine::DateTime end, std::string upgrade = {}) {
        PlayerData::VIPSubscriptionItem i;
        i.ItemId = id;
        i.ExpirationUTC = Iso(end);
        i.UpgradeExpirationUTC = std::move(upgrade);
        // Called by hand because these items are not read from JSON, where it would turn the date
        // texts into times.
        i.OnAfterDeserialize();
        return i;
    };
    struct Case {
        std::vector<PlayerData::VIPSubscriptionItem> items;
        VIPLevels level;
        const char* active;
    } cases[] = {
        {{item("VIP_Basic", now.AddDays(5), Iso(now.AddHours(1)))}, VIPLevels::Premium, "VIP_Basic"},
        {{item("VIP_Basic", now.AddDays(5), Iso(now.AddHours(-1)))}, VIPLevels::Basic, "VIP_Basic"},
        {{item("VIP_Premium", now.AddDays(1)), item("VIP_Basic", now.AddDays(5))},
         VIPLevels::Premium,
         "VIP_Premium"},
        {{item("VIP_Basic", now.AddDays(5)), item("VIP_Premium", now.AddDays(1))},
         VIPLevels::Premium,
         "VIP_Premium"},
        {{item("VIP_Basic", now.AddDays(-1)), item("VIP_Premium", now.AddSeconds(-1))}, VIPLevels::None, ""},
    };
    for (const Case& c : cases) {
        PlayerData data;
        int n = 0;
        for (const auto& i : c.items)
            data.VIPSubscriptions["item" + std::to_string(n++)] = i;
        data.DeriveAfterRefresh();
        EXPECT_EQ(data.VIPLevel, c.level);
        // The left side is a std::string, so the texts are compared and not the pointers.
        EXPECT_EQ(data.ActiveVIP ? data.ActiveVIP->ItemId : "", c.active);
    }
}

TEST(PlayerData, VIPPassesAndCurrenciesReadFromTheInventoryAnswer) {
    FrozenServerClock clock;
    PlayerData data;
    // A pass without an end never runs out; one with a bad date is logged and taken as over.
    Engine::LogCapture capture;
    Engine::FromJson(
        R"({"a": {"ItemId": "VIP_Basic", "Expiration": null, "PurchaseDate": "2026-03-01T00:00:00Z"},
                         "b": {"ItemId": "VIP_Premium", "Expiration": "not a date"}})",
        data.VIPSubscriptions);
    Engine::FromJson(
        R"({"QT": {"Balance": 3, "Max": 5, "RechargeTime": "2026-03-10T12:10:00Z", "Id": "QT"}})",
        data.Currencies);
    data.DeriveAfterRefresh();
    // Had the bad date been taken as no end, the Premium pass would have won.
    EXPECT_EQ(data.VIPLevel, VIPLevels::Basic);
    EXPECT_EQ(capture.Count(Engine::LogType::Error, "Could not read the date \"not a date\"."), 1);
    EXPECT_EQ(data.GetCurrencyBalance("QT"), 3);
    // A currency the player does not hold reads as 0.
    EXPECT_EQ(data.GetCurrencyBalance("TC"), 0);
    // The frozen clock stands at 12:00 on 10 March 2026, and the JSON says 12:10.
    EXPECT_EQ(data.GetCurrency("QT")->NextRechargeTime, clock.Now.AddMinutes(10));
}

// The entry closes in 40 seconds and resuming stops 30 seconds earlier, which leaves 10. After 20
// seconds it is open but can no longer be resumed. After 40 it is closed, as the closing moment
// itself no longer counts as open.
TEST(PlayerData, ARaceEntryCanBeResumedUntilHalfAMinuteBeforeItCloses) {
    FrozenServerClock clock;
    PlayerData data;
    data.ActiveRaceEntry.emplace();
    data.ActiveRaceEntry->RaceType = "Campaign";
    data.ActiveRaceEntry->TrackId = "usa_easy_01";
    data.ActiveRaceEntry->DeviceId = "dev";
    data.ActiveRaceEntry->UTCCloseTime = Iso(clock.Now.AddSeconds(40));
    // Much later than the closing time, to show that the session's end does not keep the entry
    // open.
    data.ActiveRaceEntry->UTCSessionEndTime = Iso(clock.Now.AddMinutes(30));
    data.DeriveAfterRefresh();
    // The entry asks the clock at each call, so moving the clock is enough and nothing has to be
    // derived again.
    const PlayerData::RaceEntry& entry = *data.ActiveRaceEntry;
    EXPECT_TRUE(entry.IsOpen());
    EXPECT_TRUE(entry.CanResume());
    EXPECT_EQ(entry.ResumeWindowTimeRemaining().TotalSeconds(), 10);
    EXPECT_TRUE(entry.IsValidEntry("Campaign", "usa_easy_01", "dev"));
    EXPECT_FALSE(entry.IsValidEntry("Campaign", "usa_easy_01", "other"));

    clock.Set(clock.Now.AddSeconds(20));
    EXPECT_TRUE(entry.IsOpen());
    EXPECT_FALSE(entry.CanResume());
    // Set has moved Now, so this adds to the first step: 40 seconds in all.
    clock.Set(clock.Now.AddSeconds(20));
    EXPECT_FALSE(entry.IsOpen());
    EXPECT_FALSE(entry.IsValidEntry("Campaign", "usa_easy_01", "dev"));
}

TEST(PlayerData, TutorialsAreStoredUnderTheirNamesAndUnknownValuesAreRefused) {
    PlayerData data;
    Engine::LogCapture capture;
    data.CompleteTutorial(PlayerData::Tutorials::FTUE_Tickets);
    EXPECT_TRUE(data.HasCompletedTutorial(PlayerData::Tutorials::FTUE_Tickets));
    EXPECT_FALSE(data.HasCompletedTutorial(PlayerData::Tutorials::FTUE_Introduction));
    // Kept by name and not by number, so the stored value does not depend on the order of the
    // enum.
    EXPECT_TRUE(data.CompletedTutorials.contains("FTUE_Tickets"));
    // A number without an enumerator has no name to be stored under, so it is logged and the set
    // keeps its single entry.
    data.CompleteTutorial(PlayerData::Tutorials(7));
    EXPECT_EQ(data.CompletedTutorials.size(), 1u);
    EXPECT_EQ(capture.Count(Engine::LogType::Error, "7 is not a valid Tutorial key."), 1);
}

// Past spending and the balance are added up: 3000 + 799 falls one short of 3800, 3000 + 800 meets
// it.
TEST(PlayerData, TrackCurrencyAlreadyHeldCountsTowardsUnlockingEverything) {
    PlayerData data;
    data.TrackUnlockLifetimeSpend = 3000;
    data.Currencies["TC"].Balance = 799;
    EXPECT_FALSE(data.CanUnlockAllTracks(3800));
    data.Currencies["TC"].Balance = 800;
    EXPECT_TRUE(data.CanUnlockAllTracks(3800)) << "exactly the cap unlocks everything";
}

TEST(PlayerData, ABadTrackResultIsSkippedAndTheOthersArrive) {
    FrozenServerClock clock;
    PlayerData data;
    Engine::LogCapture capture;
    // The time of "b" is a word where a number is needed. Only that entry is dropped, although it
    // stands between two good ones.
    Vantle::RequestValue::Json(R"({"a": {"Time": 41000, "Unlocked": true},
                                   "b": {"Time": "fast"},
                                   "c": {"Time": 52000, "Medal": 1}})")
        .ApplyTo(&data.TrackResults, Engine::FieldTypeOf<decltype(data.TrackResults)>());
    data.DeriveAfterRefresh();
    EXPECT_EQ(data.TrackResults.size(), 2u);
    EXPECT_EQ(data.GetTrackFinishTime("a"), 41000);
    // A track without a result answers -1, the same as one not finished.
    EXPECT_EQ(data.GetTrackFinishTime("b"), -1);
    EXPECT_EQ(data.TryGetTrackResult("c")->Medal, Medal::Silver);
    // Counted without a text to match, so any further error would fail the test as well.
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 1);
}
