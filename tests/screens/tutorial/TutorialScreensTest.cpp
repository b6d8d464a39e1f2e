// The tutorial's screens around its races, from content: the introduction waits and then takes a
// press, the event selection opens one event at a time and moves on after a pass, and the
// post-race screen explains a failed timed run and offers the retries.
#include "../menu/selection/MenuDataFixture.h"

#include "race/RaceTypes.h"
#include "race/touch/TouchTypes.h"
#include "screens/race/RaceScreenData.h"
#include "screens/tutorial/ClickToContinueController.h"
#include "screens/tutorial/FTUEPostRaceController.h"
#include "screens/tutorial/FTUESelectionController.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/PlayablesButton.h"

namespace Tandor {
namespace {

using namespace Vantle;
using namespace Vantle::Testing;
using namespace Tandor::Testing;

// The data source is a plain function and cannot reach the running fixture, so the data it hands
// out is kept here, outside the class.
RaceScreenData gData;
RaceScreenData DataOfTheTest(IApplication*) {
    return gData;
}

class TutorialScreens : public MenuDataWorld {
protected:
    void SetUp() override {
        MenuDataWorld::SetUp();
        RegisterRaceTypes();
        RegisterTouchTypes();
        Strings.Add(SourceRoot() / "content/strings/tutorial.yaml");
        Strings.Add(SourceRoot() / "content/strings/menu.yaml");
        // The record holds pointers into this fixture's application state, so it has to be filled
        // again for each test. The source is set before the first screen starts.
        gData = {&App_.Player, &App_.Title, &App_.Menu, nullptr, nullptr, nullptr};
        RaceScreenData::Source = &DataOfTheTest;
        Start(&ScreenWorld::Screen("Menu"));
        Manager.Application = &App_;
        Frame();
    }
    void TearDown() override {
        // The source is cleared before the base class takes its world down, because the record
        // points into that world and would outlive it.
        RaceScreenData::Source = nullptr;
        MenuDataWorld::TearDown();
    }
    template <class T>
    T& Open(const std::string& name) {
        // The asset name picks a screen from content, and T must be the controller class that
        // screen is built with. The caller gets the screen itself and can compare it with the one
        // on top.
        auto& screen = Asset<T>("screens/" + name);
        TopScreen()->Transition(UITransitionProperties::Push(nullptr, &screen, "tutorial"));
        Frame(3);
        return screen;
    }
    void Press(Engine::KeyCode key) {
        Keys.KeyDown(key);
        Frame();
        Keys.KeyUp(key);
        Frame(2);
    }
    /// Frames of 1/60 s until the screen on top changes or the time runs out.
    void Seconds(float seconds) {
        // A change of screen does not cut the loop short: 2.5 s runs 150 frames whatever is on
        // top, and a fraction of a frame is dropped.
        for (int i = 0; i < int(seconds * 60); ++i) {
            Clock.Advance(1.0 / 60);
            Frame();
        }
    }
    std::vector<std::string> States(const FTUESelectionView& view) {
        return {view.OptionOneButton->ActiveState(), view.OptionTwoButton->ActiveState(),
                view.OptionThreeButton->ActiveState()};
    }
};

TEST_F(TutorialScreens, TheIntroductionWaitsItsDelayThenAPressOpensTheSelection) {
    auto& intro = Open<FTUEIntroductionController>("FTUEIntro");
    ASSERT_EQ(TopScreen(), &intro);
    Shots("tutorial-FTUEIntro");
    Press(Engine::KeyCode::Space); // too early: the continue hint is not up yet
    EXPECT_EQ(TopScreen(), &intro);
    // This covers the wait before the intro takes a press. The same key that did nothing above now
    // leads on to the event selection.
    Seconds(2.5f);
    Press(Engine::KeyCode::Space);
    Seconds(0.5f);
    EXPECT_EQ(TopScreen()->Name, "FTUESelect");
}

TEST_F(TutorialScreens, TheFirstEventUnlocksByAnimationAndOnlyTheCurrentEventStarts) {
    auto& select = Open<FTUESelectionController>("FTUESelect");
    FTUESelectionView& view = *select.TypedView();
    ASSERT_TRUE(App_.Menu.ActiveFTUESession);
    EXPECT_TRUE(view.ActiveSequence.has_value());
    // The first button still looks Locked while its unlocking plays, and turns to Default when the
    // sequence ends. A test that reads the states too soon would see three locked events.
    EXPECT_EQ(States(view), (std::vector<std::string>{"Locked", "Locked", "Locked"}));
    Seconds(3);
    EXPECT_FALSE(view.ActiveSequence.has_value());
    EXPECT_EQ(States(view), (std::vector<std::string>{"Default", "Locked", "Locked"}));
    // The flag is kept in the session, so opening the selection again does not replay the first
    // unlocking.
    EXPECT_TRUE(App_.Menu.ActiveFTUESession->SeenGameIntro);
    Shots("tutorial-FTUESelect");

    // The handler is called directly rather than by a tap, so the controller itself has to refuse
    // an event that is not open.
    select.OnStartEventTwo(); // not open yet
    Frame(3);
    EXPECT_EQ(TopScreen(), &select);
}

TEST_F(TutorialScreens, ReturningAfterAPassAdvancesOnceAndAnimatesTheNextButton) {
    App_.Menu.ActiveFTUESession.emplace();
    App_.Menu.ActiveFTUESession->SeenGameIntro = true;
    // The pass must be in the session before the screen opens, since the selection takes it up on
    // entering. The event index starts at 0, so one advance gives 1 in both the session and the
    // menu state.
    App_.Menu.ActiveFTUESession->CompletedLastEvent = true;
    auto& select = Open<FTUESelectionController>("FTUESelect");
    FTUESelectionView& view = *select.TypedView();
    EXPECT_EQ(App_.Menu.ActiveFTUESession->CurrentEventIndex, 1);
    EXPECT_EQ(App_.Menu.FTUECurrentEventIndex, 1);
    Seconds(4);
    EXPECT_EQ(States(view), (std::vector<std::string>{"Complete", "Default", "Locked"}));
}

TEST_F(TutorialScreens, ARelaunchAtTheLastEventOpensItWithoutAnimation) {
    App_.Menu.FTUECurrentEventIndex = 2; // kept from the last run; no session yet
    auto& select = Open<FTUESelectionController>("FTUESelect");
    FTUESelectionView& view = *select.TypedView();
    // No pass is waiting to be shown, so the earlier events are Complete at once and no time has
    // to run before the states are read.
    EXPECT_FALSE(view.ActiveSequence.has_value());
    EXPECT_EQ(States(view), (std::vector<std::string>{"Complete", "Complete", "Default"}));
    EXPECT_EQ(App_.Menu.ActiveFTUESession->CurrentEventIndex, 2);
}

TEST_F(TutorialScreens, PassingTheLastEventLeadsToTheOutroByItself) {
    App_.Menu.FTUECurrentEventIndex = 2;
    App_.Menu.ActiveFTUESession.emplace();
    App_.Menu.ActiveFTUESession->CurrentEventIndex = 2;
    App_.Menu.ActiveFTUESession->SeenGameIntro = true;
    App_.Menu.ActiveFTUESession->CompletedLastEvent = true;
    Open<FTUESelectionController>("FTUESelect");
    // The stored index goes one past the last event, which is 2. That value stands for a finished
    // tutorial and starts the final animation, after which the outro opens without a press.
    EXPECT_EQ(App_.Menu.FTUECurrentEventIndex, 3);
    Seconds(4);
    EXPECT_EQ(TopScreen()->Name, "FTUEOutro");
    Shots("tutorial-FTUEOutro");
}

TEST_F(TutorialScreens, ASlowTimedRunFailsWithTheTimeMissedAndRetryTrainingReplaysTheIntroduction) {
    App_.Menu.ActiveFTUESession.emplace();
    // The reference points inside the optional session. The checks at the end read through it, so
    // the session must not be replaced while the screens run.
    MenuState::FTUERaceSession& session = *App_.Menu.ActiveFTUESession;
    session.CurrentEventIndex = 2;
    // All three event intros count as seen, so the one that the training retry clears stands out
    // from those it must leave alone.
    session.SeenEventIntro = {true, true, true};
    session.LastFinishTime = 41234;
    session.LastFinishTimeDelta = -1234;
    auto& post = Open<FTUEPostRaceController>("FTUEPostRace");
    EXPECT_EQ(TopScreen()->Name, "FTUEDialogue") << "the failure lines come first";
    Seconds(1);
    // The loop stops as soon as the post-race screen is back on top, so no spare key press reaches
    // it and triggers something there. It allows for two lines at most.
    for (int line = 0; line < 2 && TopScreen() != &post; ++line) {
        Press(Engine::KeyCode::Space);
        Seconds(0.5f);
    }
    ASSERT_EQ(TopScreen(), &post);
    // The label is made from the stored delta: 1,234 ms too slow, rounded up to the next
    // hundredth.
    EXPECT_EQ(Shown(*post.TypedView()->FailReasonLabel), "1.24 s too slow");
    Shots("tutorial-FTUEPostRace-Failed");
    // The retry clears the intro flag of the current event, so its introduction plays again before
    // the run. The flag of the event before it stays set.
    post.OnRetryTraining();
    EXPECT_FALSE(session.SeenEventIntro[2]);
    EXPECT_TRUE(session.SeenEventIntro[1]);
}

} // namespace
} // namespace Tandor
