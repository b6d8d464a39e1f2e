// The help pages as content writes them: the first showing opens with its introduction, the
// pages turn on Continue, and passing the last page marks them read for good.
#include "../menu/selection/MenuDataFixture.h"

#include "engine/ui/widgets/Button.h"
#include "race/input/ControlScheme.h"
#include "screens/tutorial/HUDActionController.h"
#include "screens/tutorial/PagedTutorialController.h"
#include "screens/widgets/LocalisedText.h"

namespace Tandor {
namespace {

using namespace Vantle;
using namespace Vantle::Testing;
using namespace Tandor::Testing;

class HelpPages : public MenuDataWorld {
protected:
    void SetUp() override {
        MenuDataWorld::SetUp();
        Start(&ScreenWorld::Screen("Menu"));
        // The application is attached after the menu has started, and one frame runs before a test
        // opens anything on top of it.
        Manager.Application = &App_;
        Frame();
    }
    void Open(PagedTutorialController& help) {
        // The push starts from whichever screen is on top, so a test can open help again after the
        // first one has closed.
        TopScreen()->Transition(UITransitionProperties::Push(nullptr, &help, "help"));
        Frame(3);
    }
    void Press(Engine::KeyCode key) {
        Engine::UISystem::Main().Layout();
        // Frames run between the key going down and coming up, so the screen sees a press and a
        // release in separate frames.
        Keys.KeyDown(key);
        Frame(2);
        Keys.KeyUp(key);
        Frame(2);
    }
};

TEST_F(HelpPages, TheFirstShowingIntroducesThenThePagesTurnAndTheLastOneMarksThemRead) {
    auto& help = Asset<PagedTutorialController>("screens/DailyMissionsHelp");
    auto& intro = Asset<SubtitlesController>("screens/HelpIntro");
    UIViewController* menu = TopScreen();
    Open(help);
    // The test pushed the help screen, but its introduction ends up on top. The header and text
    // checked next belong to the help page, which lends them to the intro screen for this showing.
    ASSERT_EQ(TopScreen(), &intro);
    EXPECT_EQ(Shown(*intro.TypedView()->_headerText), Strings.Strings["Help_DailyMissions_Header"]);
    EXPECT_EQ(Shown(*intro.TypedView()->_subtitleText), Strings.Strings["Help_DailyMissions_Intro"]);
    Shots("menu-HelpIntro");
    Press(Engine::KeyCode::Space); // its one line: the next touch closes it
    Frame(20);
    ASSERT_EQ(TopScreen(), &help);

    PaginatedView& view = *help.TypedView();
    EXPECT_EQ(Shown(*view._text), Strings.Strings["Help_DailyMissions_1"]);
    EXPECT_NE(view._image->Sprite.TryGet(), nullptr);
    Shots("menu-DailyMissionsHelp");
    Tap(*view._continueButton);
    Frame(40);
    // The index counts from 0, so 1 is the second page, whose string key ends in 2.
    EXPECT_EQ(view.PageIndex(), 1);
    EXPECT_EQ(Shown(*view._text), Strings.Strings["Help_DailyMissions_2"]);
    // Reaching the last page does not mark the tutorial as read. Pressing Continue on it does, as
    // the checks after the next tap show.
    EXPECT_FALSE(App_.Player.HasCompletedTutorial(PlayerData::Tutorials::FTUE_DailyMissions));
    Tap(*view._continueButton);
    Frame(20);
    EXPECT_EQ(TopScreen(), menu);
    EXPECT_TRUE(App_.Player.HasCompletedTutorial(PlayerData::Tutorials::FTUE_DailyMissions));

    // Read once, it opens straight on its pages; the intro's own lines are back to its defaults.
    Open(help);
    EXPECT_EQ(TopScreen(), &help);
    EXPECT_FALSE(intro.StringIds.has_value());
    EXPECT_TRUE(intro.HeaderStringId.empty());
}

TEST_F(HelpPages, EveryHelpScreenHasAPictureAndAStringOnEachPage) {
    for (const char* name : {"TicketsHelp", "DriverLevelHelp", "DailyMissionsHelp"}) {
        SCOPED_TRACE(name);
        auto& help = Asset<PagedTutorialController>(std::string("screens/") + name);
        // Marking the tutorial as read first makes Open skip the introduction, so the loop can
        // start on page one.
        App_.Player.CompleteTutorial(help.Tutorial());
        Open(help);
        Frame(30); // the page choice is taken once the screen is in
        ASSERT_EQ(TopScreen(), &help);
        // Continue is tapped on the last page as well, and that tap closes the screen. The check
        // after the loop therefore also proves that the number of pages matches the number of taps
        // needed.
        for (size_t page = 0; page < help._pages.size(); ++page) {
            EXPECT_FALSE(Shown(*help.TypedView()->_text).empty());
            EXPECT_NE(help.TypedView()->_image->Sprite.TryGet(), nullptr);
            if (page == 0) Shots(std::string("menu-") + name);
            Tap(*help.TypedView()->_continueButton);
            Frame(40);
        }
        EXPECT_NE(TopScreen(), &help);
    }
}

} // namespace
} // namespace Tandor

namespace Tandor {
namespace {

TEST(ActionPrompt, OnlyTheAskedDrivingInputEndsItAndNoneWithoutARace) {
    using A = HUDActionController::InputAction;
    // One scheme serves all rows. Each row writes all four inputs, so nothing from the row before
    // can end a prompt.
    ControlScheme scheme;
    struct Case {
        A action;
        float steer, throttle, brake;
        bool restart, given;
    };
    // Negative steering is left and positive is right. The false rows give a real input of the
    // wrong kind, such as throttle for a brake prompt or steering to the other side.
    const Case cases[] = {
        {A::SteerLeft, -0.5f, 0, 0, false, true}, {A::SteerLeft, 0, 1, 0, false, false},
        {A::SteerLeft, 0.5f, 0, 0, false, false}, {A::SteerRight, 0.5f, 0, 0, false, true},
        {A::Throttle, 0, 1, 0, false, true},      {A::Brake, 0, 1, 0, false, false},
        {A::Brake, 0, 0, 0.2f, false, true},      {A::Restart, 0, 0, 0, true, true},
    };
    for (const Case& c : cases) {
        scheme.TargetSteeringAngle = c.steer;
        scheme.Throttle = c.throttle;
        scheme.Brake = c.brake;
        scheme.Restart = c.restart;
        EXPECT_EQ(HUDActionController::InputGiven(c.action, &scheme, false), c.given) << int(c.action);
        // A null scheme means there is no race. The last argument is true here and still does not
        // end a prompt that asks for a driving input.
        EXPECT_FALSE(HUDActionController::InputGiven(c.action, nullptr, true)) << int(c.action);
    }
    // With no action asked for, the scheme does not matter and the last argument alone decides.
    EXPECT_TRUE(HUDActionController::InputGiven(A::None, nullptr, true));
    EXPECT_FALSE(HUDActionController::InputGiven(A::None, &scheme, false));
}

} // namespace
} // namespace Tandor
