// Play-throughs of a race from the menu: the hub's race button, a tier and a track, the track
// preview, the load, the pre-race card and its race buttons, the race and the ways out of it.
#include "support/KeyDriver.h"
#include "support/PlayWorld.h"

#include "application/VantleApplication.h"
#include "backend/PlayFabPlayerSession.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Input.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "gamedata/Globals.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/player/PlayerData.h"
#include "race/RaceConfig.h"
#include "race/RaceManager.h"
#include "race/cameras/CameraManager.h"
#include "race/hub/RaceComponents.h"
#include "race/rules/RaceBehaviour.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/leaderboard/LeaderboardController.h"
#include "screens/menu/profile/PlayerDetailsController.h"
#include "screens/menu/selection/RegionTierButton.h"
#include "screens/menu/selection/RegionTierSelectController.h"
#include "screens/menu/selection/TrackButton.h"
#include "screens/menu/selection/TrackSelectController.h"
#include "screens/race/PostRaceController.h"
#include "screens/race/RaceController.h"
#include "screens/race/RaceRootController.h"
#include "screens/race/RecoveredSessionController.h"
#include "screens/widgets/CounterText.h"
#include "screens/widgets/PlayablesButton.h"
#include "server/BackendServer.h"
#include "server/Operator.h"
#include "server/ServerContent.h"
#include "server/Store.h"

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
    /// From a new game through a ticket and one finished lap to the post-race screen; the finish time.
    int RaceOneLap() {
        if (!OpenFirstTrackPreview() || !LoadToPreRace() || !Tap("RACE GOLD") || !WaitForScreen("Race", 600))
            return -1;
        Seconds(3.2);
        if (!DriveUntilRaceEnds() || !WaitForScreen("RaceResults")) return -1;
        int finish = Race()->LocalPlayer()->FinishTime;
        PressKey(int(Engine::KeyCode::Space));
        if (!WaitForScreen("PostRace")) return -1;
        Seconds(1);
        return finish;
    }
    /// Sets the signed-in player's balance of a currency on the server, as an operator would.
    void GrantOnServer(const std::string& currency, int amount) {
        Vantle::PlayFabPlayerSession* session = Menu::Session(App());
        ASSERT_NE(session, nullptr);
        Tandor::Store store({Tandor::BackendServer::DatabaseFile(Server().Dir.Path)});
        const std::filesystem::path folder = ServerContent::FindFolder();
        ServerContent content = ServerContent::Load(folder, ServerContent::FindMeasuredTimes(folder));
        Tandor::Operator(store, content, Server().Clock).Grant(session->Id, currency, amount);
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
    ASSERT_TRUE(Race()->CameraManager);
    EXPECT_EQ(Race()->CameraManager->ActiveCameraKey(), CameraManager::Camera::Cutscene)
        << "the card stands over the track's own view of itself";
    EXPECT_EQ(FindButton("GO TO RACE"), nullptr);
    PlayerData* player = Menu::Player(App());
    ASSERT_NE(player, nullptr);
    int tickets = player->GetCurrencyBalance(Globals::CurrencyId_Tickets);
    ASSERT_GT(tickets, 0);

    ASSERT_TRUE(Tap("RACE GOLD"));
    ASSERT_TRUE(WaitForScreen("Race", 60 * 10));
    EXPECT_EQ(Race()->RaceConfig()->CustomGhostId, "Track");
    EXPECT_EQ(Race()->CameraManager->ActiveCameraKey(), CameraManager::Camera::Chase) << "driven from behind";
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
    ASSERT_TRUE(Race()->GhostRecorder.ReplayGhost().has_value()) << "the gold ghost races alongside";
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
    ASSERT_NE(Race()->GhostCar(), nullptr);
    EXPECT_TRUE(Race()->GhostRecorder.IsReplaying());
    EXPECT_TRUE(Race()->GhostCar()->GetSceneObject().ActiveInHierarchy()) << "the ghost car is shown";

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

    // Minimising, which takes the focus too, pauses once: one back press is the race again.
    Minimise();
    Frames(3);
    EXPECT_TRUE(OnScreen("RacePause")) << FocusedScreens();
    Restore();
    Frames(2);
    Back();
    ASSERT_TRUE(WaitForScreen("Race", 60)) << FocusedScreens();
    Seconds(0.5);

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
        ASSERT_TRUE(SettleOnPreRace()) << FocusedScreens();
        Seconds(0.5);
        Screenshot("session-pre-race-again");
        // The options inside a race offer no log-out: nothing there would take the race down first.
        ASSERT_TRUE(Tap("Options"));
        ASSERT_TRUE(WaitForScreen("MenuOptions"));
        ASSERT_TRUE(Tap("ACCOUNT"));
        Seconds(1);
        Screenshot("session-race-options-account");
        EXPECT_EQ(FindButton("LOG OUT"), nullptr);
        Back();
        ASSERT_TRUE(Pump([&] { return OnScreen("PreRace") && !OnScreen("MenuOptions"); }, 60 * 3));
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

    // Another driver, on another phone, sees the medal on the leaderboard.
    const std::string first = Menu::Session(App())->Id;
    Quit();
    DeviceId = "play-device-2";
    Engine::DataFolder::Set(Server().Dir.Path / "device-2");
    std::filesystem::create_directories(Server().Dir.Path / "device-2");
    Launch();
    ASSERT_TRUE(StartNewGame());
    ASSERT_TRUE(Tap("LEADERBOARDS"));
    ASSERT_TRUE(WaitForScreen("Leaderboard"));
    auto* board = Engine::Resources::Load<LeaderboardController>("screens/Leaderboard");
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(Pump([&] { return board->mResults.has_value(); }, 60 * 10));
    const LeaderboardResult* row = nullptr;
    for (const LeaderboardResult& result : *board->mResults)
        if (result.Id() == first) row = &result;
    ASSERT_NE(row, nullptr) << "the first driver is on the board";
    Seconds(1);
    Screenshot("session-leaderboard-other-driver");
    const std::string name = row->DisplayNameSafe;
    // Further down, below the computer drivers: scrolled to by finger.
    for (int i = 0; i < 20 && !FindText(name); ++i) {
        Drag(640, 600, 640, 400);
        Seconds(0.5);
    }
    if (!FindText(name))
        for (Engine::ScrollRect* scroll :
             board->TypedView()->GetSceneObject().GetComponentsInChildren<Engine::ScrollRect>())
            for (float at = 1; at >= 0; at -= 0.05f) {
                scroll->SetVerticalNormalizedPosition(at);
                Seconds(0.2);
                // On past the row's first sight, so that the whole row is in the view.
                if (FindText(name)) {
                    scroll->SetVerticalNormalizedPosition(std::max(0.0f, at - 0.08f));
                    Seconds(0.5);
                    break;
                }
            }
    Engine::SceneObject* label = FindText(name);
    if (!label) Screenshot("x-board");
    ASSERT_NE(label, nullptr) << name << " at " << row->Position() << " " << row->DisplayName();
    Engine::Button* button = nullptr;
    for (Engine::SceneObject* at = label; at && !button; at = at->Parent())
        button = at->GetComponent<Engine::Button>();
    ASSERT_NE(button, nullptr);
    TapButton(*button);
    // The row opens; its own profile button leads to the driver.
    Engine::Button* profile = nullptr;
    ASSERT_TRUE(Pump(
        [&] {
            for (Engine::Button* candidate : VisibleButtons())
                for (Engine::SceneObject* at = &candidate->GetSceneObject(); at; at = at->Parent())
                    if (at == &button->GetSceneObject() && candidate != button) profile = candidate;
            return profile != nullptr;
        },
        120));
    TapButton(*profile);
    ASSERT_TRUE(WaitForScreen("PlayerDetails"));
    Seconds(1);
    Screenshot("session-medal-seen-by-another");
    auto* details = Engine::Resources::Load<PlayerDetailsController>("screens/PlayerDetails");
    ASSERT_TRUE(details && details->LeaderboardResult_);
    EXPECT_EQ(details->LeaderboardResult_->Id(), first);
    const std::array<int, 3>& medals = details->LeaderboardResult_->MedalTally;
    EXPECT_GE(medals[0] + medals[1] + medals[2], 1) << "the medal won on the first track";
}

// The game closed in the middle of a session: the menu offers the race back; declining tallies the
// session, and the lap's time stands as the track's best.
TEST_F(RacePlay, AGameClosedMidSessionOffersTheRaceBackAndDecliningKeepsItsBestTime) {
    const int finish = RaceOneLap();
    ASSERT_GT(finish, 0);
    PlayerData* before = Menu::Player(App());
    const std::string track = Race()->RaceConfig()->TrackId;
    ASSERT_TRUE(before && before->ActiveRaceEntry);

    Restart();
    ASSERT_TRUE(Pump([&] { return OnScreen("RaceResumeDialog"); }, 60 * 30)) << FocusedScreens();
    Seconds(1);
    Screenshot("resume-dialog");
    EXPECT_NE(FindText("Back into your race?"), nullptr);
    ASSERT_TRUE(Tap("NO"));

    ASSERT_TRUE(WaitForScreen("RecoveredSession", 60 * 5));
    Seconds(1);
    Screenshot("recovered-session");
    EXPECT_EQ(FindButton("RACE AGAIN"), nullptr) << "no racing again from a recovered session";
    ASSERT_TRUE(Tap("CONTINUE"));
    auto* recovered = Engine::Resources::Load<RecoveredSessionController>("screens/RecoveredSession");
    ASSERT_NE(recovered, nullptr);
    ASSERT_TRUE(Pump([&] { return recovered->HasSessionEnded(); }, 60 * 10));
    Seconds(2);
    Screenshot("recovered-session-tally");
    PlayerData* player = Menu::Player(App());
    EXPECT_EQ(player->GetTrackFinishTime(track), finish) << "the session's best is the track's best";
    EXPECT_FALSE(player->ActiveRaceEntry && player->ActiveRaceEntry->IsOpen());

    // The tally may be skipped and left; the menu is where it was, with the missions the session
    // moved on to show.
    auto atMenu = [&] { return (OnScreen("Hub") || OnScreen("TrackSelection")) && !OnScreen("HelpIntro"); };
    for (int i = 0; i < 12 && !atMenu(); ++i) {
        if (OnScreen("HelpIntro"))
            PressKey(int(Engine::KeyCode::Space));
        else if (OnScreen("LevelUpSplash") || OnScreen("DailyMissions"))
            Back();
        else if (Engine::Button* button = FindButton("CONTINUE"))
            TapButton(*button);
        else if (Engine::Button* collect = FindButton("COLLECT XP"))
            TapButton(*collect);
        Seconds(3);
    }
    EXPECT_TRUE(OnScreen("Hub") || OnScreen("TrackSelection")) << FocusedScreens();
}

// The server down when the session ends: an error, the session stays open, and the next try pays
// the session once.
TEST_F(RacePlay, AServerDownAtTheEndOfASessionShowsAnErrorAndALaterTryPaysOnce) {
    ExpectLogged("Couldn't connect");
    ExpectLogged("127.0.0.1:1");
    ExpectLogged("ExitRace");
    ExpectLogged("SendHeartbeat");
    ASSERT_GT(RaceOneLap(), 0);
    PlayerData* player = Menu::Player(App());
    const int points = player->Points;
    StopServer();
    ASSERT_TRUE(Tap("RETIRE"));
    ASSERT_TRUE(WaitForScreen("PostRaceRetireDialog"));
    ASSERT_TRUE(Tap("YES"));
    ASSERT_TRUE(
        Pump([&] { return FindText("Could not reach the server. Please try again.") != nullptr; }, 60 * 10))
        << FocusedScreens();
    Screenshot("session-end-server-down");
    auto* post = Engine::Resources::Load<PostRaceController>("screens/PostRace");
    EXPECT_FALSE(post->HasSessionEnded());
    Seconds(4);

    // The ticket still runs: retiring again sends the whole end again.
    StartServer();
    ASSERT_TRUE(Tap("RETIRE"));
    ASSERT_TRUE(WaitForScreen("PostRaceRetireDialog"));
    ASSERT_TRUE(Tap("YES"));
    ASSERT_TRUE(Pump([&] { return post->HasSessionEnded(); }, 60 * 10));
    const int paid = player->Points - points;
    EXPECT_GT(paid, 0);
    // A second press skips the tally; it sends nothing more.
    ASSERT_TRUE(Pump([&] { return !post->TypedView()->IsTallying(); }, 60 * 30));
    EXPECT_EQ(int(post->TypedView()->_pointsCounter->Value()), paid);
    ASSERT_TRUE(Pump(
        [&] {
            std::optional<bool> done;
            player->Refresh(std::nullopt, [&](bool ok) { done = ok; });
            return Pump([&] { return done.has_value(); }, 120) && player->Points == points + paid;
        },
        3));
}

// No tickets: the race button opens the refill, and buying tickets goes on into the race.
TEST_F(RacePlay, WithoutTicketsTheRaceButtonSellsARefillAndGoesOnIntoTheRace) {
    ASSERT_TRUE(OpenFirstTrackPreview());
    ASSERT_TRUE(LoadToPreRace());
    PlayerData* player = Menu::Player(App());
    GrantOnServer(Globals::CurrencyId_Tickets, -player->GetCurrencyBalance(Globals::CurrencyId_Tickets));
    std::optional<bool> refreshed;
    player->Refresh(std::nullopt, [&](bool ok) { refreshed = ok; });
    ASSERT_TRUE(Pump([&] { return refreshed.has_value(); }));
    ASSERT_EQ(player->GetCurrencyBalance(Globals::CurrencyId_Tickets), 0);

    ASSERT_TRUE(Tap("RACE GOLD"));
    ASSERT_TRUE(WaitForScreen("TicketRefill"));
    Seconds(0.5);
    Screenshot("no-tickets-refill");
    ASSERT_TRUE(Tap("BUY"));
    ASSERT_TRUE(WaitForScreen("Race", 60 * 10)) << "the purchase goes on into the race";
    EXPECT_TRUE(player->ActiveRaceEntry.has_value());
    EXPECT_EQ(player->GetCurrencyBalance(Globals::CurrencyId_Tickets), 4) << "five bought, one spent";
}

// The ticket runs out in the middle of a race: the race goes on to its finish with the session's end
// shown, and then the session can only be ended.
TEST_F(RacePlay, ATicketThatRunsOutMidRaceLetsTheRaceFinishAndThenEndsTheSession) {
    ASSERT_TRUE(OpenFirstTrackPreview());
    ASSERT_TRUE(LoadToPreRace());
    ASSERT_TRUE(Tap("RACE GOLD"));
    ASSERT_TRUE(WaitForScreen("Race", 60 * 10));
    Seconds(3.2);
    PlayerData* player = Menu::Player(App());
    ASSERT_TRUE(player->ActiveRaceEntry.has_value());
    const double left = player->ActiveRaceEntry->TicketTimeRemaining().TotalSeconds();
    ASSERT_GT(left, 10);
    Server().Clock.Advance(left - 2);
    auto* race = Engine::Resources::Load<RaceController>("screens/Race");
    ASSERT_NE(race, nullptr);
    ASSERT_TRUE(Pump([&] { return race->TicketExpired; }, 60 * 5));
    EXPECT_TRUE(OnScreen("Race")) << "the race goes on";
    Seconds(1);
    Screenshot("ticket-expired-race");

    ASSERT_TRUE(DriveUntilRaceEnds());
    ASSERT_TRUE(WaitForScreen("RaceResults"));
    PressKey(int(Engine::KeyCode::Space));
    ASSERT_TRUE(WaitForScreen("PostRace"));
    Seconds(1);
    Screenshot("ticket-expired-post-race");
    EXPECT_EQ(FindButton("RACE AGAIN"), nullptr) << "no racing on a closed ticket";
    ASSERT_TRUE(Tap("CONTINUE"));
    auto* post = Engine::Resources::Load<PostRaceController>("screens/PostRace");
    ASSERT_TRUE(Pump([&] { return post->HasSessionEnded(); }, 60 * 10));
    EXPECT_GT(player->GetTrackFinishTime(Race()->RaceConfig()->TrackId), 0);
}

// A heartbeat the server does not answer: the sign-in-again dialog comes over the menu, and once the
// server is back its retry signs in and goes.
TEST_F(RacePlay, AHeartbeatThatFailsOpensTheSignInAgainDialogWhichSignsInAndCloses) {
    ExpectLogged("Couldn't connect");
    ExpectLogged("127.0.0.1:1");
    ASSERT_TRUE(StartNewGame());
    StopServer();
    ASSERT_TRUE(Pump([&] { return OnScreen("Reconnecting"); }, 60 * 150)) << FocusedScreens();
    Seconds(1);
    Screenshot("reconnecting");
    StartServer();
    ASSERT_TRUE(
        Pump([&] { return FindButton("TRY AGAIN") != nullptr || !OnScreen("Reconnecting"); }, 60 * 10));
    if (OnScreen("Reconnecting")) {
        ASSERT_TRUE(Tap("TRY AGAIN"));
    }
    ASSERT_TRUE(Pump([&] { return !OnScreen("Reconnecting"); }, 60 * 15)) << FocusedScreens();
    EXPECT_TRUE(Pump([&] { return OnScreen("Hub"); }, 60 * 2)) << FocusedScreens();
}

} // namespace
} // namespace Tandor::Testing
