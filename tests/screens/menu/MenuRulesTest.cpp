// The rules the menu screens compute on their own: what the info bar shows, the hub's rank, the
// sign-in's texts for each failure, the ghost-offset text and the display-name check.
#include "gamedata/menu/MenuState.h"
#include "gamedata/missions/MissionFactory.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"
#include "screens/menu/account/SetDisplayNameDialogController.h"
#include "screens/menu/hub/HubController.h"
#include "screens/menu/hub/PlayerInfoBarController.h"
#include "screens/menu/options/GameplayOptionsView.h"
#include "screens/menu/signin/InitialAuthenticationController.h"

#include <gtest/gtest.h>

namespace Tandor {
namespace {

// Levels count from 1: 2300 points at 1000 a level are two full levels plus 300, so level 3 at
// 0.3. Taking off 500 unseen points leaves 1800, which is level 2 at 0.8.
TEST(InfoBar, UnseenExperienceIsLeftOutOfTheLevelAndItsProgress) {
    TitleData title;
    title.Parameters.XPPerLevel = 1000;
    PlayerData player;
    player.Points = 2300;
    player.Level = 3;
    MenuState menu;
    auto shown = PlayerInfoBarController::Compute(player, title, &menu);
    EXPECT_EQ(shown.Level, 3);
    EXPECT_FLOAT_EQ(shown.Progress, 0.3f);
    // 500 points not yet shown after a race: level 2, 800 of its 1000.
    menu.UnseenXP = 500;
    shown = PlayerInfoBarController::Compute(player, title, &menu);
    EXPECT_EQ(shown.Level, 2);
    EXPECT_FLOAT_EQ(shown.Progress, 0.8f);
}

TEST(InfoBar, MissionBadgesStayOffUntilTheMissionsTutorialIsDone) {
    TitleData title;
    PlayerData player;
    MenuState menu;
    MissionFactory::Mission claimable;
    claimable.CurrentValue = 5;
    claimable.TargetValue = 5;
    menu.DailyMissions["m1"] = claimable;
    EXPECT_FALSE(PlayerInfoBarController::Compute(player, title, &menu).MissionClaimable);
    player.CompleteTutorial(PlayerData::Tutorials::FTUE_DailyMissions);
    // Makes sure the mission really is claimable. The menu state has not changed since the first
    // check, so only the tutorial can have kept the badge off.
    ASSERT_TRUE(menu.AnyMissionClaimable());
    EXPECT_TRUE(PlayerInfoBarController::Compute(player, title, &menu).MissionClaimable);
}

// Zero and negative ranks count as unknown and hide the pair. A player at 55 against a benchmark
// of 40 raises the maximum to 55, so the rank shown never exceeds it.
TEST(Hub, RankShowsOnlyWhenBothRanksAreKnownAndTheMaximumIsTheLarger) {
    struct Case {
        int Player, Benchmark;
        std::optional<std::pair<int, int>> Shown;
    };
    for (Case c : {Case{1, 0, std::nullopt}, Case{-1, 40, std::nullopt}, Case{12, 40, std::pair(12, 40)},
                   Case{55, 40, std::pair(55, 55)}}) {
        SCOPED_TRACE(testing::Message() << c.Player << " " << c.Benchmark);
        EXPECT_EQ(HubController::RankAndMaximum({c.Player, c.Benchmark}), c.Shown);
    }
}

// With several levels the domain is 1 - (visible - 1) / (levels - 1), not below 0, and a step is 1
// / (levels - visible). For 5 of 50 that is 45/49 and 1/45; for 8 of 3 the formula gives -2.5,
// which is held at 0.
TEST(Hub, TheLevelStripsBarCoversTheLevelsOutOfView) {
    struct Case {
        int Visible, Levels;
        float Domain, PerLevel;
    };
    // Fifty levels, five in view: the bar's end puts level 46 first, one step per level.
    for (Case c : {Case{5, 50, 1 - 4.0f / 49, 1.0f / 45}, Case{1, 10, 1, 1.0f / 9},
                   // All in view, or a single level: nothing to scroll and no division by zero.
                   Case{5, 5, 0, 1}, Case{8, 3, 0, 1}, Case{5, 1, 1, 1}, Case{5, 0, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.Visible << " of " << c.Levels);
        HubView::StripMetrics metrics = HubView::MetricsFor(c.Visible, c.Levels);
        EXPECT_FLOAT_EQ(metrics.ScrollbarDomain, c.Domain);
        EXPECT_FLOAT_EQ(metrics.PercentPerLevel, c.PerLevel);
    }
}

TEST(SignIn, EachFailureHasItsOwnText) {
    InitialAuthenticationController signIn;
    using Internal = Vantle::AuthenticationError::InternalErrorCode;
    // The status defaults to 400, so most cases name only the code. Status 0 outranks the code:
    // 1002 gives the banned text at 400 but the connection text at 0. A code without a text of its
    // own, such as 1123, also gives the connection text.
    auto backend = [](int code, int http = 400) {
        Vantle::AuthenticationError e;
        e.PlayFabError = Vantle::PlayFab::PlayFabError{http, "BadRequest", code, "", "", "Login"};
        return e;
    };
    struct Case {
        Vantle::AuthenticationError Error;
        const char* Text;
    };
    for (const Case& c :
         {Case{{Internal::FacebookLoginError, {}}, "AUTHENTICATION_FACEBOOK_ERROR"},
          Case{{Internal::PlayFabIdError, {}}, "AUTHENTICATION_INVALID_USER_ERROR"},
          Case{backend(1002), "AUTHENTICATION_BANNED_USER_ERROR"},
          Case{backend(1013), "AUTHENTICATION_FACEBOOK_ERROR"}, Case{backend(1002, 0), "CONNECTION_ERROR"},
          Case{backend(1123), "CONNECTION_ERROR"}})
        EXPECT_EQ(signIn.LoginFailedStringId(c.Error), c.Text);
}

// Fractions are cut, not rounded: 125.9 becomes 125 seconds, or 02:05, where rounding would give
// 02:06. Negative times are held at zero.
TEST(SignIn, TheOtherDevicesBindingIsShownInMinutesAndSeconds) {
    EXPECT_EQ(AuthenticationController::MinutesSeconds(125.9), "02:05");
    EXPECT_EQ(AuthenticationController::MinutesSeconds(-3), "00:00");
}

// The input is in thousandths and the result has two decimals. 125 is 12.5 hundredths and goes to
// the even 12; 135 is 13.5 and goes to 14. Rounding halves up would give 0.13 for the first.
TEST(GameplayOptions, TheGhostOffsetReadsInSecondsWithHalvesToEven) {
    EXPECT_FLOAT_EQ(GameplayOptionsView::GhostOffsetSeconds(125), 0.12f);
    EXPECT_FLOAT_EQ(GameplayOptionsView::GhostOffsetSeconds(135), 0.14f);
    EXPECT_FLOAT_EQ(GameplayOptionsView::GhostOffsetSeconds(1000), 1.0f);
}

TEST(DisplayName, ControlCharactersFailTheCheck) {
    EXPECT_TRUE(SetDisplayNameDialogController::IsSane("Swift Fox"));
    // The last letter is encoded in bytes above 127, which are negative where char is signed. A
    // plain comparison with 32 would wrongly take them for control characters.
    EXPECT_TRUE(SetDisplayNameDialogController::IsSane("Zoë"));
    for (const char* bad : {"Bad\tName", "Line\nBreak", "Bell\a"})
        EXPECT_FALSE(SetDisplayNameDialogController::IsSane(bad));
}

} // namespace
} // namespace Tandor
