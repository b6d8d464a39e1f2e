// Play-throughs of the options and account screens: units, renaming, the Facebook link and
// logging out, on the real game against the real server.
#include "support/PlayWorld.h"

#include "application/VantleApplication.h"
#include "backend/FacebookHelper.h"
#include "backend/PlayFabPlayerProfile.h"
#include "gamedata/localisation/LocalisationData.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/performance/ApplicationState.h"
#include "gamedata/resolver/DatabaseResolver.h"
#include "screens/menu/MenuServices.h"

namespace Tandor::Testing {
namespace {

class AccountPlay : public PlayWorld {
protected:
    /// From the hub to the options' account tab.
    bool OpenAccountTab() {
        if (!Tap("Options") || !WaitForScreen("GameplayTab")) return false;
        return Tap("ACCOUNT") && WaitForScreen("SocialTab");
    }
};

TEST_F(AccountPlay, SwitchingToMilesIsKeptAndShownOnceTheTabCloses) {
    ASSERT_TRUE(StartNewGame());
    ASSERT_TRUE(Tap("Options"));
    ASSERT_TRUE(WaitForScreen("GameplayTab"));
    Screenshot("options-gameplay");
    ASSERT_TRUE(Tap("Toggle"));
    ASSERT_TRUE(Tap("Close"));
    ASSERT_TRUE(WaitForScreen("Hub"));
    MenuState* menu = Menu::Menus(App());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->HasSetPreferredUnits);
    EXPECT_EQ(menu->Units, UnitSystem::Imperial);
    EXPECT_EQ(Menu::Strings(App())->Units(), UnitSystem::Imperial);

    // Kept on the device: the next launch reads miles again.
    Restart();
    ASSERT_TRUE(WaitForScreen("Hub"));
    EXPECT_EQ(Menu::Strings(App())->Units(), UnitSystem::Imperial);
}

TEST_F(AccountPlay, ARenameRefusesAProfaneAndATakenNameAndTakesAFreeOne) {
    ExpectLogged("NameNotAvailable");
    ExpectLogged("BadRequest");
    // Another driver already holds the name.
    WireClient other = Server().Client();
    ASSERT_TRUE(other.SignIn("other-device"));
    ASSERT_EQ(other.Call("UpdateUserTitleDisplayName", Json{{"DisplayName", "Roadrunner"}}).Status, 200);

    ASSERT_TRUE(StartNewGame());
    ASSERT_TRUE(OpenAccountTab());
    Screenshot("options-account");
    ASSERT_TRUE(Tap("CHANGE DRIVER NAME"));
    ASSERT_TRUE(WaitForScreen("DisplayNameDialog"));
    Screenshot("name-dialog");

    struct Case {
        const char* Name;
        const char* Shown;
    };
    for (Case c : {Case{"wanker99", "That name is not allowed."},
                   Case{"Roadrunner", "That name is taken. Try another one."},
                   Case{"Bad\tName", "A name has 3 to 25 letters, and no tabs or line breaks."}}) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Type("Field", c.Name));
        ASSERT_TRUE(Tap("SAVE"));
        EXPECT_TRUE(Pump([&] { return FindText(c.Shown) != nullptr; })) << "on screen: " << FocusedScreens();
        EXPECT_TRUE(OnScreen("DisplayNameDialog") || Pump([&] { return OnScreen("DisplayNameDialog"); }));
    }
    Screenshot("name-dialog-error");
    ASSERT_TRUE(Type("Field", "Swift Fox"));
    ASSERT_TRUE(Tap("SAVE"));
    ASSERT_TRUE(WaitForScreen("SocialTab"));
    EXPECT_EQ(Menu::Profile(App())->DisplayName(), "Swift Fox");
}

TEST_F(AccountPlay, LinkingFacebookMakesTheNextLaunchSignInWithIt) {
    ASSERT_TRUE(StartNewGame());
    // One social identity: the token it links with is the one the next launch signs in with.
    const std::string token = IssueSocialToken("Play Tester");
    Vantle::FacebookHelper::ConfiguredToken = token;
    ASSERT_TRUE(OpenAccountTab());
    ASSERT_TRUE(Tap("LINK FACEBOOK"));
    ASSERT_TRUE(
        Pump([&] { return FindText("Your progress is saved to your Facebook account.") != nullptr; }));
    EXPECT_EQ(FindButton("LINK FACEBOOK"), nullptr);
    EXPECT_EQ(Menu::Preferences(App())->PreferredAuthenticator, 1);
    Screenshot("options-account-linked");
    Restart();
    // The same social account as before: it reaches the player who already read the hub's help.
    Vantle::FacebookHelper::ConfiguredToken = token;
    ASSERT_TRUE(WaitForScreen("Hub"));
}

TEST_F(AccountPlay, LoggingOutTearsThePlayerDownAndAsksHowToSignInAgain) {
    ASSERT_TRUE(StartNewGame());
    ASSERT_TRUE(OpenAccountTab());
    ASSERT_TRUE(Tap("LOG OUT"));
    ASSERT_TRUE(WaitForScreen("LogOutDialog"));
    Screenshot("logout-dialog");
    // What the player's checks still had on their way is answered as signed out.
    ExpectLogged("signed out before the answer came");
    ASSERT_TRUE(Tap("YES"));
    ASSERT_TRUE(WaitForScreen("SignIn"));
    EXPECT_FALSE(App()->Authenticated());
    EXPECT_FALSE(App()->HasObject(DatabaseResolver::ObjectKey));
    EXPECT_EQ(Menu::Preferences(App())->PreferredAuthenticator, -1);
    // The device has an account now, so the way back in is offered.
    ASSERT_TRUE(Pump([&] { return FindButton("CONTINUE") != nullptr; }));
    Screenshot("signin-returning");
    ASSERT_TRUE(Tap("CONTINUE"));
    ASSERT_TRUE(WaitForScreen("Hub"));
}

} // namespace
} // namespace Tandor::Testing
