// A seeded monkey: random taps, drags and key presses on whatever is on screen, through the whole
// game, while the server goes away and comes back. Nothing may crash or log an unexpected error,
// and from wherever it got to the back key must lead to the hub within a few presses.
// TANDOR_MONKEY_SECONDS sets the game time it plays (an hour for a long run); the seed is
// TANDOR_MONKEY_SEED.
#include "support/PlayWorld.h"

#include "engine/platform/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/widgets/Button.h"

#include <cstdlib>
#include <random>

namespace Tandor::Testing {
namespace {

using MonkeyPlay = PlayWorld;

TEST_F(MonkeyPlay, RandomInputNeverStrandsThePlayer) {
    const double gameSeconds = EnvNumber("TANDOR_MONKEY_SECONDS", 90);
    const auto seed = static_cast<unsigned>(EnvNumber("TANDOR_MONKEY_SEED", 20261229));
    std::mt19937 random(seed);
    // What a flaky network and a monkey on the buttons are expected to bring about.
    for (const char* expected :
         {"ConnectionError", "Could not reach", "NotAuthenticated", "ServiceUnavailable",
          "InvalidFacebookToken", "FacebookAPIError", "signed out before"})
        ExpectLogged(expected);

    ASSERT_TRUE(StartNewGame());
    const int keys[] = {int(Engine::KeyCode::Escape), int(Engine::KeyCode::Space),
                        int(Engine::KeyCode::Return), int(Engine::KeyCode::H), int(Engine::KeyCode::Escape)};
    bool serverUp = true;
    double played = 0, nextServerFlip = 20, nextWayOutCheck = 15;
    int wayOutChecks = 0;
    while (played < gameSeconds) {
        const double before = Engine::Time::RealtimeSinceStartup();
        std::uniform_int_distribution<int> action(0, 9);
        int what = action(random);
        std::vector<Engine::Button*> buttons = VisibleButtons();
        // Quitting the game would end the run; the quit question only ever gets its "no".
        if (OnScreen("QuitDialog")) {
            Back();
        } else if (what <= 5 && !buttons.empty()) {
            std::uniform_int_distribution<size_t> pick(0, buttons.size() - 1);
            TapButton(*buttons[pick(random)]);
        } else if (what <= 7) {
            std::uniform_int_distribution<int> key(0, int(std::size(keys)) - 1);
            PressKey(keys[key(random)]);
        } else {
            std::uniform_real_distribution<float> x(0, 1280), y(0, 720);
            Drag(x(random), y(random), x(random), y(random));
        }
        Frames(std::uniform_int_distribution<int>(1, 30)(random));
        played += Engine::Time::RealtimeSinceStartup() - before;

        if (played >= nextServerFlip) {
            serverUp ? StopServer() : StartServer();
            serverUp = !serverUp;
            nextServerFlip = played + std::uniform_real_distribution<double>(10, 60)(random);
        }
        if (played >= nextWayOutCheck) {
            // Wherever it is, a few presses of back lead home (with the server up, so that a
            // sign-in on the way can go through).
            if (!serverUp) StartServer(), serverUp = true;
            bool home = false;
            for (int press = 0; press < 10 && !home; ++press) {
                home = Pump([&] { return OnScreen("Hub"); }, 120);
                if (home) break;
                if (OnScreen("SignIn")) {
                    // Logged out on the way: signing in again is the way back.
                    if (Engine::Button* in = FindButton("CONTINUE"))
                        TapButton(*in);
                    else if (Engine::Button* fresh = FindButton("NEW GAME"))
                        TapButton(*fresh);
                    home = ReadHelpUntil("Hub", 900);
                    break;
                }
                if (OnScreen("Reconnecting")) {
                    // Signed in again in place: its way on is its retry button, and then the
                    // screen it covered is back. A session that this device lost stays bound to
                    // it until its lease (five minutes) runs out, and the dialog says so.
                    Pump(
                        [&] {
                            if (Engine::Button* retry = FindButton("TRY AGAIN")) TapButton(*retry);
                            return !OnScreen("Reconnecting");
                        },
                        60 * 60 * 6);
                    continue;
                }
                Back();
            }
            if (!home) {
                Screenshot("monkey-stranded");
                std::string shown;
                for (Engine::Button* b : VisibleButtons())
                    shown += " " + b->GetSceneObject().Name;
                FAIL() << "no way back to the hub from: " << FocusedScreens() << " (seed " << seed << ", "
                       << played << " s in); buttons:" << shown;
            }
            ++wayOutChecks;
            nextWayOutCheck = played + std::uniform_real_distribution<double>(10, 40)(random);
        }
    }
    EXPECT_GT(wayOutChecks, 0);
}

} // namespace
} // namespace Tandor::Testing
