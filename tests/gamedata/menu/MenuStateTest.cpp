/*
 * Drives MenuState through race sessions and a save to disk, and checks what reaches the summary
 * of the day. A session must be started before runs count. Its runs gather in ActiveRaceSession,
 * and ending it folds them into a daily summary and awards the medals. Days are named by the
 * midnight that closes them, so the afternoon of 10 March belongs to 11 March. The server clock is
 * frozen where the outcome depends on today.
 */
#include "gamedata/menu/MenuState.h"

#include "../GameDataSupport.h"
#include "engine/platform/DataFolder.h"
#include "framework/data/DataTypes.h"
#include "framework/data/PlayFabJsonSerializer.h"
#include "gamedata/GamedataTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace Tandor;
using Engine::DateTime;
using Tandor::Testing::FrozenServerClock;

namespace {

// Time limits from bronze to gold, slowest first: 43000 beats only the first, 39990 beats all
// three.
const std::vector<int> kMedals = {45000, 42000, 40000};

/// One session of runs on "e1", ended.
void Session(MenuState& state, DateTime ticketEnd, std::vector<int> finishes, int qualifying = 60000) {
    // The -1 stands for no earlier personal best.
    state.StartRaceSession("e1", -1, ticketEnd);
    // The odd 0.9 of a metre shows where the distance is rounded: a run adds 1234 whole metres.
    for (int time : finishes)
        state.UpdateRaceSummary(1234.9f, 0, time);
    state.EndRaceSession(kMedals, qualifying);
    EXPECT_FALSE(state.ActiveRaceSession);
}

} // namespace

TEST(MenuState, ARunKeepsTheBestFinishAndCountsCleanOnes) {
    MenuState state;
    state.UpdateRaceSummary(100, 0, 41000); // no session: nothing
    // The ticket ends at 18:00 on 10 March, so the session counts for the day closing at midnight,
    // 11 March 00:00.
    state.StartRaceSession("e1", 43000, DateTime(2026, 3, 10, 18));
    EXPECT_EQ(state.ActiveRaceSession->PersonalBest, 43000);
    EXPECT_EQ(state.ActiveRaceSession->SessionExpireValidDate, DateTime(2026, 3, 11));
    // A reference into the open session: it follows the later updates, but must not be read once
    // the session has ended.
    const MenuState::EventSummary& run = state.ActiveRaceSession->RaceSummary;
    state.UpdateRaceSummary(10.5f, 0, -1);
    EXPECT_EQ(run.BestTime, -1) << "a first run not finished leaves no best";
    state.UpdateRaceSummary(1000.9f, 2, 41000);
    state.UpdateRaceSummary(500, 0, -1);
    EXPECT_EQ(run.BestTime, 41000) << "a run not finished keeps the best";
    state.UpdateRaceSummary(500, 0, 40500);
    EXPECT_EQ(run.BestTime, 40500);
    // The run sent before the session started is not among the four.
    EXPECT_EQ(run.Starts, 4);
    EXPECT_EQ(run.Finishes, 2);
    // A clean finish needs both a time and a zero as second argument. The 41000 run had 2 there
    // and the two runs without a time do not count, which leaves 40500.
    EXPECT_EQ(run.CleanFinishes, 1);
    // Metres are cut to whole numbers run by run: 10 + 1000 + 500 + 500 = 2010. Cutting the sum of
    // 2011.4 would give 2011.
    EXPECT_EQ(run.MetersTravelled, 2010);
}

// With the clock at noon on 10 March, a ticket ending on 12 March at 01:00 would point to 13
// March, but the runs were driven today and land on 11 March. A ticket that ended yesterday at
// 23:00 keeps its own day, 10 March.
TEST(MenuState, EndingASessionFoldsItIntoTheRightDay) {
    FrozenServerClock clock(DateTime(2026, 3, 10, 12));
    struct Case {
        DateTime ticketEnd;
        DateTime day;
    } cases[] = {
        {DateTime(2026, 3, 10, 23), DateTime(2026, 3, 11)},
        {DateTime(2026, 3, 12, 1), DateTime(2026, 3, 11)},
        {DateTime(2026, 3, 9, 23), DateTime(2026, 3, 10)},
    };
    for (const Case& c : cases) {
        MenuState state;
        Session(state, c.ticketEnd, {39990});
        ASSERT_EQ(state.DailySummaries.size(), 1u);
        EXPECT_NE(state.GetDailySummary(c.day), nullptr) << c.day.ToIsoString();
    }
}

// A gold also counts as a silver and a bronze, so a best of 39990 gives {1, 1, 1} and 43000 only
// the bronze. A best slower than the qualifying time earns nothing: 39990 beats the gold limit but
// not 39000. The -1 of an unfinished run must not pass for a very fast time.
TEST(MenuState, MedalsOfTheDayAreCumulativeAndNeedAQualifyingBest) {
    FrozenServerClock clock(DateTime(2026, 3, 10, 12));
    struct Case {
        std::vector<int> finishes;
        int qualifying;
        std::array<int, 3> gsb; // gold, silver, bronze of the day
        Medal medal;
    } cases[] = {
        {{41000, 39990}, 60000, {1, 1, 1}, Medal::Gold},
        {{43000}, 60000, {0, 0, 1}, Medal::Bronze},
        {{-1}, 60000, {0, 0, 0}, Medal::None},
        {{39990}, 39000, {0, 0, 0}, Medal::None},
    };
    for (const Case& c : cases) {
        MenuState state;
        Session(state, DateTime(2026, 3, 10, 20), c.finishes, c.qualifying);
        const MenuState::DailySummary* day = state.GetDailySummary(DateTime(2026, 3, 11));
        ASSERT_NE(day, nullptr);
        EXPECT_EQ((std::array<int, 3>{day->GoldMedals, day->SilverMedals, day->BronzeMedals}), c.gsb);
        const MenuState::EventSummary* event = day->GetEventSummaryForTrack("e1");
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->Medal, c.medal);
        EXPECT_EQ(day->Starts, int(c.finishes.size())) << "runs count whatever the medal";
        // Two runs give 2468, not the 2469 that cutting their sum of 2469.8 would give.
        EXPECT_EQ(event->MetersTravelled, 1234 * int(c.finishes.size()));
    }
}

TEST(MenuState, SavingAndLoadingKeepsWhatIsStoredAndDropsOldDays) {
    FrozenServerClock clock(DateTime(2026, 3, 10, 12));
    Vantle::RegisterDataTypes();
    RegisterGamedataTypes();
    // The process id keeps test processes that run at the same time out of each other's folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tandor-menustate-test-" + std::to_string(::getpid()));
    // The first load below must find no file, and an ASSERT that fails returns before the clean-up
    // at the end, so a repeat in this process could meet old data.
    std::filesystem::remove_all(folder);
    Engine::DataFolder::Set(folder);
    Vantle::PlayFabJsonSerializer serializer;

    // Stays blank and serves as the pattern for the instances below, so what they hold after
    // loading came from the file.
    MenuState source;
    source.Name = "MenuState";
    // The returned handle owns the object; the reference taken from it is good only while the
    // handle lives.
    auto saved = Vantle::Serializable::Instantiate(&serializer, source);
    auto& state = static_cast<MenuState&>(*saved);
    // This also ties the state to its file, as Serialize() is given no name.
    state.Deserialize(MenuState::FileNameFor("P1")); // a first sign-in: nothing there yet
    state.GetOrCreateDailySummary(DateTime(2026, 3, 11)).Finishes = 4;
    state.GetOrCreateDailySummary(DateTime(2026, 3, 9)).Finishes = 2;
    state.GetOrCreateDailySummary(DateTime(2026, 3, 8)).Finishes = 1; // before yesterday
    state.StartRaceSession("e1", 41000, DateTime(2026, 3, 10, 20));
    // One step of 1/40 second, so that the timings hold something that a default value could not
    // match.
    state.ActiveRaceSession->RaceTimings.Step(1.0f / 40);
    state.DailyMissions["M7"].UniqueId = "M7";
    state.DailyMissions["M7"].New = false;
    state.DailyMissions["M7"].SeenValue = 2;
    UserTouchInputControlScheme layout;
    layout.AutoAccelerate = false;
    // The fourth number is the height, which is checked after loading.
    layout.Brake = {0.1f, 0.2f, 0.3f, 0.4f};
    state.CustomControlScheme = layout;
    EXPECT_EQ(state.ActiveControlSchemeIndex, 0) << "a new account starts on the first preset";
    state.ActiveControlSchemeIndex = -1; // chosen as the designer's Apply chooses it
    state.Units = UnitSystem::Imperial;
    state.Serialize();

    auto loaded = Vantle::Serializable::Instantiate(&serializer, source);
    auto& back = static_cast<MenuState&>(*loaded);
    back.Deserialize(MenuState::FileNameFor("P1"));
    EXPECT_EQ(back.Units, UnitSystem::Imperial);
    // Counted from 10 March, the summary dated 9 March is still kept and the one of 8 March is
    // gone.
    EXPECT_EQ(back.DailySummaries.size(), 2u);
    EXPECT_EQ(back.GetDailySummary(DateTime(2026, 3, 11))->Finishes, 4);
    EXPECT_EQ(back.GetDailySummary(DateTime(2026, 3, 8)), nullptr);
    ASSERT_TRUE(back.ActiveRaceSession);
    EXPECT_EQ(back.ActiveRaceSession->SessionExpireValidDate, DateTime(2026, 3, 11));
    EXPECT_EQ(back.ActiveRaceSession->PersonalBest, 41000);
    EXPECT_EQ(back.ActiveRaceSession->RaceTimings.ToString(),
              state.ActiveRaceSession->RaceTimings.ToString());
    EXPECT_FLOAT_EQ(back.ActiveRaceSession->RaceTimings.ElapsedTime, 1.0f / 40);
    ASSERT_TRUE(back.DailyMissions.contains("M7"));
    EXPECT_FALSE(back.DailyMissions.at("M7").New);
    EXPECT_EQ(back.DailyMissions.at("M7").SeenValue, 2);
    ASSERT_TRUE(back.CustomControlScheme);
    EXPECT_FALSE(back.CustomControlScheme->AutoAccelerate);
    EXPECT_FLOAT_EQ(back.CustomControlScheme->Brake.Height, 0.4f);
    EXPECT_EQ(back.ActiveControlSchemeIndex, -1);
    // Index -1 stands for the custom layout, so a scheme is found only if that layout came back
    // too.
    EXPECT_TRUE(back.ActiveControlScheme().has_value());
    EXPECT_FALSE(back.DefaultControlScheme);

    // A stored layout of the wrong length is left unset.
    back.CustomControlScheme.reset();
    // Shortens the stored list while the typed layout is empty, so the file gets a list that
    // cannot be a layout. The list has values to remove because it was read back with the layout
    // above.
    back.CustomControlSchemeRaw.pop_back();
    back.Serialize();
    auto again = Vantle::Serializable::Instantiate(&serializer, source);
    again->Deserialize(MenuState::FileNameFor("P1"));
    EXPECT_FALSE(static_cast<MenuState&>(*again).CustomControlScheme);
    std::filesystem::remove_all(folder);
}
