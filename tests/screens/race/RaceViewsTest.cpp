/*
 * Loads the race screens' templates, drives them with simulated keys and a clock advanced by hand,
 * and checks their layout, input and widget state. The fixture registers the component types and
 * sets the content root, then Show puts a view on a new canvas and runs a first frame. Tests set
 * up the widgets they need, step frames so that animations and input can move on, and call Save
 * for a picture. The window is shared by the whole suite; without one Save does nothing, while the
 * other checks still run.
 */
#include "support/TestWindow.h"
// The race screens' views from content, drawn offscreen at 1280 x 720 and saved as pictures.
#include "../../gamedata/GameDataSupport.h"
#include "../widgets/WidgetFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/render/QuadBatcher.h"
#include "engine/render/Window.h"
#include "engine/render/gpu/Gl.h"
#include "engine/render/gpu/RenderTarget.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/timeline/TimelineTypes.h"
#include "engine/ui/KeyFinger.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/UiFixture.h"
#include "framework/ui/PlayablesController.h"
#include "framework/ui/UIView.h"
#include "race/touch/TouchButtonsInputBinding.h"
#include "race/touch/TouchTypes.h"
#include "screens/race/DriverLevelPanelWidget.h"
#include "screens/race/DriverWidget.h"
#include "screens/race/LevelUpSplashController.h"
#include "screens/race/ProgressionLineFlag.h"
#include "screens/race/ProgressionLineWidget.h"
#include "screens/race/RaceScreenTypes.h"
#include "screens/race/RaceView.h"
#include "screens/race/RewardStacker.h"
#include "screens/race/SubmitResultsController.h"
#include "screens/widgets/CounterText.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/TimeText.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>

namespace {

class RaceViews : public Engine::Testing::UiTest {
protected:
    // Opened once for the suite and released after its last test, not once per test.
    static void SetUpTestSuite() { sWindow = Engine::Testing::OpenTestWindow(); }
    static void TearDownTestSuite() { sWindow.reset(); }

    // The base set-up comes first, then the types and the content root, so that Show can load a
    // view at any point in a test.
    void SetUp() override {
        UiTest::SetUp();
        Engine::RegisterUITypes();
        mStrings.Strings = {{"DRIVER_LEVEL_NUMBER", "{0}"},  {"RACE_XP_GAINED", "+ {0} XP"},
                            {"RACE_SPEED", "{0}"},           {"RACE_OFF_TRACK", "BACK ON TRACK  {0:1}"},
                            {"RACE_QUALIFIED", "QUALIFIED"}, {"RACE_QUALIFYING_TIME", "QUALIFYING TIME"}};
        Tandor::RegisterRaceScreenTypes();
        Tandor::RegisterTouchTypes();
        // Without the variable the content folder is looked up under the working directory, so the
        // tests then have to be started from the source root.
        const char* source = std::getenv("TANDOR_SOURCE_DIR");
        std::filesystem::path root = source ? std::filesystem::path(source) : std::filesystem::current_path();
        Engine::Resources::SetRoots({root / "content"});
    }
    void TearDown() override {
        // Loaded resources go before the roots are cleared and the base fixture is torn down, so
        // the next test starts with none of them.
        Engine::Resources::UnloadAll();
        Engine::Resources::SetRoots({});
        UiTest::TearDown();
    }

    /// The view on a canvas over a stand-in for the track: sky above, road colour below.
    Engine::SceneObject& Show(const char* path) {
        // Each call makes its own canvas, which becomes the parent of the returned view.
        // Destroying that parent removes the view together with its backdrop.
        Engine::SceneObject& canvas = MakeCanvas();
        // Heights count from the bottom edge: the sky starts at 360 and fills the upper half, the
        // ground starts at 0.
        Box(canvas, "Sky", 0, 360, 1280, 360).GetSceneObject().GetComponent<Engine::UIImage>()->TintColor =
            Engine::Color{0.36f, 0.35f, 0.6f, 1};
        Box(canvas, "Ground", 0, 0, 1280, 360).GetSceneObject().GetComponent<Engine::UIImage>()->TintColor =
            Engine::Color{0.2f, 0.21f, 0.26f, 1};
        const auto* source = Engine::Resources::Load<Engine::Template>(path);
        // Throwing fails the test with the path in the message, where a null template would be
        // dereferenced just below.
        if (!source) throw std::runtime_error(fmt::format("no view {}", path));
        Engine::SceneObject& view = Engine::Instantiate(*source, &canvas);
        // Reaches the texts that exist now; a test that changes a text's state later may have to
        // localise it again.
        for (Tandor::LocalisedText* text : view.GetComponentsInChildren<Tandor::LocalisedText>())
            text->Localise(mStrings);
        Frame();
        return view;
    }
    void Save(const char* name) {
        // The batcher and the render target below need the window's graphics context, so this
        // check has to stay ahead of them.
        if (!sWindow) return;
        Engine::UISystem& ui = Engine::UISystem::Main();
        // Lays out again because a test may have changed texts or positions since its last frame.
        ui.Layout();
        Engine::QuadBatcher batcher;
        Engine::RenderTarget target(1280, 720);
        target.Bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        batcher.Begin(1280, 720);
        ui.Draw(batcher);
        batcher.End();
        std::filesystem::create_directories("screenshots");
        // Passing means the picture was written; it is not compared with a reference.
        EXPECT_TRUE(target.ReadPixels().SavePng((std::filesystem::path("screenshots") / name).string()));
    }

    static inline std::unique_ptr<Engine::Window> sWindow;
    Tandor::Testing::FakeStringTable mStrings;
};

} // namespace

TEST_F(RaceViews, HudButtonsAnswerTheirKeysAndSitInTheirCorners) {
    Engine::SceneObject& hud = Show("race/screens/RaceHudView");
    struct Case {
        const char* Name;
        Engine::KeyCode Key;
        // Which half of the 1280 x 720 canvas the button's centre lies in, split at x 640 and y
        // 360.
        bool Right, Top;
    };
    const Case cases[] = {
        {"Restart", Engine::KeyCode::R, true, true},
        {"Pause", Engine::KeyCode::P, true, true},
        {"SteerLeft", Engine::KeyCode::LeftArrow, false, false},
        {"SteerRight", Engine::KeyCode::RightArrow, false, false},
        {"Brake", Engine::KeyCode::Space, true, false},
        {"Accelerator", Engine::KeyCode::UpArrow, true, false},
    };
    for (const Case& c : cases) {
        Engine::SceneObject* button = hud.Find(c.Name);
        ASSERT_NE(button, nullptr) << c.Name;
        auto* keys = button->GetComponent<Engine::KeyFinger>();
        ASSERT_NE(keys, nullptr) << c.Name;
        // Looks for the key anywhere in the list, since a button may answer to several: the next
        // test steers right with D, while this table lists the right arrow.
        EXPECT_NE(std::find(keys->Keys.begin(), keys->Keys.end(), c.Key), keys->Keys.end()) << c.Name;
        Engine::Vector2 centre = Centre(*button->GetComponent<Engine::RectTransform>());
        EXPECT_EQ(centre.x > 640, c.Right) << c.Name;
        EXPECT_EQ(centre.y > 360, c.Top) << c.Name;
    }
    // Set up as the race screen does before a race: a ticket running, the target gold, no ghost.
    auto* view = hud.GetComponent<Tandor::RaceView>();
    ASSERT_NE(view, nullptr);
    Engine::AddTimelineFrameHooks();
    // Server time and the ticket's end are taken from the same clock reading, so the ticket starts
    // with 252 seconds left, whatever the day. This object has to stay in scope while the frames
    // below run.
    Tandor::Testing::FrozenServerClock server(mClock.UtcNow());
    view->Enable();
    Tandor::RaceEntryTicket ticket{true, mClock.UtcNow().AddSeconds(252), 600};
    const std::array<int, 3> medals{49000, 45500, 43000};
    // The view receives the ticket's address, so the ticket must outlive the frames below. The -1
    // means no personal best, and the medals run from bronze to gold, which makes the last of
    // them, 43000, the first target.
    view->Setup(nullptr, nullptr, nullptr, nullptr, &ticket, false, -1, 65000, 41800, medals, true);
    view->Show(false);
    view->_speedText->SetParameter(214, 0);
    // Twenty frames of a sixtieth, a third of a second, for the view's animations to move on
    // before it is checked and drawn.
    for (int i = 0; i < 20; ++i) {
        mClock.Advance(1.0 / 60);
        Frame();
    }
    EXPECT_FALSE(hud.Find("Finish")->ActiveSelf());
    EXPECT_TRUE(hud.Find("Restart")->ActiveSelf());
    Save("race-hud.png");
}

TEST_F(RaceViews, HudKeysDriveTheCarThroughTheTouchButtons) {
    Engine::SceneObject& hud = Show("race/screens/RaceHudView");
    auto* binding = hud.GetComponent<Tandor::TouchButtonsInputBinding>();
    ASSERT_NE(binding, nullptr);
    // The clock has to move before the frame runs, or the frame would see no time pass.
    auto frame = [&] {
        mClock.Advance(1.0 / 60);
        Frame();
    };
    frame();
    // The car accelerates by itself, so the accelerator is hidden and its key does nothing.
    EXPECT_FALSE(hud.Find("Accelerator")->Find("Area")->ActiveInHierarchy());
    // Full throttle with no key held.
    EXPECT_EQ(binding->Throttle(), 1);

    mInput.KeyDown(Engine::KeyCode::LeftArrow);
    mInput.KeyDown(Engine::KeyCode::Space);
    frame();
    // A key reaches the binding by way of the on-screen button, so each key change is given two
    // frames to get through before the result is read.
    frame();
    EXPECT_EQ(binding->Steering(), -1);
    EXPECT_EQ(binding->Brake(), 1);
    // Left is released and D pressed in the same step, so the steering has to swing from -1
    // straight to 1. Space stays down.
    mInput.KeyUp(Engine::KeyCode::LeftArrow);
    mInput.KeyDown(Engine::KeyCode::D);
    mInput.KeyDown(Engine::KeyCode::R);
    frame();
    frame();
    EXPECT_EQ(binding->Steering(), 1);
    EXPECT_TRUE(binding->Restart());

    // A restart that may not be used stays up whatever the key says.
    binding->SetRestartInteractable(false);
    frame();
    // R has not been released, so the false comes from the button being barred and not from the
    // key.
    EXPECT_FALSE(binding->Restart());
    mInput.KeyUp(Engine::KeyCode::D);
    mInput.KeyUp(Engine::KeyCode::Space);
    frame();
    frame();
    // With both steering keys up the value returns to the middle instead of keeping its last side.
    EXPECT_EQ(binding->Steering(), 0);
    EXPECT_EQ(binding->Brake(), 0);
}

TEST_F(RaceViews, LadderPutsThePlayersBestBetweenTheTimesItBeats) {
    Engine::AddTimelineFrameHooks();
    Engine::SceneObject& canvas = Show("race/screens/TimeLadder");
    auto* stacker = canvas.GetComponent<Tandor::RewardStacker>();
    ASSERT_NE(stacker, nullptr);
    // The panel is dereferenced below, so a template that lacks it must end the test here.
    ASSERT_TRUE(stacker->_personalBestPanel);
    canvas.GetComponent<Engine::RectTransform>()->AnchoredPosition = {300, 0};
    // Gold comes first here, with the points in the same order. The race view and the progression
    // line take their medals from bronze to gold, so the arrays cannot be swapped between them.
    const std::array<int, 3> medals{43000, 45500, 49000}, points{300, 200, 100};
    // A quarter of a second for the rungs' looks to play.
    auto settle = [&] {
        for (int i = 0; i < 15; ++i) {
            mClock.Advance(1.0 / 60);
            Frame();
        }
    };
    stacker->Setup(41800, 44070, 65000, medals, points);
    settle();
    const Engine::SceneObject& best = stacker->_personalBestPanel->GetSceneObject();
    // A part counts as shown when it and all its parents are active; a part that is not found
    // counts as not shown.
    auto shown = [](const Engine::SceneObject& panel, const char* part) {
        const Engine::SceneObject* child = panel.Find(part);
        return child && child->ActiveInHierarchy();
    };
    auto ticked = [&](const auto& rung) { return shown(rung->GetSceneObject(), "Done"); };
    // Rungs run from the fastest time down: legend 41800 at 0, gold 43000 at 1, then the best of
    // 44070 at 2, ahead of silver 45500.
    EXPECT_EQ(best.SiblingIndex(), 2);
    // The best is lit, and the rungs it has reached are ticked.
    EXPECT_TRUE(shown(best, "Lit"));
    EXPECT_FALSE(shown(best, "Empty"));
    // 44070 is slower than gold's 43000 but within silver's 45500 and the qualifying 65000, so the
    // ticks start at silver.
    EXPECT_FALSE(ticked(stacker->_goldPanel));
    EXPECT_TRUE(ticked(stacker->_silverPanel));
    EXPECT_TRUE(ticked(stacker->_qualifyPanel));
    // A smaller y is lower on screen, so gold sits under the legend.
    EXPECT_LT(Centre(*stacker->_goldPanel->GetSceneObject().GetComponent<Engine::RectTransform>()).y,
              Centre(*stacker->_legendPanel->GetSceneObject().GetComponent<Engine::RectTransform>()).y);
    Save("race-ladder.png");

    // A track never raced: the player's rung comes last, with no time on it, also once the
    // screen localises and runs its texts.
    Tandor::TimeText& bestTime = *stacker->_personalBestPanel->_timeText;
    bestTime.EnableComponent();
    stacker->Setup(41800, -1, 65000, medals, points);
    // Localising comes after Setup on purpose: it may rebuild the text, and the missing time must
    // still come out empty, not as a formatted -1.
    bestTime.Localise(mStrings);
    settle();
    // The five other rungs take 0 to 4. Sorted as a plain number, -1 would have put this one on
    // top.
    EXPECT_EQ(best.SiblingIndex(), 5);
    EXPECT_EQ(std::u16string(stacker->_personalBestPanel->_timeText->Text()), u"");
    // Nothing to be proud of yet: an empty rung, not the lit one, and nothing ticked.
    EXPECT_TRUE(shown(best, "Empty"));
    EXPECT_FALSE(shown(best, "Lit"));
    // The rungs were ticked by the first Setup, so this also shows that a second one clears the
    // old ticks.
    for (const auto* rung : {&stacker->_legendPanel, &stacker->_goldPanel, &stacker->_silverPanel,
                             &stacker->_bronzePanel, &stacker->_qualifyPanel})
        EXPECT_FALSE(ticked(*rung));
    Save("race-ladder-no-best.png");
}

TEST_F(RaceViews, PostRaceDriverStripShowsTheLevelsFill) {
    Engine::SceneObject& view = Show("race/screens/PostRaceView");
    auto* driver = view.Find("Driver")->GetComponent<Tandor::DriverWidget>();
    ASSERT_NE(driver, nullptr);
    ASSERT_TRUE(driver->_currentLevel && driver->_nextLevel && driver->_driverPoints);
    driver->Setup({}, 7, 1650, 100, 250);
    Frame();
    // The 100 is what is still missing of the level's 250, not what has been gained: (250 - 100) /
    // 250 is 0.6, where 100 / 250 would be 0.4.
    EXPECT_FLOAT_EQ(driver->_currentLevel->_fillImage->FillAmount, 0.6f);
    // The next level stays empty until the current one is full.
    EXPECT_FLOAT_EQ(driver->_nextLevel->_fillImage->FillAmount, 0);
    Save("race-post-race.png");
}

TEST_F(RaceViews, PauseAndLevelUpOfferTheirWaysOnByKey) {
    struct Case {
        const char* View;
        const char* Button;
        Engine::KeyCode Key;
        const char* Picture;
    };
    const Case cases[] = {
        {"race/screens/RacePauseView", "Card/Resume", Engine::KeyCode::P, "race-pause.png"},
        {"race/screens/LevelUpSplashView", "Continue", Engine::KeyCode::Return, "race-level-up.png"},
    };
    for (const Case& c : cases) {
        Engine::SceneObject& view = Show(c.View);
        Engine::SceneObject* button = view.Find(c.Button);
        ASSERT_NE(button, nullptr) << c.View;
        auto* keys = button->GetComponent<Engine::KeyFinger>();
        ASSERT_NE(keys, nullptr) << c.View;
        EXPECT_NE(std::find(keys->Keys.begin(), keys->Keys.end(), c.Key), keys->Keys.end()) << c.View;
        // The views share this loop but not their parts, so the badge and the reward are filled in
        // just where the view has them.
        if (Engine::SceneObject* level = view.Find("Badge/Level"))
            level->GetComponent<Tandor::LocalisedText>()->SetParameter(8, 0);
        if (Engine::SceneObject* reward = view.Find("Reward/RewardText"))
            reward->GetComponent<Tandor::LocalisedText>()->SetLocalisedText("PRO TIER");
        Frame();
        Save(c.Picture);
        // The parent is the canvas made by Show. It is removed at once so that this view cannot
        // appear in the next picture or answer its keys.
        Engine::Object::DestroyImmediate(view.Parent());
        Frame();
    }
}

TEST_F(RaceViews, PostRaceLineShowsTheRunAgainstTheMedalsAndTalliesToIt) {
    Engine::SceneObject& view = Show("race/screens/PostRaceView");
    auto* line = view.Find("Line")->GetComponent<Tandor::ProgressionLineWidget>();
    ASSERT_NE(line, nullptr);
    line->EnableComponent();
    // Bronze comes first here, with the points in the same order.
    const std::array<int, 3> medals{49000, 45500, 43000}, points{100, 200, 300};
    // A second session on the track: best 47.20 before, this run 44.07 beats it.
    line->Setup(47200, 44070, 47200, 44070, 44070, true, 41800, "Legend", 65000, medals, points);
    auto frame = [&] {
        mClock.Advance(1.0 / 60);
        Frame();
    };
    // Half a second for the flags to take their places before the positions are read.
    for (int i = 0; i < 30; ++i)
        frame();
    const auto& run = *line->_currentRunFlag;
    EXPECT_EQ(run.BodyClip(), Tandor::ProgressionLineFlag::CurrentRunOnPaceAnimationState);
    // The run's flag stands between silver and gold on screen, with the gain bar ending at it.
    float runX = Centre(*view.Find("Line/Viewport/Content/RunFlag")->GetComponent<Engine::RectTransform>()).x;
    float silverX =
        Centre(*view.Find("Line/Viewport/Content/Silver")->GetComponent<Engine::RectTransform>()).x;
    float goldX = Centre(*view.Find("Line/Viewport/Content/Gold")->GetComponent<Engine::RectTransform>()).x;
    // Faster times lie further right: 44.07 is quicker than silver's 45.5 and slower than gold's
    // 43.
    EXPECT_GT(runX, silverX);
    EXPECT_LT(runX, goldX);
    Save("race-post-race-line.png");

    auto* counter = view.Find("Driver")->Find("Points")->GetComponent<Tandor::CounterText>();
    Engine::TaskHandle tally = line->CreateAnimateTallyCoroutine(47200, 44070, counter);
    // The tally moves on with the frames. The limit of 1800 frames, 30 seconds of simulated time,
    // keeps one that never ends from hanging the test; the check after the loop then reports it.
    for (int i = 0; i < 60 * 30 && tally.IsRunning(); ++i)
        frame();
    EXPECT_FALSE(tally.IsRunning());
    // 3130 ms gained over the old best, and silver newly reached.
    EXPECT_EQ(line->TallyXP(), 313 + 200);
    Save("race-post-race-tallied.png");
}

TEST_F(RaceViews, ARecordRunsBadgeStopsQuietlyWhenTheScreenGoesMidShow) {
    Engine::SceneObject& view = Show("race/screens/PostRaceView");
    auto* line = view.Find("Line")->GetComponent<Tandor::ProgressionLineWidget>();
    ASSERT_NE(line, nullptr);
    line->EnableComponent();
    const std::array<int, 3> medals{49000, 45500, 43000}, points{100, 200, 300};
    // 41.50 beats both the old best and the 41.80 legend: the badge flips to a best, then a record.
    line->Setup(47200, 41500, 47200, 41500, 41500, true, 41800, "Legend", 65000, medals, points);
    // Created after Setup, so the count covers just the badge's run and what follows the
    // switch-off.
    Engine::LogCapture logs;
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            mClock.Advance(1.0 / 60);
            Frame();
        }
    };
    frames(24); // the badge is turning over to the new best
    // The player races again: the screen's view switches off before the record turn.
    view.GetComponent<Vantle::UIView>()->Disable();
    // Two more seconds, so that anything still queued for the badge gets its chance to run against
    // the disabled view.
    frames(120);
    // The view is gone from the screen by now, so the test looks for logged errors and not at the
    // badge.
    EXPECT_EQ(logs.Count(Engine::LogType::Error), 0);
}

TEST_F(RaceViews, ResultsCardJudgesTheFinishAgainstQualifying) {
    Engine::SceneObject& view = Show("race/screens/RaceResultsView");
    auto* results = view.GetComponent<Tandor::SubmitResultsView>();
    ASSERT_NE(results, nullptr);
    // A finish exactly on the qualifying time passes and one millisecond more fails, the same
    // limit as in the session rules. The -1 of a race without a finish needs its own answer, since
    // as a number it would be within any limit.
    EXPECT_STREQ(Tandor::SubmitResultsView::ResultClip(65000, 65000), "QualifiedTrue");
    EXPECT_STREQ(Tandor::SubmitResultsView::ResultClip(65001, 65000), "QualifiedFalse");
    EXPECT_STREQ(Tandor::SubmitResultsView::ResultClip(-1, 65000), "Expired");
    Engine::AddTimelineFrameHooks();
    Tandor::Testing::FrozenServerClock server(mClock.UtcNow());
    results->Enable();
    Tandor::RaceEntryTicket ticket{true, mClock.UtcNow().AddSeconds(252), 600};
    results->Setup(44070, 65000, &ticket);
    // Half a second of frames, after which the clip chosen for 44070 against 65000 must be the
    // active one.
    for (int i = 0; i < 30; ++i) {
        mClock.Advance(1.0 / 60);
        Frame();
    }
    EXPECT_EQ(results->_contentPlayableController->ActiveClipName(), "QualifiedTrue");
    Save("race-results.png");
}

TEST_F(RaceViews, LevelUpSplashSwingsInTheTierTheLevelOpens) {
    Engine::SceneObject& view = Show("race/screens/LevelUpSplashView");
    auto* splash = view.GetComponent<Tandor::LevelUpSplashView>();
    ASSERT_NE(splash, nullptr);
    Engine::AddTimelineFrameHooks();
    splash->Enable();
    // The 2 picks the entry of the view's tier list whose colour is compared below.
    splash->Setup(8, 2, nullptr, "PRO TIER");
    EXPECT_TRUE(splash->ShowsReward());
    EXPECT_EQ(splash->_rewardTierBackgroundImage->TintColor, splash->_tiers[2].Color);
    // Taken once and read again after the frames, when the swing has changed its scale.
    auto& reward = view.Find("Reward")->GetTransform();
    for (int i = 0; i < 60; ++i) {
        mClock.Advance(1.0 / 60);
        Frame();
    }
    // After one second the swing must have come to rest at full size, give or take a thousandth.
    EXPECT_NEAR(reward.LocalScale().x, 1, 1e-3f);
    Save("race-level-up-reward.png");

    // A level that opens no tier, or a tier the view has no look for, shows the level alone.
    splash->Setup(9, -1, nullptr, "");
    // The same splash has just shown a reward, so Setup must also take the earlier one away.
    EXPECT_FALSE(splash->ShowsReward());
    // An index beyond the tier list has to be turned down before it is used to look up a colour.
    splash->Setup(10, 7, nullptr, "NOWHERE");
    EXPECT_FALSE(splash->ShowsReward());
}
