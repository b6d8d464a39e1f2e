// Play-throughs of the hub: the strip of driver levels with its bar, and the way back to the hub
// from the tier selection that a race returns to.
#include "support/PlayWorld.h"

#include "engine/scene/Resources.h"
#include "engine/ui/RectTransform.h"
#include "screens/menu/hub/HubController.h"

#include <cmath>

namespace Tandor::Testing {
namespace {

class HubPlay : public PlayWorld {
protected:
    HubView* View() const {
        auto* hub = Engine::Resources::Load<HubController>("screens/Hub");
        return hub ? hub->TypedView() : nullptr;
    }
    static Engine::Vector2 Along(const Engine::RectTransform& rect, float x) {
        const auto& r = rect.ScreenRect();
        return {r.X + r.Width * x, r.Y + r.Height * 0.5f};
    }
};

TEST_F(HubPlay, TheLevelStripMovesWithItsBarAndAPressOnTheBarGoesToALevel) {
    ASSERT_TRUE(StartNewGame());
    ASSERT_TRUE(WaitForScreen("Hub"));
    Seconds(0.5);
    HubView* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->ScrollRect && view->_viewScrollbar);
    // Level 1 of fifty: the strip starts at its first cell, with five in view.
    EXPECT_NEAR(view->ScrollRect->HorizontalNormalizedPosition(), 0, 1e-3);
    EXPECT_NEAR(view->mPercentPerLevel, 1.0f / 45, 1e-4);
    EXPECT_NE(FindText("1"), nullptr);
    EXPECT_NE(FindText("5"), nullptr);
    Screenshot("hub-levels");

    // Dragging the handle drags the strip, within the bar's domain.
    auto& bar = view->_viewScrollbar->GetRect();
    const Engine::Vector2 from = Along(bar, 0.05f), to = Along(bar, 0.5f);
    Drag(from.x, from.y, to.x, to.y);
    Frames(2);
    const float value = view->_viewScrollbar->Value();
    EXPECT_GT(value, 0.2f);
    EXPECT_NEAR(view->StripPosition(), view->mScrollbarDomain * value, 0.01);

    // A press near the end of the bar scrolls smoothly to the nearest level's place.
    const Engine::Vector2 end = Along(bar, 0.97f);
    Drag(end.x, end.y, end.x, end.y);
    ASSERT_TRUE(Pump([&] { return !view->Scrolling(); }, 240));
    const float target = std::round(0.97f / view->mPercentPerLevel) * view->mPercentPerLevel;
    EXPECT_NEAR(view->StripPosition(), std::min(1.0f, view->mScrollbarDomain * target), 0.02);
    Seconds(0.3);
    Screenshot("hub-levels-end");
    EXPECT_NE(FindText("50"), nullptr);
}

TEST_F(HubPlay, LeavingTheTierSelectionARaceCameBackToBringsTheHubBack) {
    ASSERT_TRUE(StartNewGame());
    ASSERT_TRUE(Tap("RACE"));
    ASSERT_TRUE(WaitForScreen("TierSelection"));
    ASSERT_TRUE(Pump([&] { return FindButtonNamed("Track1") != nullptr || OnScreen("TrackSelection"); }));
    ASSERT_TRUE(Tap("Tier1"));
    ASSERT_TRUE(WaitForScreen("TrackSelection"));
    Seconds(1);
    ASSERT_TRUE(Tap("Track1"));
    ASSERT_TRUE(WaitForScreen("TrackPreview"));
    ASSERT_TRUE(Tap("GO TO RACE"));
    ASSERT_TRUE(WaitForScreen("PreRace", 60 * 30));
    Seconds(0.5);
    // Backing out of the race returns to the tier selection, with no hub under it.
    Back();
    ASSERT_TRUE(ReadHelpUntil("TierSelection", 60 * 30));
    EXPECT_FALSE(OnScreen("Hub"));
    for (int press = 0; press < 3 && !OnScreen("Hub"); ++press) {
        Back();
        Seconds(0.8);
    }
    EXPECT_TRUE(OnScreen("Hub"));
}

} // namespace
} // namespace Tandor::Testing
