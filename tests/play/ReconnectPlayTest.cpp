// A session the server no longer answers for: the scheduled heartbeat fails while the server is
// away, the game signs in again in place behind a dialog, and once the server is back the dialog
// takes the player back to where they were.
#include "support/PlayWorld.h"

#include "engine/ui/widgets/Button.h"

namespace Tandor::Testing {
namespace {

using ReconnectPlay = PlayWorld;

TEST_F(ReconnectPlay, AFailedHeartbeatSignsInAgainAndTheDialogClosesOnceTheServerIsBack) {
    for (const char* expected : {"ConnectionError", "Could not reach"})
        ExpectLogged(expected);
    ASSERT_TRUE(StartNewGame());

    StopServer();
    // Past the heartbeat's interval (two minutes): the next one finds no server.
    ASSERT_TRUE(Pump([&] { return OnScreen("Reconnecting"); }, 60 * 200)) << FocusedScreens();
    ASSERT_TRUE(Pump([&] { return FindButton("TRY AGAIN") != nullptr; }, 60 * 30))
        << "the dialog offers to try again";
    Screenshot("reconnecting");

    StartServer();
    TapButton(*FindButton("TRY AGAIN"));
    EXPECT_TRUE(Pump([&] { return !OnScreen("Reconnecting"); }, 60 * 20))
        << "signed in again, the dialog is still up: " << FocusedScreens();
    EXPECT_TRUE(Pump([&] { return OnScreen("Hub"); }, 60 * 5)) << "back where it was: " << FocusedScreens();
}

} // namespace
} // namespace Tandor::Testing
