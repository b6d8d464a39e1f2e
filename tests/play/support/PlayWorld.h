// The whole game for a play-through: its real content, a real server on loopback and a manual
// clock that the frames move. A test taps what is visible on screen, by its text, and waits for
// screens by name. Pictures of what it saw go to build/screenshots/.
#pragma once

#include "engine/core/Clock.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Window.h"

#include "server/ServerTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace Vantle {
class UIScreenManager;
class UIViewController;
class VantleApplication;
} // namespace Vantle

namespace Tandor::Testing {

/// A number from the environment, for the length of a long run; the fallback when unset.
double EnvNumber(const char* name, double fallback);

class PlayWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    /// Starts the game on this device's folder, as a launch of the program does.
    void Launch();
    /// Ends the game without logging out, as closing the program does; the device folder and the
    /// server keep what they hold.
    void Quit();
    /// Quit, then Launch.
    void Restart() {
        Quit();
        Launch();
    }

    /// Runs one frame after letting calls in flight answer.
    void Frame();
    void Frames(int count);
    /// Frames until the condition holds; false when it did not within `maxFrames`.
    bool Pump(const std::function<bool()>& done, int maxFrames = 900);
    /// Frames for this many seconds of game time.
    void Seconds(double seconds);

    /// The screen (controller) of that name holds the focus.
    bool OnScreen(const std::string& name) const;
    /// Pumps until it does; fails the test (and returns false) when it does not.
    bool WaitForScreen(const std::string& name, int maxFrames = 900);
    /// The names of the screens that hold the focus, for messages.
    std::string FocusedScreens() const;

    /// A visible text, exactly as shown (after localisation), or null.
    Engine::SceneObject* FindText(const std::string& text) const;
    /// The enabled button under a visible text, or null when there is none or it cannot be hit.
    Engine::Button* FindButton(const std::string& text) const;
    /// A visible button by the name of its object.
    Engine::Button* FindButtonNamed(const std::string& objectName) const;
    /// Taps the button with that text, or of that object name; fails the test when there is none.
    bool Tap(const std::string& textOrName);
    void TapButton(Engine::Button& button);
    /// Every enabled button that a finger could hit now.
    std::vector<Engine::Button*> VisibleButtons() const;
    /// A finger put down at `from`, moved to `to` over a few frames and lifted.
    void Drag(float fromX, float fromY, float toX, float toY);
    void PressKey(int keyCode);
    void Back();
    /// The window goes to the background as a desktop sends it: the focus goes, then it is
    /// minimised. `Restore` brings it back the same way.
    void Minimise();
    void Restore();

    /// From the sign-in screen of a new device to the hub, by the new-game button; with
    /// `SkipTutorial` the tutorial counts as finished elsewhere, else it stops where the tutorial
    /// begins.
    bool StartNewGame();
    bool SkipTutorial = true;
    /// From a new game to the preview of the first track of the first tier.
    bool OpenFirstTrackPreview();
    /// From the hub through the first tier's list to its first track's preview.
    bool OpenFirstTrackFromHub();
    /// From the preview through the loader to the pre-race card.
    bool LoadToPreRace();
    /// On the pre-race card, reads through the help and the missions it may open with until it
    /// stands alone for two seconds; false when it never does.
    bool SettleOnPreRace(int maxFrames = 60 * 20);
    /// Reads on through the help page or introduction that is up, if one is; false when none is.
    bool ReadHelp();
    /// Pumps until the screen of that name holds the focus, reading through any help page or
    /// introduction that comes up on the way; fails the test when it does not come.
    bool ReadHelpUntil(const std::string& name, int maxFrames = 1800);
    /// Types into the text field of that object name (focused by a tap), replacing what it held.
    bool Type(const std::string& fieldName, const std::string& text);
    /// The text of the visible label of that object name, or empty.
    std::string TextOf(const std::string& objectName) const;
    /// Gives the signed-in player an amount of a currency on the server, as an operator would.
    void Grant(const std::string& currency, int amount);
    /// A social token the server accepts for a Facebook sign-in or link.
    std::string IssueSocialToken(const std::string& name);

    /// Saves what the screen shows at 16:9, 4:3 and 21:9 as build/screenshots/<name>-<ratio>.png.
    void Screenshot(const std::string& name);

    /// A log error or exception that contains this text is expected and does not fail the test.
    void ExpectLogged(std::string text) { mExpected.push_back(std::move(text)); }

    Vantle::VantleApplication* App() const { return mApp; }
    Vantle::UIScreenManager* Screens() const;
    Tandor::Testing::RunningServer& Server() { return *mServer; }
    /// The server becomes unreachable for the game, and reachable again; it keeps its data.
    void StopServer();
    void StartServer();

    std::string DeviceId = "play-device-1";

private:
    std::vector<Vantle::UIViewController*> AllControllers() const;
    void TapButtonless(Engine::SceneObject& object);
    bool Hittable(Engine::Button& button) const;

    static inline std::unique_ptr<Engine::Window> sWindow;
    std::optional<Engine::LogCapture> mCapture;
    std::optional<Tandor::Testing::RunningServer> mServer;
    std::optional<Engine::ScopedClock> mClockScope;
    Engine::SceneObject* mRoot = nullptr;
    Vantle::VantleApplication* mApp = nullptr;
    uint64_t mWindowListener = 0;
    std::vector<std::string> mExpected;
};

} // namespace Tandor::Testing
