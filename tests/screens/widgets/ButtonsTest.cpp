/*
 * Drives a long-press button, a clip-playing button and an animated toggle with a simulated
 * finger, and checks the events they raise and the clips they show. The fixture places controls on
 * one shared canvas, adds clip players whose timelines it owns, and steps frames by hand. The
 * frame counts take 60 frames as one second, so 20 frames outlast a quarter-second clip. A finger
 * put down stays down across frames until it is released, which lets a test look at a control in
 * the middle of a press.
 */
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelineTypes.h"
#include "engine/ui/UiFixture.h"
#include "framework/ui/PlayablesController.h"
#include "screens/widgets/AnimatedToggle.h"
#include "screens/widgets/PlayablesButton.h"

using namespace Tandor;
using Engine::Vector2;

namespace {

class ButtonsTest : public Engine::Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Engine::AddTimelineFrameHooks();
    }
    Engine::TimelineAsset& Timeline(double seconds) {
        // Players keep raw pointers to these assets, so each one has its own heap allocation: the
        // vector can grow without moving them.
        mTimelines.push_back(std::make_unique<Engine::TimelineAsset>());
        mTimelines.back()->FixedDuration = seconds;
        return *mTimelines.back();
    }
    /// A clip player whose clips, each a quarter of a second long, are named as given.
    Vantle::PlayablesController& Player(Engine::SceneObject& object, std::vector<std::string> clips) {
        auto& player = object.AddComponent<Vantle::PlayablesController>();
        for (std::string& clip : clips)
            player._playables.push_back({std::move(clip), Engine::DirectorWrapMode::None, &Timeline(0.25)});
        // Load comes after the list is filled, so the player loads with its full set of clips.
        player.Load();
        return player;
    }
    template <class T>
    T& Control(const char* name, Vector2 at) {
        // The first control creates the canvas and later ones share it.
        if (!mCanvas) mCanvas = &MakeCanvas();
        Engine::RectTransform& rect = Box(*mCanvas, name, at.x, at.y, 200, 80);
        T& control = rect.GetSceneObject().AddComponent<T>();
        Frame(); // laid out, so that its place on screen is known
        return control;
    }
    // Leaves the finger down on return, so a test can check the half-way state or go on holding
    // with Frames before it calls Release.
    void Hold(Vector2 at, int frames) {
        mInput.FingerDown(1, at);
        Frames(frames);
    }
    void Release(Vector2 at) {
        mInput.FingerUp(1, at);
        Frame();
    }

    Engine::SceneObject* mCanvas = nullptr;
    std::vector<std::unique_ptr<Engine::TimelineAsset>> mTimelines;
};

} // namespace

TEST_F(ButtonsTest, LongPressFiresOncePerFullHold) {
    auto& button = Control<LongPressButton>("Hold", {100, 100});
    int presses = 0, clicks = 0;
    auto id = button.AddLongPressListener([&] { ++presses; });
    button.Clicked.Add([&] { ++clicks; });
    Vector2 at = Centre(*button.GetComponent<Engine::RectTransform>());

    Hold(at, 60); // one of the two seconds
    EXPECT_NEAR(button.LongPressPercentageComplete(), 0.5f, 0.05f);
    Release(at);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(clicks, 1) << "a short hold is an ordinary click";

    Hold(at, 100); // starts again from the full duration
    EXPECT_EQ(presses, 0);
    // 100 + 100 frames is about 3.3 seconds, past the two-second hold but short of a second one.
    Frames(100);
    EXPECT_EQ(presses, 1) << "still held, but one hold raises one event";
    Release(at);

    button.RemoveLongPressListener(id);
    EXPECT_FALSE(button.IsHandlingLongPress());
    Hold(at, 200);
    Release(at);
    EXPECT_EQ(presses, 1);
}

TEST_F(ButtonsTest, PlayablesButtonQueuesWhilePlayingAndSnapsOnNewSet) {
    auto& button = Control<PlayablesButton>("Play", {100, 300});
    // This set has its own idle and pressed clips but names the same "Disabled" and "Selected"
    // clips as the default look.
    button._buttonStates.push_back({"Locked", "Locked_Idle", "Locked_Pressed", "Disabled", "Selected", ""});
    Vantle::PlayablesController& player =
        Player(button.GetSceneObject(),
               {"Idle", "Pressed", "Disabled", "Selected", "Locked_Idle", "Locked_Pressed", "Intro"});
    Vector2 at = Centre(*button.GetComponent<Engine::RectTransform>());
    Frame();

    // A press during a running clip must not cut it off: "Pressed" waits in the queue, and starts
    // once the quarter-second intro has run out within the 20 frames.
    player.Play("Intro");
    mInput.FingerDown(1, at);
    Frame();
    EXPECT_EQ(player.ActiveClipName(), "Intro");
    ASSERT_TRUE(button.QueuedAnimation());
    EXPECT_EQ(*button.QueuedAnimation(), "Pressed");
    Frames(20); // the intro ends
    EXPECT_EQ(player.ActiveClipName(), "Pressed");
    EXPECT_FALSE(button.QueuedAnimation());
    Release(at);

    player.Play("Intro");
    // Unlike a press, a change of set does not wait for the running intro: it replaces the clip at
    // once and queues nothing visible to the player.
    button.SetActiveState("Locked");
    EXPECT_EQ(button.ActiveState(), "Locked");
    EXPECT_EQ(player.ActiveClipName(), "Locked_Idle");
    EXPECT_FALSE(player.Playing()) << "snapped to its end pose";

    // An unknown name leaves the current set in place.
    button.SetActiveState("NoSuchSet");
    EXPECT_EQ(button.ActiveState(), "Locked");
}

TEST_F(ButtonsTest, PlayablesButtonDefersUntilItsViewEnablesIt) {
    auto& button = Control<PlayablesButton>("Later", {100, 500});
    Vantle::PlayablesController& player = Player(button.GetSceneObject(), {"Idle", "Pressed", "Disabled"});
    // While the component is disabled, the state change is only queued and the player has no
    // active clip; the frame after enabling plays it.
    button.DisableComponent();
    button.SetInteractable(false);
    Frame();
    EXPECT_EQ(player.ActiveClipName(), "");
    EXPECT_EQ(*button.QueuedAnimation(), "Disabled");
    button.EnableComponent();
    Frame();
    EXPECT_EQ(player.ActiveClipName(), "Disabled");
}

TEST_F(ButtonsTest, ToggleFlipsOncePerClip) {
    auto& button = Control<Engine::Button>("Switch", {500, 100});
    Engine::SceneObject& object = button.GetSceneObject();
    Vantle::PlayablesController& player = Player(object, {"State_On", "State_Off"});
    auto& toggle = object.AddComponent<AnimatedToggle>();
    toggle._button = &button;
    toggle._playablesController = &player;
    int clicks = 0;
    button.Clicked.Add([&] { ++clicks; });
    std::vector<bool> heard;
    toggle.OnToggled.Add([&](bool on) { heard.push_back(on); });

    Vector2 at = Centre(*button.GetComponent<Engine::RectTransform>());
    Tap(at);
    EXPECT_EQ(clicks, 1);
    // The clip started by the first tap is still running, so this tap must not flip the toggle;
    // the third tap, after 20 frames, does.
    Tap(at); // inside the quarter-second clip
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_EQ(player.ActiveClipName(), "State_On");
    Frames(20);
    Tap(at);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    Frames(20);
    toggle.SetInitialState(false); // already showing the off clip
    EXPECT_FALSE(player.Playing());
    // The state differs from the one shown, so the clip changes, but it lands on its pose without
    // playing and without calling OnToggled.
    toggle.SetInitialState(true);
    EXPECT_TRUE(toggle.Toggled());
    EXPECT_EQ(player.ActiveClipName(), "State_On");
    EXPECT_FALSE(player.Playing());
    EXPECT_EQ(heard.size(), 2u) << "setting the state raises nothing";
}
