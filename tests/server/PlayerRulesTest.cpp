/*
 * Drives the player rules directly on a PlayerState in memory, with no server or database. The
 * fixture creates a new account, and each test then changes the player, the content or the time
 * and calls the rules through Ctx(). Time moves only when a test assigns Now, so expiry can be
 * checked to the millisecond. A race is an Enter followed by an Exit, and the tests read the
 * outcome both from the returned rewards and from the player's fields.
 */
#include "ServerTestSupport.h"
#include "server/TimeText.h"

#include <gtest/gtest.h>

using namespace Tandor;
using namespace Tandor::PlayerRules;
using Tandor::Testing::kNoon;

namespace {

constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMinute = 60 * kSecond;

// usa_easy_01 is free: qualifying 60000, medals 52500 / 48750 / 45000, rewards 100 / 200 / 300.
const std::string kFree = "usa_easy_01";

class PlayerRulesTest : public ::testing::Test {
protected:
    ServerContent Content = Testing::TestContent();
    std::int64_t Now = kNoon;
    PlayerState Player;

    void SetUp() override {
        Player.Id = "00000000000000A1";
        InitNewAccount(Player, Ctx(), "pass");
    }
    // Built anew for each call, so that a change a test makes to Now or Content reaches the next
    // rule it calls.
    RuleContext Ctx() const { return RuleContext{Content.Title, Content.Settings, Now}; }
    bool Enter(const std::string& track, const std::string& device = "dev") {
        return EnterRace(Player, Ctx(), {"Campaign", track, "", "car", device, "entry"});
    }
    // Gives the amount of the first reward, or -1 when nothing was paid, so a test can tell no
    // payment from a payment of 0. The kind of reward is not checked here; the XP statistic is
    // compared separately.
    int Exit(int time, const std::string& track = kFree) {
        auto out = ExitRace(Player, Ctx(), "Campaign", track, time, "dev");
        return out.Rewards.empty() ? -1 : out.Rewards[0].second;
    }
    void DropPasses() { Player.Inventory.clear(); }
};

} // namespace

TEST_F(PlayerRulesTest, ExitRacePaysMedalsAndImprovementOnlyForABetterTimeOnTheEntrysTrack) {
    ASSERT_TRUE(Enter(kFree));
    // 47000 is under 52500 and 48750 but not 45000, so two medals pay 100 + 200. The first time on
    // a track is measured against the qualifying time.
    EXPECT_EQ(Exit(47000), 300 + 1300); // bronze + silver, floor(0.1 × (60000 − 47000))
    ASSERT_TRUE(Enter(kFree));
    EXPECT_EQ(Exit(44000), 300 + 300); // gold added, floor(0.1 × (47000 − 44000))
    EXPECT_EQ(Player.Statistic("XP"), 2200);
    const TrackResult& r = Player.TrackResults[kFree];
    EXPECT_EQ(r.Time, 44000);
    EXPECT_EQ(r.Medal, 2);
    EXPECT_EQ(r.XPEarnedFromMedals, 600);
    EXPECT_EQ(r.XPEarnedFromRaceTime, 1600);
    EXPECT_EQ(r.DeviceId, "dev");

    struct Case {
        const char* what;
        int time;
        std::string track;
        std::int64_t wait;
    };
    // The stored time is 44000 by now. The 40000 runs would beat it, so they fail only for their
    // track or their lateness. With the two races above, the test makes seven entries, within the
    // ten tickets of a new account.
    const Case nothing[] = {{"slower", 44500, kFree, 0},
                            {"unfinished", -1, kFree, 0},
                            {"another track", 40000, "usa_easy_02", 0},
                            {"over qualifying", 70000, kFree, 0},
                            {"after the session", 40000, kFree, 31 * kMinute}};
    for (const Case& c : nothing) {
        ASSERT_TRUE(Enter(kFree)) << c.what;
        Now += c.wait;
        EXPECT_EQ(Exit(c.time, c.track), -1) << c.what;
        // An exit closes the entry even when it pays nothing, so each further attempt needs an
        // entry of its own.
        EXPECT_FALSE(Player.ActiveRaceEntry) << c.what;
        // Put back so that the next case enters at the same moment as this one did.
        Now -= c.wait;
    }
    EXPECT_EQ(Exit(40000), -1) << "a repeat without an entry pays nothing";
    EXPECT_EQ(Player.Statistic("XP"), 2200);
    EXPECT_EQ(Player.Statistics.count(kFree), 0u) << "only a verified upload writes the track statistic";
}

TEST_F(PlayerRulesTest, EnterRaceSpendsOneTicketPerEntry) {
    EXPECT_EQ(Player.Balance("QT"), 10);
    ASSERT_TRUE(Enter(kFree));
    ASSERT_TRUE(Enter(kFree)) << "the same open entry again";
    // Two calls for the same open entry cost one ticket together, 10 - 1 = 9. A client may
    // therefore repeat the call without paying twice.
    EXPECT_EQ(Player.Balance("QT"), 9);
    EXPECT_FALSE(Enter("usa_easy_03")) << "a paid track not yet unlocked";
    EXPECT_FALSE(Enter("usa_medium_01")) << "a tier above the driver's level";
    EXPECT_FALSE(EnterRace(Player, Ctx(), {"Tutorial", kFree, "", "car", "dev", "e"}));

    Player.LeaseDevice = "other";
    Player.LeaseExpiryMs = Now + kMinute;
    EXPECT_FALSE(Enter("usa_easy_02")) << "another device holds the lease";
    // Ends the other device's lease; otherwise the next refusal would not show that an empty
    // ticket balance is enough to refuse an entry.
    Player.LeaseExpiryMs = 0;

    Player.Currencies["QT"] = 0;
    EXPECT_FALSE(Enter("usa_easy_02"));
    GrantPass(Player, Ctx(), "VIP_Premium", 1, "premium");
    EXPECT_TRUE(Enter("usa_easy_02")) << "Premium races without tickets";
    EXPECT_EQ(Player.Balance("QT"), 0);
}

TEST_F(PlayerRulesTest, UnlockTrackChecksLevelAndFundsAndCountsTheSpend) {
    EXPECT_FALSE(UnlockTrack(Player, Ctx(), "usa_easy_03"));
    Player.Currencies["TC"] = 150;
    EXPECT_TRUE(UnlockTrack(Player, Ctx(), "usa_easy_03"));
    EXPECT_TRUE(UnlockTrack(Player, Ctx(), "usa_easy_03")) << "again: nothing more is charged";
    EXPECT_TRUE(UnlockTrack(Player, Ctx(), kFree)) << "a free track counts as unlocked";
    // Of the four calls only the second one charges: 150 - 100 = 50. The lifetime spend grows by
    // the same 100.
    EXPECT_EQ(Player.Balance("TC"), 50);
    EXPECT_EQ(Player.TrackUnlockLifetimeSpend, 100);
    // Unlocking creates a result for a track not yet driven, and -1 stands for no time and no
    // medal. Medal 0 is already bronze.
    EXPECT_EQ(Player.TrackResults["usa_easy_03"].Time, -1);
    EXPECT_EQ(Player.TrackResults["usa_easy_03"].Medal, -1);
    // More than enough money, so the level alone is what refuses the medium track.
    Player.Currencies["TC"] = 1000;
    EXPECT_FALSE(UnlockTrack(Player, Ctx(), "usa_medium_01")) << "level 1 < 3";
    EXPECT_FALSE(UnlockTrack(Player, Ctx(), "nowhere"));
}

TEST_F(PlayerRulesTest, EvaluateCurrencyRechargesByPeriodAndKeepsTheNextTimeWithinOnePeriod) {
    struct Case {
        bool vip;
        int balance;
        std::int64_t next; // relative to now; 0 means unset
        int balanceAfter;
        std::int64_t nextAfter;
    };
    // A ticket comes every 300 seconds with the starting pass and every 600 without one. In the
    // second case tickets fall due at -650, -350 and -50 seconds, so 3 becomes 6 and the next is
    // due at -650 + 900 = 250.
    const std::int64_t vip = 300 * kSecond, plain = 600 * kSecond;
    const Case cases[] = {
        {true, 10, 100 * kSecond, 10, vip},          // full: the next time is one period ahead
        {true, 3, -650 * kSecond, 6, 250 * kSecond}, // three periods elapsed
        {true, 8, -10000 * kSecond, 10, vip},        // capped
        {true, 12, -1000 * kSecond, 12, vip},        // above the cap: never lowered
        {true, 4, 7000 * kSecond, 4, vip},           // out of range: pulled back
        {false, 2, 0, 2, plain},                     // unset
        {false, 1, -1 * kSecond, 2, plain - kSecond},
    };
    for (const Case& c : cases) {
        // The passes are not given back, so the cases without one have to stay at the end of the
        // table.
        if (!c.vip) DropPasses();
        Player.Currencies["QT"] = c.balance;
        // 0 is passed on as it is, since adding Now would turn the unset time into one that is due
        // right now.
        Player.NextTicketMs = c.next == 0 ? 0 : Now + c.next;
        EvaluateCurrency(Player, Ctx());
        EXPECT_EQ(Player.Balance("QT"), c.balanceAfter) << c.balance << " " << c.next;
        EXPECT_EQ(Player.NextTicketMs - Now, c.nextAfter) << c.balance << " " << c.next;
    }
}

TEST_F(PlayerRulesTest, ClaimingWrapsDailyPointsAndGrantsTrackCurrencyThenTickets) {
    // Tuning of its own, whatever the shipped title data holds.
    Content.Title.Parameters.DailyPointsTargetThreshold = 100;
    Content.Title.Parameters.TrackCurrencyPerThresholdReward = 100;
    Content.Title.Parameters.TrackUnlockCurrencyCostCap = 3800;
    MissionCollection day;
    day.ExpireMs = Now + kMinute;
    // The fourth value is the pass level a mission asks for and the last one its points. M3 at
    // level 1 is open to the Basic driver of this test, M4 at level 2 is not.
    day.Missions["M1"] = {"races_10", "", false, 0, 30};
    day.Missions["M2"] = {"clean_10", "", false, 0, 40};
    day.Missions["M3"] = {"km_10", "", false, 1, 50};
    day.Missions["M4"] = {"km_20", "", false, 2, 50};
    Player.DailyMissions = day;

    ClaimOutcome a = ClaimMissionReward(Player, Ctx(), {"M1", "M2", "M3"});
    ASSERT_TRUE(a.Valid);
    EXPECT_EQ(Player.Balance("DP"), 20) << "120 wraps at 100, keeping the rest";
    ASSERT_EQ(a.Rewards.size(), 1u);
    EXPECT_EQ(a.Rewards[0], (std::pair<std::string, int>{"TC", 100}));

    EXPECT_FALSE(ClaimMissionReward(Player, Ctx(), {"M1"}).Valid) << "each mission once";
    EXPECT_FALSE(ClaimMissionReward(Player, Ctx(), {"M4"}).Valid) << "Premium mission, Basic driver";
    EXPECT_FALSE(ClaimMissionReward(Player, Ctx(), {"nope"}).Valid);

    GrantPass(Player, Ctx(), "VIP_Premium", 1, "premium");
    Player.Currencies["DP"] = 60;
    Player.Currencies["TC"] = 3800; // exactly the cap: everything can be unlocked
    // 60 + 50 = 110 passes the threshold of 100 once and leaves 10. As the track currency has
    // reached its cap, the reward is paid in tickets instead.
    ClaimOutcome b = ClaimMissionReward(Player, Ctx(), {"M4"});
    ASSERT_TRUE(b.Valid);
    EXPECT_EQ(b.Rewards, (std::vector<std::pair<std::string, int>>{{"QT", 5}}));
    EXPECT_EQ(Player.Balance("DP"), 10);

    // A mission not claimed before, so that the expiry is the only reason left to refuse it. The
    // set is already closed at the exact millisecond of ExpireMs.
    Player.DailyMissions->Missions["M5"] = {"races_10", "", false, 0, 10};
    Now = day.ExpireMs;
    EXPECT_FALSE(ClaimMissionReward(Player, Ctx(), {"M5"}).Valid) << "the set has expired";
}

TEST_F(PlayerRulesTest, SelectedMissionsExpireAtMidnightAndNeverReuseAnId) {
    std::vector<MissionChoice> choice = {
        {"races_10", "", 0}, {"event_10", kFree, 0}, {"km_30", "ignored", 1}};
    ASSERT_TRUE(SelectMissions(Player, Ctx(), choice));
    EXPECT_EQ(TimeText::Format(Player.DailyMissions->ExpireMs), "2026-03-11T00:00:00.0000000Z");
    EXPECT_EQ(Player.DailyMissions->Missions.begin()->first, "M1");
    EXPECT_EQ(Player.DailyMissions->Missions["M2"].TrackId, kFree);
    EXPECT_EQ(Player.DailyMissions->Missions["M3"].TrackId, "") << "only event missions keep a track";
    EXPECT_EQ(Player.DailyMissions->Missions["M3"].PointsReward, 30) << "points come from the template";

    // The call succeeds but changes nothing: the three missions chosen first remain. A repeated
    // call cannot swap a day's missions.
    ASSERT_TRUE(SelectMissions(Player, Ctx(), {{"clean_10", "", 0}})) << "a live set is kept";
    EXPECT_EQ(Player.DailyMissions->Missions.size(), 3u);

    Now = Player.DailyMissions->ExpireMs;
    // A refusal covers the list as a whole, as with the pair in the third one, and an empty list
    // is refused too.
    const std::vector<MissionChoice> refused[] = {
        {{"no_such_template", "", 0}},
        {{"event_10", "usa_hard_01", 0}},                                 // not open to the driver
        {{"easygold_20", "usa_easy_02", 0}, {"hardsilver_30", kFree, 0}}, // wrong tier for the kind
        {},
    };
    for (const auto& r : refused)
        EXPECT_FALSE(SelectMissions(Player, Ctx(), r));
    ASSERT_TRUE(SelectMissions(Player, Ctx(), {{"clean_10", "", 0}}));
    // Numbering goes on after M3, and the refused calls used up no ids. A late claim for M1
    // therefore cannot hit a mission of the new day.
    EXPECT_EQ(Player.DailyMissions->Missions.begin()->first, "M4");
    EXPECT_EQ(TimeText::Format(Player.DailyMissions->ExpireMs), "2026-03-12T00:00:00.0000000Z");
}

TEST_F(PlayerRulesTest, UpgradeVipCostsWholeMinutesAndNeedsEnoughLeft) {
    EXPECT_FALSE(UpgradeVIP(Player, Ctx())) << "7 days cost floor(0.5 × 10080) = 5040 > 500";
    // 61 whole minutes cost floor(0.5 × 61) = 30; the 59 seconds are dropped, as 62 minutes would
    // cost 31.
    Player.Inventory[0].ExpirationMs = Now + 61 * kMinute + 59 * kSecond;
    EXPECT_TRUE(UpgradeVIP(Player, Ctx()));
    EXPECT_EQ(Player.Balance("QC"), 500 - 30);
    EXPECT_EQ(Vip(Player, Now), VipLevel::Premium);
    EXPECT_FALSE(UpgradeVIP(Player, Ctx())) << "already upgraded";

    // Turns the same pass back into a Basic one, so that the refusal below comes from the time
    // left and not from the earlier upgrade. The remaining 470 QC would cover the price of 30.
    Player.Inventory[0].UpgradeExpirationUTC.clear();
    Player.Inventory[0].ExpirationMs = Now + 60 * kMinute;
    EXPECT_FALSE(UpgradeVIP(Player, Ctx())) << "exactly the minimum left";
    DropPasses();
    EXPECT_FALSE(UpgradeVIP(Player, Ctx())) << "no Basic pass";
}

TEST_F(PlayerRulesTest, HeartbeatLeasesTheAccountToOneDeviceAtATime) {
    HeartbeatOutcome a = Heartbeat(Player, Ctx(), "A", 1);
    EXPECT_EQ(a.Verdict, HeartbeatVerdict::Valid);
    EXPECT_GT(a.ExpireMs - Now, 120 * kSecond);
    HeartbeatOutcome b = Heartbeat(Player, Ctx(), "B", 1);
    EXPECT_EQ(b.Verdict, HeartbeatVerdict::DeviceError);
    // The refused device is told when the holder's lease ends, and its attempt does not prolong
    // that lease.
    EXPECT_EQ(b.ExpireMs, a.ExpireMs);
    EXPECT_EQ(Heartbeat(Player, Ctx(), "A", 2).Verdict, HeartbeatVerdict::VersionError);
    EXPECT_FALSE(ReleaseHeartbeat(Player, Ctx(), "B")) << "only the holder frees the lease";

    // The lease is free at the exact millisecond it expires, not one later.
    Now = a.ExpireMs; // heartbeats stopped during a race: the lease lapsed
    EXPECT_EQ(Heartbeat(Player, Ctx(), "B", 1).Verdict, HeartbeatVerdict::Valid);
    EXPECT_TRUE(ReleaseHeartbeat(Player, Ctx(), "B"));
    EXPECT_EQ(Heartbeat(Player, Ctx(), "A", 1).Verdict, HeartbeatVerdict::Valid);
}

TEST_F(PlayerRulesTest, RollbackReturnsToTheVerifiedTimeWithMedalsAndXpRecomputed) {
    ASSERT_TRUE(Enter(kFree));
    Exit(44000);
    ASSERT_TRUE(Enter("usa_easy_02"));
    Exit(40000, "usa_easy_02");
    // Slower than the stored 44000, so the rollback has a verified time to return to on this track
    // and none on the second.
    AcceptVerifiedTime(Player, kFree, 50000); // an older run was verified

    ASSERT_TRUE(RollbackTrackTimes(Player, Ctx(), {kFree, "usa_easy_02"}));
    const TrackResult& a = Player.TrackResults[kFree];
    EXPECT_EQ(a.Time, 50000);
    EXPECT_EQ(a.Medal, 0);
    // 50000 beats only the bronze limit of 52500, worth 100, and the improvement is floor(0.1 ×
    // (60000 − 50000)) = 1000. The second track keeps nothing but its unlock, so the total falls
    // to 1100.
    EXPECT_EQ(a.XPEarnedFromMedals, 100);
    EXPECT_EQ(a.XPEarnedFromRaceTime, 1000);
    const TrackResult& b = Player.TrackResults["usa_easy_02"];
    EXPECT_EQ(b.Time, -1);
    EXPECT_EQ(b.Medal, -1);
    EXPECT_TRUE(b.Unlocked);
    EXPECT_EQ(Player.Statistic("XP"), 1100);
    EXPECT_FALSE(RollbackTrackTimes(Player, Ctx(), {"nowhere"}));
}
