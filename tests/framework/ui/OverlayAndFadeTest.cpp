// Overlays' sorting orders and waits, timed overlays, and the real-time canvas fades.
#include "ScreenWorld.h"

#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/CanvasAlphaTransitionController.h"
#include "framework/ui/UIOverlayTransitionController.h"

namespace Vantle::Testing {
namespace {

using OverlayState = UIOverlayController::ViewState;

// Steps overlays and canvas fades through a known number of frames and checks states, sorting
// orders and alpha at chosen points. A frame lasts 1/60 s unless a test sets another rate, so half
// a second is about 30 frames. Overlays snap in and out by default here, and a test that needs a
// change to take time puts its own fade in the manager's default first.
class Overlays : public ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        Manager._defaultOverlayTransition = &mSnap;
    }
    template <class O = PersistentOverlayController>
    std::unique_ptr<O> Overlay(const std::string& name) {
        auto overlay = std::make_unique<O>(name);
        overlay->_viewObject = &Template(name + "View");
        return overlay;
    }
    SnapOverlayTransitionController mSnap{"SnapOverlay"};
};

TEST_F(Overlays, NewerOverlaysSortBelowOlderOnesAndOrdersAreNotRenumbered) {
    Start(&Screen("Menu"));
    auto a = Overlay("A"), b = Overlay("B"), c = Overlay("C");
    Manager.ShowOverlay(a.get());
    Frame();
    Manager.ShowOverlay(b.get());
    Frame();
    // The first overlay sorts at 99 and the next at 98. Hiding A neither moves B up nor frees 99
    // for reuse, so C comes in at 97.
    Manager.HideOverlay(a.get());
    Frame();
    Manager.ShowOverlay(c.get());
    Frame();
    EXPECT_EQ(a->State(), OverlayState::Hidden);
    EXPECT_EQ(b->Priority(), 98);
    EXPECT_EQ(c->Priority(), 97);
    EXPECT_EQ(c->View()->Canvas()->SortOrder, 97);
    EXPECT_TRUE(c->View()->Canvas()->OverrideSorting);
    // A released view gives its sorting back.
    UIView* view = b->View();
    // The view is fetched before the hide because it is checked after the overlay has released it.
    Manager.HideOverlay(b.get());
    Frame();
    EXPECT_FALSE(view->Canvas()->OverrideSorting);
    EXPECT_EQ(view->Canvas()->SortOrder, 0);
}

TEST_F(Overlays, ShowAndHideWaitForTheOtherDirectionToFinish) {
    Start(&Screen("Menu"));
    CanvasAlphaOverlayTransitionController fade("Fade");
    // Each direction takes about 30 frames. At frame 11 the toast is still coming in, at 35 the
    // waiting hide has begun, at 70 the waiting show has followed it, and at 100 the toast has
    // focus again.
    fade._fadeInLength = fade._fadeOutLength = 0.5f;
    Manager._defaultOverlayTransition = &fade;
    auto toast = Overlay("Toast");
    Manager.ShowOverlay(toast.get());
    Frame();
    Manager.HideOverlay(toast.get()); // waits until the overlay has focus
    Frame(10);
    EXPECT_EQ(toast->State(), OverlayState::TransitioningIn);
    Frame(24);
    EXPECT_EQ(toast->State(), OverlayState::TransitioningOut);
    Manager.ShowOverlay(toast.get()); // waits until it is hidden, then comes back in
    Frame(35);
    EXPECT_EQ(toast->State(), OverlayState::TransitioningIn);
    Frame(30);
    EXPECT_EQ(toast->State(), OverlayState::HasFocus);
    EXPECT_FLOAT_EQ(toast->View()->CanvasGroup()->Alpha, 1);
    Engine::LogCapture logs;
    // Showing an overlay that already has focus does not throw at the caller. It turns up as a
    // logged exception.
    Manager.ShowOverlay(toast.get());
    Frame();
    EXPECT_EQ(logs.Count(Engine::LogType::Exception, "overlay controller Toast already transitioned in."), 1);
}

TEST_F(Overlays, ATimedOverlayHidesOnTheFrameItOutstaysItsDuration) {
    Engine::FrameLoop::SetTargetFrameRate(4); // frames of 0.25 s
    Start(&Screen("Menu"));
    auto toast = Overlay<TimedOverlayController>("Toast");
    toast->_showDuration = 1;
    Manager.ShowOverlay(toast.get());
    Frame();
    ASSERT_EQ(toast->State(), OverlayState::HasFocus);
    int shownFrames = 0;
    // The cap of 10 ends the loop if the toast fails to hide. The snap transition finishes the
    // hide within the frame that starts it, so the state goes straight from HasFocus to Hidden.
    while (toast->State() == OverlayState::HasFocus && shownFrames < 10) {
        Frame();
        ++shownFrames;
    }
    // Shown for 0.25, 0.5, 0.75, 1.0 and 1.25 s; only the last is longer than 1 s.
    EXPECT_EQ(shownFrames, 5);
    EXPECT_EQ(toast->State(), OverlayState::Hidden);
}

class Fades : public ScreenWorld {};

TEST_F(Fades, ABackFadesTheLeavingViewOutThenTheOneBelowIn) {
    CanvasAlphaTransitionController fade("Fade");
    // The lengths differ so that the phases can be told apart: 30 frames out, then 15 in. After
    // the Back, frame 15 is halfway out, at frame 30 Menu starts to return, and by frame 45 it is
    // at its target.
    fade._fadeOutLength = 0.5f;
    fade._fadeInLength = 0.25f;
    fade._targetAlpha = 0.8f;
    Manager._defaultTransition = &fade;
    Probe& menu = Screen("Menu");
    Probe& dialog = Screen("Dialog");
    Start(&menu);
    Frame(20);
    menu.Transition(UITransitionProperties::Push(nullptr, &dialog));
    Frame(60);
    ASSERT_EQ(dialog.State(), UIViewController::ViewState::HasFocus);
    EXPECT_FLOAT_EQ(menu.View()->CanvasGroup()->Alpha, 0); // covered, left faded out
    dialog.Transition(UITransitionProperties::Back(nullptr));
    Frame(15);
    EXPECT_NEAR(dialog.View()->CanvasGroup()->Alpha, 0.5f * 0.8f, 0.02f);
    Frame(15);
    EXPECT_EQ(menu.State(), UIViewController::ViewState::TransitioningRegainingFocus);
    // One frame of the fade in adds 0.8 / 15, about 0.053, so the tolerance leaves room for a
    // single step already taken.
    EXPECT_NEAR(menu.View()->CanvasGroup()->Alpha, 0, 0.06f);
    Frame(15);
    EXPECT_EQ(menu.State(), UIViewController::ViewState::HasFocus);
    EXPECT_FLOAT_EQ(menu.View()->CanvasGroup()->Alpha, 0.8f);
}

TEST_F(Fades, FadesRunOnRealTimeWhateverTheTimeScale) {
    CanvasAlphaTransitionController fade("Fade");
    Manager._defaultTransition = &fade;
    // At scale 0 scaled time stands still, so a fade that ran on it would never finish. The
    // default fade in lasts about a second: still running after 59 frames, done by 63.
    Engine::Time::SetTimeScale(0);
    Probe& menu = Screen("Menu");
    Start(&menu);
    Frame(59);
    EXPECT_EQ(menu.State(), UIViewController::ViewState::TransitioningIn);
    Frame(4);
    EXPECT_EQ(menu.State(), UIViewController::ViewState::HasFocus);
    // The scale is shared by the whole process, so it is put back for the tests that follow.
    Engine::Time::SetTimeScale(1);
}

} // namespace
} // namespace Vantle::Testing
