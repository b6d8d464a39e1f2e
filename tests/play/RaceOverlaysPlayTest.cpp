// Play-throughs of what lies over a race: the daily missions that moved on, shown one after
// another over the countdown, and the developer's read-out and phone outline behind F3 and F4.
#include "support/PlayWorld.h"

#include "application/VantleApplication.h"
#include "engine/platform/KeyCode.h"
#include "engine/scene/Resources.h"
#include "framework/ui/UIOverlayController.h"
#include "gamedata/menu/MenuState.h"
#include "race/RaceManager.h"
#include "race/hub/RaceComponents.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/selection/RegionTierButton.h"
#include "screens/menu/selection/RegionTierSelectController.h"
#include "screens/menu/selection/TrackButton.h"
#include "screens/menu/selection/TrackSelectController.h"
#include "screens/race/MissionProgressOverlayController.h"
#include "screens/race/RaceController.h"
#include "screens/race/debug/DebugOverlayKeys.h"
#include "screens/race/debug/DebugRaceOverlayController.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/PlayablesButton.h"
#include "screens/widgets/TimeText.h"

namespace Tandor::Testing {
namespace {

using State = Vantle::UIOverlayController::ViewState;

// The tests walk the real screens into a race, then watch overlay controllers change view state
// while frames run. Controllers are fetched by resource path, which lets a test read their state
// and reach the buttons inside their views. Opening and closing take some frames, so states are
// polled through Pump with a limit instead of being checked at once. One test alters the menu's
// mission data and restarts the race to bring its overlay up; the other works its overlays with
// key presses, in the menu and again in a race.
class RaceOverlaysPlay : public PlayWorld {
protected:
    /// From a new game through the first track's preview and the pre-race card into a race.
    bool StartFirstRace() { return StartNewGame() && RaceFromHub(); }
    // Expects the hub on screen. Each tap waits for the screen it leads to before the next, and
    // the first step that fails returns false, which the calling test asserts on.
    bool RaceFromHub() {
        if (!Tap("Race") || !WaitForScreen("TierSelection")) return false;
        auto* tiers = Engine::Resources::Load<RegionTierSelectController>("screens/TierSelection");
        // front() below needs a view with at least one button; an empty list ends the walk with
        // false instead.
        if (!tiers || !tiers->TypedView() || tiers->TypedView()->mTierButtons.empty()) return false;
        TapButton(*tiers->TypedView()->mTierButtons.front()->_button);
        if (!WaitForScreen("TrackSelection")) return false;
        auto* list = Engine::Resources::Load<TrackSelectController>("screens/TrackSelection");
        if (!list || !list->TypedView() || list->TypedView()->mTrackButtons.empty()) return false;
        TapButton(*list->TypedView()->mTrackButtons.front()->_button);
        if (!WaitForScreen("TrackPreview") || !Tap("GO TO RACE")) return false;
        // Gets a limit of 60 * 30 = 1800, three times the 600 allowed for the race screen after
        // it.
        if (!WaitForScreen("PreRace", 60 * 30)) return false;
        Seconds(0.5);
        return Tap("RACE GOLD") && WaitForScreen("Race", 60 * 10);
    }
    // Null without an application, or when the object found is not a RaceComponents.
    RaceComponents* Race() const {
        return App() ? dynamic_cast<RaceComponents*>(App()->GetObject("RaceComponents")) : nullptr;
    }
    template <class T>
    static T* Overlay(const char* path) {
        return Engine::Resources::Load<T>(path);
    }
};

TEST_F(RaceOverlaysPlay, MissionsThatMovedOnSlideInOverTheCountdownOneAfterAnotherAndTheOverlayCloses) {
    ASSERT_TRUE(StartFirstRace());
    MenuState* menu = Menu::Menus(App());
    ASSERT_NE(menu, nullptr);
    // The loop below marks two missions and the overlay is expected to show exactly two, so fewer
    // would make the counts meaningless.
    ASSERT_GE(menu->DailyMissions.size(), 2u);
    // Two missions whose progress the race screens have not shown yet.
    int marked = 0;
    for (auto it = menu->DailyMissions.begin(); it != menu->DailyMissions.end() && marked < 2;
         ++it, ++marked) {
        it.value().SeenValue = -1;
        it.value().SeenRaceValue = -1;
        // Unlocked by hand, so that the two expected below do not depend on which missions a new
        // game starts with locked.
        it.value().Locked = false;
    }
    auto* race = Engine::Resources::Load<RaceController>("screens/Race");
    ASSERT_NE(race, nullptr);
    // The race had already begun when the missions were marked; restarting it runs the countdown
    // again, this time with two of them unseen.
    race->RestartActiveRace();
    auto* overlay = Overlay<MissionProgressOverlayController>("race/screens/MissionProgressOverlay");
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(Pump([&] { return overlay->State() == State::HasFocus; }, 60));
    // Both the queued ids and the widgets must come to the two marked above; other missions of the
    // day must not join them.
    EXPECT_EQ(overlay->MissionUniqueIds.size(), 2u);
    EXPECT_EQ(overlay->DisplayingWidgetCount(), 2);
    Seconds(1.0);
    Screenshot("race-mission-progress");
    // Seen now: a second restart shows nothing new.
    ASSERT_TRUE(Pump([&] { return overlay->State() == State::Hidden; }, 60 * 5));
    // The list is emptied by the time the overlay hides, so the next restart starts from nothing.
    EXPECT_TRUE(overlay->MissionUniqueIds.empty());
    race->RestartActiveRace();
    // An overlay about to open needs frames to leave Hidden; checked straight after the restart,
    // the state could still be Hidden for that reason alone.
    Frames(3);
    EXPECT_EQ(overlay->State(), State::Hidden);
}

TEST_F(RaceOverlaysPlay, F3ShowsTheRaceReadOutAndF4ThePhoneOutline) {
    ASSERT_TRUE(StartNewGame());
    // Done before the first key press, on the screens of the running game. The two controllers
    // loaded next are used for the whole test, in the menu and in the race.
    DebugOverlayKeys::Install(*Screens());
    auto* readout = Overlay<DebugRaceOverlayController>(DebugOverlayKeys::RaceOverlayPath);
    auto* phone = Overlay<Vantle::UIOverlayController>(DebugOverlayKeys::PhoneOverlayPath);
    ASSERT_NE(readout, nullptr);
    ASSERT_NE(phone, nullptr);

    // In the menu there is no race to follow.
    PressKey(int(Engine::KeyCode::F3));
    ASSERT_TRUE(Pump([&] { return readout->State() == State::HasFocus; }, 60));
    // The read-out opens and takes focus even without a race; it only has nothing to follow.
    EXPECT_FALSE(readout->TypedView()->Following());
    // The same key closes it again, and the wait for Hidden matters: the F3 press in the race must
    // open it, not close it.
    PressKey(int(Engine::KeyCode::F3));
    ASSERT_TRUE(Pump([&] { return readout->State() == State::Hidden; }, 60));

    ASSERT_TRUE(RaceFromHub());
    PressKey(int(Engine::KeyCode::F3));
    ASSERT_TRUE(Pump([&] { return readout->State() == State::HasFocus; }, 60));
    // Kept past the closing of the overlay, since the last check reads it once the read-out is
    // hidden.
    DebugRaceOverlay* view = readout->TypedView();
    EXPECT_TRUE(view->Following());
    Seconds(5); // the countdown, then the car rolls off by itself
    // Checked before the texts, so that a failure there points at the read-out and not at a
    // countdown still running.
    ASSERT_EQ(Race()->RaceManager->Stage, RaceStage::Race);
    EXPECT_NE(view->_speedText->Formatted(), u"");
    // A car still standing on the grid would show "0", so this needs the live speed to reach the
    // text.
    EXPECT_NE(view->_speedText->Formatted(), u"0");
    EXPECT_NE(view->_currentRaceTimeText->Formatted(), u"");
    Screenshot("race-debug-readout");

    PressKey(int(Engine::KeyCode::F4));
    ASSERT_TRUE(Pump([&] { return phone->State() == State::HasFocus; }, 60));
    Seconds(0.5);
    Screenshot("race-debug-phone-outline");
    // The outline opened last and is closed first; one wait then covers both, and passes only when
    // the two are hidden at the same time.
    PressKey(int(Engine::KeyCode::F4));
    PressKey(int(Engine::KeyCode::F3));
    ASSERT_TRUE(
        Pump([&] { return readout->State() == State::Hidden && phone->State() == State::Hidden; }, 60));
    // The test has not left the race, so it is the closing of the read-out that must end the
    // following.
    EXPECT_FALSE(view->Following());
}

} // namespace
} // namespace Tandor::Testing
