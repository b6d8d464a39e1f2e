// Play-throughs of the menus past the hub: tier and track selection with a track unlock, the
// daily missions over several days, and the leaderboard with a driver's profile and a report.
#include "support/PlayWorld.h"

#include "application/VantleApplication.h"
#include "backend/FacebookHelper.h"
#include "backend/PlayFabPlayerProfile.h"
#include "backend/PlayFabPlayerSession.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/widgets/Button.h"
#include "gamedata/player/PlayerData.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/leaderboard/LeaderboardController.h"
#include "server/BackendServer.h"
#include "server/Operator.h"
#include "server/Store.h"

#include <algorithm>

namespace Tandor::Testing {
namespace {

class MenusPlay : public PlayWorld {
protected:
    /// Back until the hub holds the focus; false when it takes more than a few presses.
    bool BackToHub() {
        for (int i = 0; i < 6 && !OnScreen("Hub"); ++i) {
            Back();
            Seconds(0.6);
        }
        return OnScreen("Hub");
    }
};

TEST_F(MenusPlay, ALockedTrackIsUnlockedWithTrackKeysAfterAQuestion) {
    ASSERT_TRUE(StartNewGame());
    Grant("TC", 150);
    Restart();
    ASSERT_TRUE(WaitForScreen("Hub"));
    PlayerData* player = Menu::Player(App());
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->GetCurrencyBalance("TC"), 150);

    ASSERT_TRUE(Tap("RACE"));
    ASSERT_TRUE(WaitForScreen("TrackSelection"));
    Seconds(1);
    Screenshot("tier-selection");
    ASSERT_TRUE(Tap("USA | Easy 03"));
    ASSERT_TRUE(WaitForScreen("TrackUnlockDialog"));
    Seconds(0.5);
    EXPECT_NE(FindText("Unlock USA | Easy 03 for 100 track keys? It stays yours for good."), nullptr);
    Screenshot("track-unlock-dialog");
    ASSERT_TRUE(Tap("YES"));
    ASSERT_TRUE(Pump([&] { return player->GetCurrencyBalance("TC") == 50; }));
    ASSERT_TRUE(WaitForScreen("TrackSelection"));
    Seconds(1.5);
    Screenshot("track-unlocked");

    // Fifty keys are not enough for the next one: the game says so and asks nothing.
    ASSERT_TRUE(Tap("USA | Easy 04"));
    EXPECT_TRUE(Pump([&] { return FindText("You do not have enough for that yet.") != nullptr; }));
    EXPECT_FALSE(OnScreen("TrackUnlockDialog"));
    EXPECT_EQ(player->GetCurrencyBalance("TC"), 50);

    Seconds(3);
    ASSERT_TRUE(BackToHub());
}

TEST_F(MenusPlay, DailyMissionsComeWithTheDayAndTheirHelpOpensOnce) {
    ASSERT_TRUE(StartNewGame());
    ASSERT_TRUE(Tap("Missions"));
    // The first visit explains the screen before it shows.
    ASSERT_TRUE(ReadHelpUntil("DailyMissions"));
    Seconds(1);
    Screenshot("daily-missions");
    ASSERT_TRUE(BackToHub());

    // A day later there are new missions; the help does not come again.
    Seconds(2);
    Quit();
    Server().Clock.Advance(24 * 3600);
    Launch();
    ASSERT_TRUE(WaitForScreen("Hub"));
    ASSERT_TRUE(Tap("Missions"));
    ASSERT_TRUE(WaitForScreen("DailyMissions"));
    Seconds(1);
    EXPECT_FALSE(OnScreen("DailyMissionsHelp"));
    Screenshot("daily-missions-next-day");
    ASSERT_TRUE(Tap("HOW IT WORKS"));
    ASSERT_TRUE(WaitForScreen("DailyMissionsHelp"));
    Seconds(0.5);
    Screenshot("help-daily-missions");
    ASSERT_TRUE(ReadHelpUntil("DailyMissions"));
}

TEST_F(MenusPlay, TheLeaderboardScrollsAndOpensADriversProfileWhichCanBeReported) {
    ASSERT_TRUE(StartNewGame());
    ASSERT_TRUE(Tap("LEADERBOARDS"));
    ASSERT_TRUE(WaitForScreen("Leaderboard"));
    Seconds(2);
    Screenshot("leaderboard");
    Drag(640, 560, 640, 260);
    Seconds(1);
    Screenshot("leaderboard-scrolled");
    // A row opens its details; its profile button opens that driver's profile.
    std::vector<Engine::Button*> rows = VisibleButtons();
    ASSERT_TRUE(Pump([&] { return FindButton("PROFILE") != nullptr || !rows.empty(); }));
    if (!FindButton("PROFILE")) {
        for (Engine::Button* row : VisibleButtons())
            if (row->GetSceneObject().Name.rfind("Row", 0) == 0) {
                TapButton(*row);
                break;
            }
    }
    ASSERT_TRUE(Pump([&] { return FindButton("PROFILE") != nullptr; }, 120)) << FocusedScreens();
    Screenshot("leaderboard-row-open");
    ASSERT_TRUE(Tap("PROFILE"));
    ASSERT_TRUE(WaitForScreen("PlayerDetails"));
    Seconds(1);
    Screenshot("profile-other-driver");
    EXPECT_NE(FindText("Computer 01"), nullptr);
    ASSERT_TRUE(Tap("REPORT NAME"));
    ASSERT_TRUE(WaitForScreen("ReportDialog"));
    Seconds(0.5);
    Screenshot("report-dialog");
    ASSERT_TRUE(Tap("YES"));
    ASSERT_TRUE(WaitForScreen("PlayerDetails"));
    ASSERT_TRUE(BackToHub());
}

TEST_F(MenusPlay, FriendsAskForAFacebookLinkAndALinkListsThemAtOnce) {
    ASSERT_TRUE(StartNewGame());
    ASSERT_TRUE(Tap("LEADERBOARDS"));
    ASSERT_TRUE(WaitForScreen("Leaderboard"));
    Seconds(1);
    ASSERT_TRUE(Tap("FRIENDS"));
    Seconds(1);
    ASSERT_TRUE(Pump([&] {
        return FindText("Link your Facebook account to race your friends here.") != nullptr;
    })) << FocusedScreens();
    Seconds(1);
    Screenshot("leaderboard-friends-link");

    Vantle::FacebookHelper::ConfiguredToken = IssueSocialToken("Play Tester");
    ASSERT_TRUE(Tap("LINK FACEBOOK"));
    auto* board = Engine::Resources::Load<LeaderboardController>("screens/Leaderboard");
    ASSERT_NE(board, nullptr);
    // No further press: the link itself brings the friends list, which holds the player.
    ASSERT_TRUE(Pump([&] { return board->mResults.has_value(); })) << FocusedScreens();
    EXPECT_TRUE(board->mShowingFriends);
    EXPECT_TRUE(board->mFacebookConnected);
    const std::string me = Menu::Profile(App())->Id();
    EXPECT_TRUE(std::any_of(board->mResults->begin(), board->mResults->end(),
                            [&](const LeaderboardResult& row) { return row.Id() == me; }));
    Seconds(1);
    EXPECT_EQ(FindText("Link your Facebook account to race your friends here."), nullptr);
    EXPECT_EQ(FindButton("LINK FACEBOOK"), nullptr);
    Screenshot("leaderboard-friends-linked");
    ASSERT_TRUE(BackToHub());
}

TEST_F(MenusPlay, TheInfoBarOpensTheOwnProfileAndItsMedals) {
    ASSERT_TRUE(StartNewGame());
    ASSERT_TRUE(Tap("Level"));
    ASSERT_TRUE(WaitForScreen("PlayerDetails"));
    Seconds(1);
    Screenshot("profile-own");
    // A player who has not chosen a name goes by the one the boards give them.
    const Vantle::PlayFabPlayerProfile* profile = Menu::Profile(App());
    ASSERT_NE(profile, nullptr);
    const std::string boardName = "Player-" + profile->Id().substr(0, 5);
    EXPECT_NE(FindText(boardName), nullptr) << boardName;
    // The player does not report themself.
    EXPECT_EQ(FindButton("REPORT NAME"), nullptr);
    ASSERT_TRUE(Tap("SKILL RATING  >"));
    ASSERT_TRUE(WaitForScreen("PlayerMedals"));
    Seconds(1);
    Screenshot("profile-medals");
    ASSERT_TRUE(BackToHub());
    ASSERT_TRUE(Tap("Help"));
    ASSERT_TRUE(WaitForScreen("DriverLevelHelp"));
    Seconds(0.5);
    Screenshot("help-driver-level");
    ASSERT_TRUE(ReadHelpUntil("Hub"));
}

} // namespace
} // namespace Tandor::Testing
