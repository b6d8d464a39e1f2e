/*
 * Checks how missions are drawn from the title's templates, how their progress is read from the
 * player's days, and how they are sorted for display. Title parameters and templates are set
 * first, then DeriveAfterRefresh runs, and only then does SelectMissions fill the slots. A
 * scripted source of numbers replaces chance, so a draw can be foretold. Progress tests leave
 * selection out: they fill a MenuState by hand and ask for the value of a mission on a given day.
 */
#include "gamedata/missions/MissionFactory.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"

#include "../GameDataSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

using namespace Tandor;
using Tandor::Testing::MakeCampaign;

namespace {

/// Draws from a script of numbers (each taken modulo the range), then zeroes.
MissionFactory::RandomRange Scripted(std::vector<int> draws) {
    // Held by a shared pointer because the returned function outlives this call and may be copied:
    // copies go on with one script instead of each starting it anew.
    auto queue = std::make_shared<std::deque<int>>(draws.begin(), draws.end());
    return [queue](int n) {
        if (queue->empty()) return 0;
        int v = queue->front();
        queue->pop_front();
        // Draws must not be negative, or the remainder would be negative too. With a range of 2, a
        // draw of 3 gives 1.
        return v % n;
    };
}

// Call it before DeriveAfterRefresh. A template added under an id already in use replaces the
// earlier one.
void AddTemplate(TitleData& title, const std::string& id, const std::string& function, int points) {
    TitleData::Mission m;
    m.Function = function;
    m.PointsReward = points;
    title.Missions[id] = m;
}

// The first lookup creates the track's result, so no earlier entry is needed. The tier is set as
// well, since event missions ask for tracks of certain tiers.
void Unlock(PlayerData& player, const std::string& track, const std::string& tier) {
    player.TrackResults[track].TrackId = track;
    player.TrackResults[track].TierId = tier;
    player.TrackResults[track].Unlocked = true;
}

} // namespace

// The plain spread gives three slots at VIP level 0. The VIP spread of one slot is gone through
// once for level 1 and once for level 2, so 3 + 2 × 1 = 5.
TEST(MissionFactory, SlotsFollowTheSpreadThenTheVIPSpreadTwice) {
    TitleData title;
    MakeCampaign(title);
    title.Parameters.MissionSpread_01 = {10, 10, 20};
    title.Parameters.MissionSpreadVIP_01 = {30};
    for (auto [id, f, p] : {std::tuple{"r10", "Races", 10},
                            {"c10", "CleanRaces", 10},
                            {"k20", "Kilometers", 20},
                            {"g30", "MedalsGold", 30},
                            {"s30", "MedalsSilver", 30}})
        AddTemplate(title, id, f, p);
    title.DeriveAfterRefresh();
    PlayerData player;
    // The draws are all 0, even after the script runs out. It is therefore the rule against
    // repeats, not chance, that makes neighbouring slots differ.
    auto list = MissionFactory(Scripted({0, 0})).SelectMissions(title, player);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 5u);
    std::vector<std::pair<int, int>> slots;
    for (const MissionData& m : *list)
        slots.emplace_back(m.PointsReward, m.VIPLevel);
    // Pairs of points and VIP level, in slot order.
    EXPECT_EQ(slots, (std::vector<std::pair<int, int>>{{10, 0}, {10, 0}, {20, 0}, {30, 1}, {30, 2}}));
    EXPECT_NE((*list)[0].Function, (*list)[1].Function) << "no repeat while one is possible";
    EXPECT_NE((*list)[3].Function, (*list)[4].Function);
    EXPECT_EQ((*list)[0].MissionId, "r10");
}

// The first pass refuses a mission that is already in the list. Without a second pass that lets it
// in, the second slot would stay empty and there would be no list at all.
TEST(MissionFactory, ASingleTemplateFillsTwoSlotsOnlyOnTheSecondPass) {
    TitleData title;
    title.Parameters.MissionSpread_01 = {10, 10};
    title.Parameters.MissionSpreadCount = 1;
    title.Parameters.MissionSpreadVIPCount = 1;
    AddTemplate(title, "r10", "Races", 10);
    title.DeriveAfterRefresh();
    PlayerData player;
    auto list = MissionFactory(Scripted({})).SelectMissions(title, player);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1].MissionId, "r10");
}

TEST(MissionFactory, EventMissionsNeedAnUnlockedTrackOfTheirTiers) {
    TitleData title;
    MakeCampaign(title);
    title.Parameters.MissionSpread_01 = {10, 10};
    title.Parameters.MissionSpreadVIP_01 = {};
    AddTemplate(title, "ev", "SpecificEvent", 10);
    AddTemplate(title, "gold", "EventEasyMedGoldMedal", 10);
    AddTemplate(title, "km", "Kilometers", 10);
    title.DeriveAfterRefresh();

    PlayerData newcomer; // no unlocked track: the event templates are passed over
    Engine::LogCapture capture;
    // Two of the three templates need a track, so Kilometers is all that is left for both slots.
    auto none = MissionFactory(Scripted({0, 0, 0})).SelectMissions(title, newcomer);
    ASSERT_TRUE(none);
    EXPECT_EQ((*none)[0].MissionId, "km");
    EXPECT_EQ((*none)[1].MissionId, "km") << "one repeat is allowed when nothing else fits";

    PlayerData player;
    // One track in each of two tiers, so that one template can give two different missions.
    Unlock(player, "e1", "usa_easy");
    Unlock(player, "m1", "usa_medium");
    // Two track missions on different tracks are no repeat; on the same track they are.
    auto list = MissionFactory(Scripted({0, 0, 0, 0, 0, 1})).SelectMissions(title, player);
    ASSERT_TRUE(list);
    EXPECT_EQ((*list)[0].MissionId, "ev");
    EXPECT_EQ((*list)[0].TrackId, "e1");
    EXPECT_EQ((*list)[1].MissionId, "ev");
    EXPECT_EQ((*list)[1].TrackId, "m1");
    // Copies, so the change of track below leaves the list alone. A result of 0 from CompareTo
    // means the two count as the same mission.
    MissionData a = (*list)[0], b = (*list)[1];
    EXPECT_NE(a.CompareTo(b), 0);
    b.TrackId = "e1";
    EXPECT_EQ(a.CompareTo(b), 0);
}

// The 10-point slot could be filled, but nothing is worth 40 points. The answer is then no list,
// not a shorter one.
TEST(MissionFactory, NoTemplatesOfASlotsPointsGiveNoList) {
    TitleData title;
    title.Parameters.MissionSpread_01 = {10, 40};
    AddTemplate(title, "r10", "Races", 10);
    title.DeriveAfterRefresh();
    PlayerData player;
    Engine::LogCapture capture;
    EXPECT_FALSE(MissionFactory(Scripted({})).SelectMissions(title, player));
    // At least one, since the number of times a slot is tried is not part of the promise; the
    // closing message must come exactly once.
    EXPECT_GE(capture.Count(Engine::LogType::Error,
                            "No mission templates for the specified points, TitleData needs fixing"),
              1);
    EXPECT_EQ(capture.Count(Engine::LogType::Error, "Failed to generate a full list of missions"), 1);
}

// Distance counts in whole kilometres, so 12999 metres are 12, or 10 when the target is 10. A
// medal on a track also satisfies the lower ones: the silver on "e1" meets a silver or bronze
// mission but not a gold one. A track without a summary, such as "m1", gives 0.
TEST(MissionFactory, ProgressCountsTheMissionsDayCappedAtItsTarget) {
    Testing::FrozenServerClock clock;
    MenuState state;
    Engine::DateTime day(2026, 3, 11);
    MenuState::DailySummary& summary = state.GetOrCreateDailySummary(day);
    summary.MetersTravelled = 12999;
    summary.Finishes = 5;
    summary.CleanFinishes = 2;
    summary.GoldMedals = 1;
    summary.SilverMedals = 2;
    summary.BronzeMedals = 3;
    // Called twice on purpose: the second call must find the record made by the first, or finishes
    // and medal would end up apart.
    summary.GetOrCreateEventSummaryForTrack("e1").Finishes = 3;
    summary.GetOrCreateEventSummaryForTrack("e1").Medal = Medal::Silver;
    struct Case {
        MissionFactory::FunctionType function;
        std::string track;
        int target;
        int value;
    } cases[] = {
        {MissionFactory::FunctionType::Kilometers, "", 20, 12},
        {MissionFactory::FunctionType::Kilometers, "", 10, 10},
        {MissionFactory::FunctionType::Races, "", 20, 5},
        {MissionFactory::FunctionType::CleanRaces, "", 20, 2},
        {MissionFactory::FunctionType::SpecificEvent, "e1", 20, 3},
        {MissionFactory::FunctionType::SpecificEvent, "m1", 20, 0},
        {MissionFactory::FunctionType::SpecificEvent, "", 20, 0},
        {MissionFactory::FunctionType::EventEasyMedGoldMedal, "e1", 1, 0},
        {MissionFactory::FunctionType::EventHardSilverMedal, "e1", 1, 1},
        {MissionFactory::FunctionType::EventExpertBronzeMedal, "e1", 1, 1},
        {MissionFactory::FunctionType::MedalsGold, "", 20, 1},
        {MissionFactory::FunctionType::MedalsSilver, "", 20, 2},
        {MissionFactory::FunctionType::MedalsBronze, "", 20, 3},
    };
    for (const Case& c : cases) {
        MissionFactory::Mission m;
        m.Function = c.function;
        m.TrackId = c.track;
        m.TargetValue = c.target;
        m.ValidDate = day;
        EXPECT_EQ(MissionFactory::GetValueForMissionId(state, m), c.value)
            << MissionFactory::FunctionTypeName(c.function);
        // The same mission moved to the next day finds no summary and reads 0 instead of failing.
        m.ValidDate = day.AddDays(1);
        EXPECT_EQ(MissionFactory::GetValueForMissionId(state, m), 0) << "a day without a summary";
    }

    // With a race session open, its finishes and distance count on top.
    state.StartRaceSession("e1", -1, day);
    // One finish and 2500 metres, left in the open session and not yet folded into the day.
    state.UpdateRaceSummary(2500, 0, 41000);
    MissionFactory::Mission races;
    races.Function = MissionFactory::FunctionType::Races;
    races.TargetValue = 10;
    // GetRaceValueForMissionId starts from this value and not from the day's summary. The target
    // of 10 leaves room, so the cap does not hide what is added.
    races.CurrentValue = 5;
    EXPECT_EQ(MissionFactory::GetRaceValueForMissionId(state, races), 6);
    races.Function = MissionFactory::FunctionType::Kilometers;
    // 5 plus the session's 2 whole kilometres. The 999 metres left over from the day are not
    // joined to it: 12999 + 2500 would have crossed three kilometre marks.
    EXPECT_EQ(MissionFactory::GetRaceValueForMissionId(state, races), 7);
    races.Function = MissionFactory::FunctionType::MedalsGold;
    // Medals are awarded when a session ends, so an open one adds none.
    EXPECT_EQ(MissionFactory::GetRaceValueForMissionId(state, races), 5);
}

// The input is out of order on purpose. The claimed mission is Premium and still comes last, so
// being claimed weighs more than the VIP level. That level only decides between the two ready
// ones.
TEST(MissionOrder, ClaimableMissionsComeFirstAndClaimedOnesLast) {
    auto make = [](const char* id, bool complete, bool claimed, bool locked, VIPLevels vip) {
        MissionFactory::Mission m;
        m.UniqueId = id;
        m.TargetValue = 1;
        // Completeness follows from value and target: 1 of 1 is complete, 0 of 1 is not.
        m.CurrentValue = complete ? 1 : 0;
        m.Claimed = claimed;
        m.Locked = locked;
        m.VIPLevel = vip;
        return m;
    };
    std::vector<MissionFactory::Mission> missions = {
        make("claimed", true, true, false, VIPLevels::Premium),
        make("locked", false, false, true, VIPLevels::Basic),
        make("open", false, false, false, VIPLevels::None),
        make("ready", true, false, false, VIPLevels::None),
        make("ready-premium", true, false, false, VIPLevels::Premium),
    };
    // CompareTo must give a consistent order, as the sort requires one. Missions that compare
    // equal would keep their input order.
    std::stable_sort(missions.begin(), missions.end(),
                     [](const MissionFactory::Mission& a, const MissionFactory::Mission& b) {
                         return a.CompareTo(b) < 0;
                     });
    std::vector<std::string> order;
    for (const MissionFactory::Mission& m : missions)
        order.push_back(m.UniqueId);
    EXPECT_EQ(order, (std::vector<std::string>{"ready-premium", "ready", "open", "locked", "claimed"}));
}

// Case counts, so "races" is no match for "Races". The Try form answers an unknown name with
// nothing, the other one throws, so callers choose by whether a bad name is expected. Event
// missions are the ones tied to a track, which "MedalsBronze" is not.
TEST(MissionFactory, FunctionNamesAreExact) {
    EXPECT_EQ(MissionFactory::TryFunctionTypeFromString("EventHardSilverMedal"),
              MissionFactory::FunctionType::EventHardSilverMedal);
    EXPECT_EQ(MissionFactory::TryFunctionTypeFromString("races"), std::nullopt);
    EXPECT_THROW(MissionFactory::FunctionTypeFromString("Laps"), std::invalid_argument);
    EXPECT_TRUE(MissionFactory::IsEventMission("EventExpertBronzeMedal"));
    EXPECT_FALSE(MissionFactory::IsEventMission("MedalsBronze"));
}
