// Play-throughs of a race from the menu: the hub's race button, a tier and a track, the track
// preview, the load, the pre-race card and its race buttons, the race and the ways out of it.
#include "support/KeyDriver.h"
#include "support/PlayWorld.h"

#include "application/VantleApplication.h"
#include "engine/platform/Input.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "gamedata/Globals.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/player/PlayerData.h"
#include "race/RaceConfig.h"
#include "race/RaceManager.h"
#include "race/hub/RaceComponents.h"
#include "race/rules/RaceBehaviour.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/selection/RegionTierButton.h"
#include "screens/menu/selection/RegionTierSelectController.h"
#include "screens/menu/selection/TrackButton.h"
#include "screens/menu/selection/TrackSelectController.h"
#include "screens/race/PostRaceController.h"
#include "screens/race/RaceRootController.h"
#include "screens/widgets/CounterText.h"
#include "screens/widgets/PlayablesButton.h"

namespace Tandor::Testing {
namespace {

class RacePlay : public PlayWorld {
protected:
    /// Drives with the keys until the race screen leaves (finish, end of session) or time runs out.
    /// A restart (a crash off the road) starts a fresh autopilot from the grid.
    bool DriveUntilRaceEnds(double maxSeconds = 240) {
        RaceComponents* race = Race();
        if (!race) return false;
        std::unique_ptr<KeyDriver> driver;
        for (int frame = 0; frame < int(maxSeconds * 60) && OnScreen("Race"); ++frame) {
            if (race->RaceManager->Stage == RaceStage::Countdown) driver.reset();
            if (!driver && race->RaceManager->Stage == RaceStage::Race) driver = KeyDriver::For(*race);
            if (driver) driver->Step();
            Frame();
        }
        if (driver) driver->Release();
        Frame();
        return !OnScreen("Race");
    }
    RaceComponents* Race() const {
        return App() ? dynamic_cast<RaceComponents*>(App()->GetObject("RaceComponents")) : nullptr;
    }
};

TEST_F(RacePlay, FromTheHubThroughThePreviewAndATicketIntoARaceAgainstTheGoldGhost) {
    ASSERT_TRUE(OpenFirstTrackPreview());
    Seconds(0.5);
    Screenshot("track-preview");
    EXPECT_NE(FindButton("GO TO RACE"), nullptr);
    EXPECT_EQ(FindButton("RACE GOLD"), nullptr);

    ASSERT_TRUE(LoadToPreRace());
    Screenshot("pre-race");
    ASSERT_NE(Race(), nullptr);
    EXPECT_EQ(FindButton("GO TO RACE"), nullptr);
    PlayerData* player = Menu::Player(App());
    ASSERT_NE(player, nullptr);
    int tickets = player->GetCurrencyBalance(Globals::CurrencyId_Tickets);
    ASSERT_GT(tickets, 0);

    ASSERT_TRUE(Tap("RACE GOLD"));
    ASSERT_TRUE(WaitForScreen("Race", 60 * 10));
    EXPECT_EQ(Race()->RaceConfig()->CustomGhostId, "Track");
    ASSERT_TRUE(player->ActiveRaceEntry.has_value());
    EXPECT_EQ(player->GetCurrencyBalance(Globals::CurrencyId_Tickets), tickets - 1);
    MenuState* menu = Menu::Menus(App());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->ActiveRaceSession.has_value());
    EXPECT_EQ(menu->ActiveRaceSession->TrackId, Race()->RaceConfig()->TrackId);
    Seconds(4);
    Screenshot("race-gold");
}

TEST_F(RacePlay, TheFirstRaceButtonShowsTheTicketHelpBeforeAnyTicketIsSpent) {
    ASSERT_TRUE(OpenFirstTrackPreview());
    ASSERT_TRUE(LoadToPreRace());
    PlayerData* player = Menu::Player(App());
    int tickets = player->GetCurrencyBalance(Globals::CurrencyId_Tickets);
    ASSERT_TRUE(Tap("RACE"));
    // A first help shows its introduction before the pages.
    ASSERT_TRUE(Pump([&] { return OnScreen("TicketsHelp") || OnScreen("HelpIntro"); }));
    Seconds(0.5);
    Screenshot("ticket-help");
    EXPECT_FALSE(player->ActiveRaceEntry.has_value());
    EXPECT_EQ(player->GetCurrencyBalance(Globals::CurrencyId_Tickets), tickets);
    auto* preRace = Engine::Resources::Load<PreRaceController>("screens/PreRace");
    ASSERT_NE(preRace, nullptr);
    EXPECT_TRUE(preRace->AttemptingAutoStart());
}

// The whole road of a race session, pressed as a player presses it: the keys hold the touch buttons.
TEST_F(RacePlay, ARaceSessionFromThePreviewThroughRestartsAndATallyBackToTheMenu) {
    ASSERT_TRUE(OpenFirstTrackPreview());
    Seconds(0.5);
    Screenshot("session-preview");
    ASSERT_TRUE(LoadToPreRace());
    PlayerData* player = Menu::Player(App());
    ASSERT_NE(player, nullptr);
    const std::string track = Race()->RaceConfig()->TrackId;
    const int pointsBefore = player->Points;

    // A ticket opens the session; the gold button races the track's gold ghost.
    ASSERT_TRUE(Tap("RACE GOLD"));
    ASSERT_TRUE(WaitForScreen("Race", 60 * 10));
    EXPECT_NE(Race()->GhostCar(), nullptr) << "the gold ghost races alongside";
    Frames(20);
    Screenshot("session-countdown");
    Seconds(3);
    {
        std::unique_ptr<KeyDriver> driver = KeyDriver::For(*Race());
        ASSERT_NE(driver, nullptr);
        for (int i = 0; i < 180; ++i) {
            driver->Step();
            Frame();
        }
    }
    Frame();
    Screenshot("session-race");

    // Pause stands the race still in place of the race screen; resume goes on from there.
    const int before = Race()->RaceManager->CurrentRaceTime();
    ASSERT_TRUE(Tap("Pause"));
    ASSERT_TRUE(WaitForScreen("RacePause"));
    EXPECT_FALSE(OnScreen("Race"));
    Seconds(1);
    Screenshot("session-pause");
    EXPECT_LE(Race()->RaceManager->CurrentRaceTime() - before, 50);
    ASSERT_TRUE(Tap("RESUME"));
    ASSERT_TRUE(WaitForScreen("Race"));
    Seconds(0.5);
    EXPECT_GT(Race()->RaceManager->CurrentRaceTime(), before);

    // R restarts at once: a new countdown from the grid.
    PressKey(int(Engine::KeyCode::R));
    ASSERT_TRUE(Pump([&] { return Race()->RaceManager->Stage == RaceStage::Countdown; }, 10));
    Seconds(3.2);
    ASSERT_EQ(Race()->RaceManager->Stage, RaceStage::Race);

    // Off the track for longer than the grace restarts the race too. The walls keep a car on this
    // track, so it is lifted over them, as a car that jumps out lands.
    {
        Seconds(1);
        Engine::Transform& car = Race()->LocalPlayer()->Vehicle->GetTransform();
        car.SetPosition(car.Position() + car.Right() * 30.0f);
        Frames(2);
        RaceBehaviour* rules = Race()->LocalPlayer()->Behaviour();
        ASSERT_NE(rules, nullptr);
        EXPECT_TRUE(rules->IsOffTrack || Race()->RaceManager->Stage == RaceStage::Countdown);
        Screenshot("session-off-track");
        ASSERT_TRUE(Pump([&] { return Race()->RaceManager->Stage == RaceStage::Countdown; }, 60 * 3));
        EXPECT_TRUE(OnScreen("Race"));
    }
    Seconds(3.2);

    // A whole lap to the finish; the results, then the post-race screen.
    bool ended = DriveUntilRaceEnds();
    if (!ended) Screenshot("x-stuck");
    ASSERT_TRUE(ended) << Race()->RaceManager->CurrentRaceTime() << " stage "
                       << int(Race()->RaceManager->Stage);
    ASSERT_TRUE(WaitForScreen("RaceResults"));
    const int finish = Race()->LocalPlayer()->FinishTime;
    ASSERT_GT(finish, 0);
    Seconds(1);
    Screenshot("session-results");
    PressKey(int(Engine::KeyCode::Space));
    ASSERT_TRUE(WaitForScreen("PostRace"));
    Seconds(2);
    Screenshot("session-post-race");

    // Race again while the ticket lasts, then retire from the pause screen.
    ASSERT_TRUE(Tap("RACE AGAIN"));
    ASSERT_TRUE(WaitForScreen("Race"));
    Seconds(4);
    ASSERT_TRUE(Tap("Pause"));
    ASSERT_TRUE(WaitForScreen("RacePause"));
    ASSERT_TRUE(Tap("RETIRE"));
    ASSERT_TRUE(WaitForScreen("RetireDialog"));
    Screenshot("session-retire");
    ASSERT_TRUE(Tap("YES"));

    // The session ends on the server and the tally counts what it paid.
    ASSERT_TRUE(WaitForScreen("PostRace"));
    auto* post = Engine::Resources::Load<PostRaceController>("screens/PostRace");
    ASSERT_NE(post, nullptr);
    ASSERT_TRUE(Pump([&] { return post->HasSessionEnded(); }, 60 * 10));
    Seconds(1.5);
    Screenshot("session-tally");
    ASSERT_TRUE(Pump([&] { return !post->TypedView()->IsTallying(); }, 60 * 30));
    const int earned = player->Points - pointsBefore;
    EXPECT_GT(earned, 0);
    EXPECT_EQ(int(post->TypedView()->_pointsCounter->Value()), earned)
        << "the tally shows what the server paid";
    Seconds(2);
    Screenshot("session-tally-done");

    // The cash-out fills the driver strip; a new level opens its splash.
    ASSERT_TRUE(Tap("COLLECT XP"));
    ASSERT_TRUE(WaitForScreen("LevelUpSplash", 60 * 10));
    Seconds(1);
    Screenshot("session-level-up");
    Back();
    ASSERT_TRUE(WaitForScreen("PostRace"));
    Seconds(4);
    Screenshot("session-cashed-out");

    // Out to the pre-race card or, after a tier opened, straight to the menu; both end there.
    ASSERT_TRUE(Tap("Exit"));
    ASSERT_TRUE(Pump([&] { return OnScreen("PreRace") || OnScreen("LoadMainMenu") || OnScreen("Hub"); }));
    if (!OnScreen("LoadMainMenu") && !OnScreen("Hub")) {
        // The pre-race card of the same track, with the missions the race moved on shown first.
        int calm = 0;
        ASSERT_TRUE(Pump(
            [&] {
                if (OnScreen("HelpIntro"))
                    PressKey(int(Engine::KeyCode::Space));
                else if (OnScreen("DailyMissionsHelp") || OnScreen("DriverLevelHelp"))
                    Tap("CONTINUE");
                else if (OnScreen("DailyMissions"))
                    Back();
                bool alone = OnScreen("PreRace") && !OnScreen("HelpIntro") && !OnScreen("DailyMissions") &&
                             !OnScreen("DailyMissionsHelp");
                calm = alone ? calm + 1 : 0;
                return calm > 120;
            },
            60 * 20))
            << FocusedScreens();
        Seconds(0.5);
        Screenshot("session-pre-race-again");
        Back();
    }
    ASSERT_TRUE(Pump([&] { return OnScreen("LoadMainMenu") || OnScreen("MenuRoot"); }, 60 * 5))
        << FocusedScreens();
    if (OnScreen("LoadMainMenu")) Screenshot("session-leaving");
    // The menu comes back on the track list the race was chosen from.
    ASSERT_TRUE(WaitForScreen("TrackSelection", 60 * 20));
    EXPECT_EQ(App()->GetObject("RaceComponents"), nullptr) << "the race hub goes with the race scene";
    Seconds(1);
    Screenshot("session-menu");

    // The new best's ghost goes up to the server.
    ASSERT_TRUE(Pump([&] { return player->GetTrackGhostStatus(track) == GhostStatus::Cloud; }, 60 * 30))
        << "ghost status " << int(player->GetTrackGhostStatus(track));
}

} // namespace
} // namespace Tandor::Testing
