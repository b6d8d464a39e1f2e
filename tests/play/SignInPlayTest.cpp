// Play-throughs of the first screens: a new game on a new device, the automatic sign-in of the
// next launch, and a server that is down when the game starts.
#include "support/PlayWorld.h"

namespace Tandor::Testing {
namespace {

using SignInPlay = PlayWorld;

TEST_F(SignInPlay, ANewDeviceStartsANewGameAndTheNextLaunchSignsInOnItsOwn) {
    ASSERT_TRUE(WaitForScreen("SignIn"));
    // Nobody has played on this device: the game offers a new game, not a way back in.
    ASSERT_TRUE(Pump([&] { return FindButton("NEW GAME") != nullptr; }));
    EXPECT_EQ(FindButton("CONTINUE"), nullptr);
    Screenshot("signin-new-device");
    ASSERT_TRUE(Tap("NEW GAME"));
    ASSERT_TRUE(ReadHelpUntil("Hub"));
    EXPECT_TRUE(OnScreen("InfoBar"));
    Seconds(1);
    Screenshot("hub");

    Restart();
    // The second launch goes straight through sign-in to the hub without a tap.
    ASSERT_TRUE(WaitForScreen("Hub"));
    EXPECT_EQ(FindButton("NEW GAME"), nullptr);
}

} // namespace
} // namespace Tandor::Testing
