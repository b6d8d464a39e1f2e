// Play-throughs of the first-time tutorial from a new account: the loader, the introduction, the
// three lessons (each a practice run and a test), the outro and the menu after it. An autopilot
// presses the race's buttons as a player would; dialogues and prompts are answered with keys.
#include "support/BeginnerDriver.h"
#include "support/PlayWorld.h"

#include "application/VantleApplication.h"
#include "backend/FacebookHelper.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UISystem.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/player/PlayerData.h"
#include "race/Player.h"
#include "race/RaceManager.h"
#include "race/hub/RaceComponents.h"
#include "race/rules/RaceBehaviour.h"
#include "race/touch/TouchButtonsInputBinding.h"
#include "race/touch/UserTouchInputControlScheme.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "screens/menu/MenuServices.h"
#include "screens/tutorial/ControlSchemeDesignerController.h"
#include "screens/tutorial/HUDActionController.h"
#include "screens/tutorial/SubtitlesController.h"
#include "screens/widgets/PlayablesButton.h"
#include "tools/Autopilot.h"
#include "track/SplineComponent.h"
#include "track/Track.h"

#include "engine/scene/Resources.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIScreenManager.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>

namespace Tandor::Testing {
namespace {

using Engine::KeyCode;

class TutorialPlay : public PlayWorld {
protected:
    void SetUp() override {
        SkipTutorial = false;
        PlayWorld::SetUp();
        mHook = Engine::FrameLoop::AddHook(Engine::FramePhase::FixedStep, [this] { Steer(); });
    }
    void TearDown() override {
        Engine::FrameLoop::RemoveHook(mHook);
        DropPilot();
        PlayWorld::TearDown();
    }

    RaceComponents* Race() const {
        return App() ? dynamic_cast<RaceComponents*>(App()->GetObject("RaceComponents")) : nullptr;
    }
    MenuState::FTUERaceSession* Session() const {
        MenuState* menu = Menu::Menus(App());
        return menu && menu->ActiveFTUESession ? &*menu->ActiveFTUESession : nullptr;
    }

    /// The autopilot drives each run from its countdown; `WallSteps` fixed steps of full left lock
    /// at the start of the next test run put the car into the wall.
    void Steer() {
        RaceComponents* race = Race();
        Player* player = race ? race->LocalPlayer() : nullptr;
        RaceBehaviour* behaviour = player ? player->Behaviour() : nullptr;
        if (!UseAutopilot || !race || !race->RaceManager || !behaviour || !behaviour->ControlScheme ||
            !player->Vehicle) {
            mPilot.reset();
            return;
        }
        const RaceStage stage = race->RaceManager->Stage;
        if (stage == RaceStage::Countdown && mLastStage != RaceStage::Countdown) {
            DropPilot();
            Track* track = race->Track();
            mPilot = std::make_unique<Tools::Autopilot>(track->NavigationSpline->Spline,
                                                        player->Vehicle->Controller());
            mPilot->DriftZones =
                Tools::Autopilot::FindDriftZones(track->GetSceneObject(), track->NavigationSpline->Spline);
            // The variant that judges a drift's line early: the drifting lesson's car sets off
            // from the middle of the road, where the first variant turns in too late to drift.
            mPilot->UseAttempt(2);
            mScheme = behaviour->ControlScheme;
            mScheme->AddInputBinding(mPilot->Binding);
            // The autopilot keeps its speed by lifting off, which the touch layout's own
            // accelerator would overrule; as with the accelerator zone turned on, it does not.
            if (Screens() && Screens()->RootViewTransform())
                for (auto* touch : Screens()
                                       ->RootViewTransform()
                                       ->GetSceneObject()
                                       .GetComponentsInChildren<TouchButtonsInputBinding>(true))
                    touch->_autoAccelerate = false;
            // Only a test run is steered into the wall: the practice before it is driven well.
            auto* test = Engine::Resources::Load<Vantle::UIViewController>("screens/FTUETest");
            if (test && test->State() != Vantle::UIViewController::ViewState::Orphaned) {
                mWallLeft = WallSteps;
                WallSteps = 0;
            }
        }
        mLastStage = stage;
        if (!mPilot) return;
        if (stage != RaceStage::Race || race->Paused) {
            // Its hands off the wheel while the tutorial talks: the keys answer the prompts.
            mPilot->Binding.SteeringValue = mPilot->Binding.ThrottleValue = mPilot->Binding.BrakeValue = 0;
            return;
        }
        mPilot->Drive();
        if (mWallLeft > 0) {
            --mWallLeft;
            mPilot->Binding.SteeringValue = -1;
        }
    }
    void DropPilot() {
        if (mPilot)
            if (ControlScheme* scheme = mScheme.TryGet()) scheme->RemoveInputBinding(mPilot->Binding);
        mPilot.reset();
    }

    /// Holds a key for a few frames, long enough for a fixed step of the race to read it.
    void HoldKey(KeyCode key) {
        Engine::Input::Main().KeyDown(key);
        Frames(6);
        Engine::Input::Main().KeyUp(key);
        Frame();
    }
    /// Answers what the tutorial puts over its races until the screen of that name has the focus:
    /// a dialogue is read on with Space, a prompt gets the input it names, the controls designer
    /// is applied as it stands. Each screen met is pictured once.
    bool PlayUntil(const std::string& name, int maxSeconds = 240) {
        for (int frame = 0; frame < maxSeconds * 60; ++frame) {
            if (OnScreen(name)) return true;
            for (const char* screen : {"FTUEDialogue", "FTUEPrompt", "ControlsIntro", "ControlsDesigner"})
                if (OnScreen(screen) && mSeen.insert(screen).second) {
                    Seconds(0.5);
                    Screenshot(std::string("tutorial-") + screen);
                }
            // Each dialogue is pictured by its first line: the lessons' talks, tips and verdicts.
            if (auto* dialogue = Engine::Resources::Load<SubtitlesController>("screens/FTUEDialogue");
                dialogue && OnScreen("FTUEDialogue") && dialogue->StringIds &&
                !dialogue->StringIds->empty() && mSeen.insert(dialogue->StringIds->front()).second) {
                Seconds(0.5);
                Screenshot("tutorial-dialogue-" + dialogue->StringIds->front());
            }
            if (OnScreen("FTUEDialogue") || OnScreen("ControlsIntro")) {
                Seconds(0.4);
                PressKey(int(KeyCode::Space));
            } else if (OnScreen("FTUEPrompt")) {
                Seconds(0.4);
                auto* prompt = Engine::Resources::Load<HUDActionController>("screens/FTUEPrompt");
                using Action = HUDActionController::InputAction;
                switch (prompt ? prompt->RequiredInputAction : Action::None) {
                case Action::SteerLeft:
                    HoldKey(KeyCode::LeftArrow);
                    break;
                case Action::SteerRight:
                    HoldKey(KeyCode::RightArrow);
                    break;
                case Action::Brake:
                    HoldKey(KeyCode::Space);
                    break;
                case Action::Restart:
                    HoldKey(KeyCode::R);
                    break;
                default:
                    HoldKey(KeyCode::UpArrow);
                    break;
                }
            } else if (OnScreen("ControlsDesigner") && ApplyDesigner) {
                Seconds(0.5);
                if (!Tap("APPLY")) return false;
            } else {
                Frame();
            }
        }
        ADD_FAILURE() << "screen " << name << " never came; on screen: " << FocusedScreens();
        return false;
    }
    /// From the event selection through a lesson's practice and test to its post-race screen.
    bool PlayLesson(int index, bool practice = true) {
        if (!WaitForScreen("FTUESelect")) return false;
        Seconds(1.5);
        Screenshot("tutorial-select-" + std::to_string(index + 1));
        PressKey(int(KeyCode::Alpha1) + index);
        if (practice) {
            if (!WaitForScreen("FTUETrain", 120)) return false;
            Seconds(3);
            Screenshot("tutorial-practice-" + std::to_string(index + 1));
        }
        if (!PlayUntil("FTUETest")) return false;
        Seconds(4);
        Screenshot("tutorial-test-" + std::to_string(index + 1));
        return PlayUntil("FTUEPostRace");
    }

    int WallSteps = 0;
    bool UseAutopilot = true;    ///< The autopilot drives each race; else the test drives.
    bool ApplyDesigner = true;   ///< PlayUntil applies the controls designer as it opens.
    std::set<std::string> mSeen; ///< Screens pictured already.

private:
    Engine::FrameLoop::HookId mHook = 0;
    std::unique_ptr<Tools::Autopilot> mPilot;
    Engine::Handle<ControlScheme> mScheme;
    RaceStage mLastStage = RaceStage::GameOver;
    int mWallLeft = 0;
};

TEST_F(TutorialPlay, ANewDriverPassesTheThreeLessonsAfterOneFailAndNeverSeesTheTutorialAgain) {
    // A new device: the graphics check runs on the tutorial track before the first lesson.
    ASSERT_TRUE(WaitForScreen("SignIn"));
    ASSERT_TRUE(Tap("NEW GAME"));
    ASSERT_TRUE(WaitForScreen("FTUETiering", 60 * 30));
    Seconds(1);
    Screenshot("tutorial-benchmark");
    ASSERT_TRUE(WaitForScreen("FTUEIntro", 60 * 30));
    Seconds(3);
    Screenshot("tutorial-introduction");
    PressKey(int(KeyCode::Space));

    // Lesson one, failed first: the car is steered into the wall, the failure says why.
    WallSteps = 150; // long enough to cross the first lesson's wide road
    ASSERT_TRUE(PlayLesson(0));
    Seconds(1);
    Screenshot("tutorial-failed-1");
    ASSERT_NE(Session(), nullptr);
    EXPECT_FALSE(Session()->CompletedLastEvent);
    EXPECT_GT(Session()->LastWallCollisions, 0);
    ASSERT_TRUE(PlayUntil("FTUEPostRace", 10)); // its failure dialogue read to the end
    ASSERT_TRUE(Tap("TRY AGAIN"));
    ASSERT_TRUE(WaitForScreen("FTUETest"));
    ASSERT_TRUE(PlayUntil("FTUEPostRace"));
    Seconds(1);
    Screenshot("tutorial-passed-1");
    EXPECT_TRUE(Session()->CompletedLastEvent);
    EXPECT_EQ(Session()->LastWallCollisions, 0);

    for (int lesson = 1; lesson < 3; ++lesson) {
        PressKey(int(KeyCode::Space));
        ASSERT_TRUE(PlayUntil("FTUESelect"));
        EXPECT_EQ(Menu::Menus(App())->FTUECurrentEventIndex, lesson);
        ASSERT_TRUE(PlayLesson(lesson, lesson < 2));
        Seconds(1);
        Screenshot("tutorial-passed-" + std::to_string(lesson + 1));
        EXPECT_TRUE(Session()->CompletedLastEvent) << "lesson " << lesson + 1;
    }
    PressKey(int(KeyCode::Space));
    ASSERT_TRUE(PlayUntil("FTUEOutro", 60));
    Seconds(1.5);
    Screenshot("tutorial-outro");
    PressKey(int(KeyCode::Space));
    ASSERT_TRUE(PlayUntil("MenuRoot", 30) || OnScreen("Hub") || ReadHelpUntil("Hub"));
    ASSERT_TRUE(ReadHelpUntil("Hub"));
    Screenshot("tutorial-menu");
    EXPECT_TRUE(Menu::Player(App())->HasCompletedTutorial(PlayerData::Tutorials::FTUE_Introduction));
    // The flag is the account's, on the server, not the device's.
    Pump([] { return false; }, 120);
    Tandor::Testing::WireClient server = Server().Client();
    ASSERT_TRUE(server.SignIn(DeviceId, false));
    const auto stored = server.Call("GetUserData", {{"Keys", {"CompletedTutorials"}}}).Data()["Data"];
    ASSERT_TRUE(stored.contains("CompletedTutorials")) << stored.dump();
    EXPECT_NE(stored["CompletedTutorials"]["Value"].get<std::string>().find("FTUE_Introduction"),
              std::string::npos)
        << stored.dump();

    // The account is linked to a social sign-in, which a second device signs in with.
    const std::string token = IssueSocialToken("Tutorial Tester");
    Vantle::FacebookHelper::ConfiguredToken = token;
    ASSERT_TRUE(Tap("Options") && WaitForScreen("GameplayTab"));
    ASSERT_TRUE(Tap("ACCOUNT") && WaitForScreen("SocialTab"));
    ASSERT_TRUE(Tap("LINK FACEBOOK"));
    ASSERT_TRUE(
        Pump([&] { return FindText("Your progress is saved to your Facebook account.") != nullptr; }));

    // The next launch, and a first launch on another device of the same account, go to the menu.
    auto reachesTheMenu = [&] {
        bool tutorial = false;
        Pump(
            [&] {
                tutorial = tutorial || OnScreen("FTUEIntro") || OnScreen("FTUESelect");
                // A device without a graphics tier runs the check on the tutorial track first.
                if (OnScreen("FTUETiering") && mSeen.insert("benchmark-" + DeviceId).second)
                    Screenshot("tutorial-benchmark-" + DeviceId);
                return tutorial || OnScreen("Hub");
            },
            60 * 30);
        EXPECT_FALSE(tutorial) << "the tutorial came again: " << FocusedScreens();
        return !tutorial && ReadHelpUntil("Hub");
    };
    // Later: the server no longer holds the quit session as playing.
    Quit();
    Server().Clock.Advance(10 * 60);
    Launch();
    Vantle::FacebookHelper::ConfiguredToken = token;
    EXPECT_TRUE(reachesTheMenu());
    Quit();
    Server().Clock.Advance(10 * 60);
    Engine::DataFolder::Set(Server().Dir.Path / "device-2");
    std::filesystem::create_directories(Server().Dir.Path / "device-2");
    DeviceId = "play-device-2";
    Launch();
    ASSERT_TRUE(WaitForScreen("SignIn"));
    Vantle::FacebookHelper::ConfiguredToken = token;
    ASSERT_TRUE(Tap("FACEBOOK"));
    EXPECT_TRUE(reachesTheMenu());
    Screenshot("tutorial-second-device");
}

TEST_F(TutorialPlay, TheDesignersLayoutDrivesTheNextRaceAndARelaunchResumesAtTheLessonReached) {
    ASSERT_TRUE(StartNewGame());
    ASSERT_TRUE(WaitForScreen("FTUEIntro", 60 * 30));
    Seconds(3);
    PressKey(int(KeyCode::Space));
    ASSERT_TRUE(PlayLesson(0));
    ASSERT_TRUE(Session()->CompletedLastEvent);
    PressKey(int(KeyCode::Space));
    ASSERT_TRUE(PlayUntil("FTUESelect"));

    // The drift lesson's practice opens the designer once, after its own introduction.
    ApplyDesigner = false;
    Seconds(1.5); // the second lesson unlocks
    PressKey(int(KeyCode::Alpha2));
    ASSERT_TRUE(PlayUntil("ControlsIntro", 120));
    ASSERT_TRUE(Pump(
        [&] {
            if (OnScreen("ControlsIntro")) PressKey(int(KeyCode::Space));
            return OnScreen("ControlsDesigner");
        },
        600));
    Seconds(0.5);
    auto* designer = Engine::Resources::Load<ControlSchemeDesignerController>("screens/ControlsDesigner");
    ASSERT_TRUE(designer && designer->TypedView());
    ControlSchemeDesignerView& view = *designer->TypedView();
    auto centre = [](Engine::RectTransform& zone) {
        Engine::UISystem::Main().Layout();
        const Engine::PixelRect& r = zone.ScreenRect();
        return Engine::Vector2{r.X + r.Width / 2, r.Y + r.Height / 2};
    };

    // The brake dragged onto the right-hand zone: both turn red and Apply does nothing.
    const Engine::Vector2 brake = centre(*view._brakeContainer), right = centre(*view._rightContainer);
    Drag(brake.x, brake.y, right.x, right.y);
    Frames(3);
    EXPECT_TRUE(view.HasError);
    EXPECT_EQ(view.ApplyButton->ActiveState(), "Locked");
    Screenshot("tutorial-designer-overlap");
    ASSERT_TRUE(Tap("APPLY"));
    Frames(20);
    EXPECT_TRUE(OnScreen("ControlsDesigner")) << "Apply must wait until the zones are apart";

    // Moved on into free space, it is a layout of the player's own, and Apply keeps it.
    const Engine::Vector2 now = centre(*view._brakeContainer);
    Drag(now.x, now.y, now.x + 160, now.y - 220);
    Frames(3);
    EXPECT_FALSE(view.HasError);
    Screenshot("tutorial-designer-own");
    ASSERT_TRUE(Tap("APPLY"));
    ASSERT_TRUE(WaitForScreen("FTUETrain", 120));
    MenuState* menu = Menu::Menus(App());
    ASSERT_EQ(menu->ActiveControlSchemeIndex, -1);
    ASSERT_TRUE(menu->CustomControlScheme);
    const UserTouchInputControlScheme saved = *menu->CustomControlScheme;
    auto brakeShownAsSaved = [&] {
        for (auto* touch : Screens()
                               ->RootViewTransform()
                               ->GetSceneObject()
                               .GetComponentsInChildren<TouchButtonsInputBinding>())
            if (Engine::RectTransform* zone = touch->_brakeButtonContainer.TryGet())
                return std::abs(zone->AnchoredPosition.x - saved.Brake.X) < 0.5f &&
                       std::abs(zone->AnchoredPosition.y - saved.Brake.Y) < 0.5f;
        return false;
    };
    EXPECT_TRUE(brakeShownAsSaved()) << "the practice goes on with the new layout";
    ASSERT_TRUE(PlayUntil("FTUETest"));
    Seconds(1);
    EXPECT_TRUE(brakeShownAsSaved()) << "and so does the test";
    Screenshot("tutorial-test-own-layout");

    // Closed mid-test and opened again: back at the drift lesson, no introduction, same layout.
    Restart();
    bool introduced = false;
    ASSERT_TRUE(Pump(
        [&] {
            introduced = introduced || OnScreen("FTUEIntro");
            return OnScreen("FTUESelect");
        },
        60 * 30));
    EXPECT_FALSE(introduced);
    EXPECT_EQ(Menu::Menus(App())->FTUECurrentEventIndex, 1);
    Seconds(1.5);
    Screenshot("tutorial-resumed");
    PressKey(int(KeyCode::Alpha1)); // a lesson already passed does not open again
    Frames(30);
    EXPECT_TRUE(OnScreen("FTUESelect"));
    PressKey(int(KeyCode::Alpha2));
    ASSERT_TRUE(WaitForScreen("FTUETrain", 120));
    Seconds(1);
    EXPECT_TRUE(brakeShownAsSaved()) << "the layout survives the relaunch";
}

/// A beginner's reaction time, in seconds: from seeing the road bend to a key going down.
class BeginnerPlay : public TutorialPlay, public ::testing::WithParamInterface<float> {};

/// A newcomer's first lesson on the keyboard alone: every line read at a reading pace, every
/// prompt answered with the key it names, and the car driven by a beginner who reacts late, taps
/// the keys coarsely and sees only the road on the screen. The lesson must be passed in one test
/// run, or two, by a quick beginner and by a slow one alike.
TEST_P(BeginnerPlay, ABeginnerOnTheKeysPassesTheFirstLessonWithinTwoTries) {
    const float reaction = GetParam();
    const int reactionMs = static_cast<int>(std::lround(reaction * 1000));
    UseAutopilot = false;
    ASSERT_TRUE(StartNewGame());
    ASSERT_TRUE(WaitForScreen("FTUEIntro", 60 * 30));
    Seconds(3);
    Screenshot(fmt::format("beginner-{}ms-introduction", reactionMs));
    PressKey(int(KeyCode::Space));
    ASSERT_TRUE(WaitForScreen("FTUESelect"));
    Seconds(2);
    Screenshot(fmt::format("beginner-{}ms-select", reactionMs));
    ASSERT_TRUE(Tap("CLEAN LAP"));

    std::unique_ptr<BeginnerDriver> driver;
    std::string lastLine;
    int tests = 0, practiceWalls = -1, shots = 0;
    bool passed = false;
    auto picture = [&](const std::string& what) {
        Screenshot(fmt::format("beginner-{}ms-{:02}-{}", reactionMs, ++shots, what));
    };
    for (int frame = 0; frame < 60 * 60 * 8 && !passed && tests <= 2; ++frame) {
        RaceComponents* race = Race();
        RaceManager* manager = race ? race->RaceManager.TryGet() : nullptr;
        if (OnScreen("FTUEDialogue")) {
            if (driver) driver->Release();
            auto* dialogue = Engine::Resources::Load<SubtitlesController>("screens/FTUEDialogue");
            const std::string line = dialogue && dialogue->StringIds && !dialogue->StringIds->empty()
                                         ? dialogue->StringIds->front()
                                         : "";
            if (line == "FTUE_TRAIN_END" && practiceWalls < 0 && race && race->LocalPlayer())
                practiceWalls = race->LocalPlayer()->Behaviour()->NumCollisions;
            if (line != lastLine) picture("dialogue-" + line);
            lastLine = line;
            Seconds(1.5); // read the line
            PressKey(int(KeyCode::Space));
            continue;
        }
        lastLine.clear();
        if (OnScreen("FTUEPrompt")) {
            if (driver) driver->Release();
            Seconds(0.5);
            picture("prompt");
            auto* prompt = Engine::Resources::Load<HUDActionController>("screens/FTUEPrompt");
            using Action = HUDActionController::InputAction;
            const Action action = prompt ? prompt->RequiredInputAction : Action::None;
            const KeyCode key = action == Action::SteerLeft    ? KeyCode::LeftArrow
                                : action == Action::SteerRight ? KeyCode::RightArrow
                                : action == Action::Brake      ? KeyCode::Space
                                : action == Action::Restart    ? KeyCode::R
                                                               : KeyCode::UpArrow;
            // Pressed as a newcomer presses it: for a moment, not a single frame.
            Engine::Input::Main().KeyDown(key);
            Seconds(0.3);
            Engine::Input::Main().KeyUp(key);
            continue;
        }
        if (OnScreen("FTUEPostRace")) {
            if (driver) driver->Release();
            driver.reset();
            ++tests;
            Seconds(1.5);
            picture(Session()->CompletedLastEvent ? "passed" : "failed");
            passed = Session()->CompletedLastEvent;
            if (passed || tests >= 2) break;
            ASSERT_TRUE(PlayUntil("FTUEPostRace", 20)); // its failure dialogue read to the end
            ASSERT_TRUE(Tap("TRY AGAIN"));
            ASSERT_TRUE(WaitForScreen("FTUETest"));
            continue;
        }
        const bool racing = manager && manager->Stage == RaceStage::Race && !race->Paused &&
                            (OnScreen("FTUETrain") || OnScreen("FTUETest"));
        if (racing) {
            if (!driver) {
                driver = BeginnerDriver::For(*race);
                if (driver) driver->ReactionSeconds = reaction;
                picture(OnScreen("FTUETest") ? "test-start" : "practice-start");
            }
            if (driver) driver->Step();
        } else if (manager && manager->Stage == RaceStage::Countdown && driver) {
            driver.reset(); // a new run: the driver looks for the car afresh
        }
        Frame();
        if (racing && frame % (60 * 4) == 0) picture("driving");
    }
    EXPECT_TRUE(passed) << "the first lesson was not passed in " << tests << " tries; its practice touched "
                        << practiceWalls << " walls; on screen: " << FocusedScreens() << "; "
                        << (driver ? driver->Describe() : std::string());
    EXPECT_EQ(practiceWalls, 0) << "the practice run touched the walls";
}

INSTANTIATE_TEST_SUITE_P(ReactionTimes, BeginnerPlay, ::testing::Values(0.25f, 0.35f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return fmt::format("{}ms", std::lround(info.param * 1000));
                         });

} // namespace
} // namespace Tandor::Testing
