// Thousands of seeded random presses and back keys while fades run must leave a screen that has
// focus, shows, takes input and still answers the back key and the tabs.
#include "ScreenWorld.h"

#include "engine/ui/CanvasGroup.h"
#include "framework/ui/CanvasAlphaTransitionController.h"
#include "framework/ui/TabViewBaseController.h"
#include "framework/ui/UIOverlayTransitionController.h"

#include <random>

namespace Vantle::Testing {
namespace {

class ScreenStorm : public ScreenWorld, public ::testing::WithParamInterface<unsigned> {
protected:
    static std::string Dump(const Engine::LogCapture& logs) {
        std::string text;
        auto entries = logs.Entries();
        for (size_t i = entries.size() > 12 ? entries.size() - 12 : 0; i < entries.size(); ++i)
            text += "\n" + entries[i].Message;
        return text + "\n";
    }
    /// Every controller from the top root down to the top screen has focus, and the screen's view
    /// is shown and takes input.
    void ExpectUsable() {
        ASSERT_FALSE(Manager.RootControllers().empty());
        UIViewController* c = Manager.RootControllers().front();
        for (;;) {
            ASSERT_EQ(c->State(), UIViewController::ViewState::HasFocus) << c->Name;
            if (c->Children().empty() || c->Children().back()->empty()) break;
            c = c->Children().back()->back();
        }
        ASSERT_NE(c->View(), nullptr) << c->Name;
        EXPECT_TRUE(c->View()->Interactable()) << c->Name;
        EXPECT_TRUE(c->View()->RaycastsEnabled()) << c->Name;
        EXPECT_FLOAT_EQ(c->View()->CanvasGroup()->Alpha, 1) << c->Name;
        EXPECT_EQ(Manager.ActiveCount(), 0u);
        EXPECT_EQ(Manager.PendingCount(), 0u);
    }
};

TEST_P(ScreenStorm, RandomPressesAndBackKeysDuringFadesLeaveAUsableScreen) {
    CanvasAlphaTransitionController fade("Fade");
    fade._fadeInLength = 0.2f;
    fade._fadeOutLength = 0.15f;
    CanvasAlphaTransitionController crossFade("CrossFade");
    crossFade._waitForOutTransition = false;
    crossFade._fadeInLength = crossFade._fadeOutLength = 0.25f;
    CanvasAlphaOverlayTransitionController overlayFade("OverlayFade");
    overlayFade._fadeInLength = overlayFade._fadeOutLength = 0.2f;
    Manager._defaultTransition = &fade;
    Manager._defaultOverlayTransition = &overlayFade;

    Probe& menu = Screen("Menu");
    TabViewController tabs("Tabs");
    tabs._viewObject = &Template<UITabView>("TabsView");
    tabs._tabTransitionController = &crossFade;
    Probe& tab0 = Screen("Tab0");
    Probe& tab1 = Screen("Tab1");
    Probe& tab2 = Screen("Tab2");
    tabs._tabControllers = {&tab0, &tab1, &tab2};
    menu._subControllers = {&tabs};
    Probe& dialog = Screen("Dialog", UIViewLoadOption::DestroyOnRelease);
    dialog._backHandler = UIViewController::BackHandlerType::Transition;
    Probe& pause = Screen("Pause", UIViewLoadOption::Global);
    pause._backHandler = UIViewController::BackHandlerType::Transition;
    pause._backTransition.TransitionController = &fade;
    Manager._eventControllers.push_back({"Pause", &pause, Snap.get()});
    PersistentOverlayController toast("Toast");
    toast._viewObject = &Template("ToastView");

    Engine::LogCapture quiet;
    Start(&menu);
    Frame(30);
    ExpectUsable();

    std::mt19937 random(GetParam());
    for (int frame = 0; frame < 4000; ++frame) {
        switch (random() % 8) {
        case 0:
            Keys.KeyDown(Engine::KeyCode::Escape);
            break;
        case 1:
        case 2:
            if (tabs.TypedView()) tabs.TypedView()->PressTab(static_cast<int>(random() % 3));
            break;
        case 3:
            if (menu.HasFocus() && !menu.HasPendingTransition())
                menu.Transition(UITransitionProperties::Push(nullptr, &dialog, "dialog"));
            break;
        case 4:
            if (random() % 2)
                Manager.ShowOverlay(&toast);
            else
                Manager.HideOverlay(&toast);
            break;
        case 5:
            if (random() % 4 == 0) Manager.PostCustomEvent("Pause");
            break;
        default:
            break;
        }
        Frame();
        Keys.KeyUp(Engine::KeyCode::Escape);
        // Between switches the index names the tab on screen.
        UIViewController* shown = tabs.Children().empty() || tabs.Children().back()->empty()
                                      ? nullptr
                                      : tabs.Children().back()->back();
        if (shown && shown->State() == UIViewController::ViewState::HasFocus &&
            !tabs.HasPendingTransition()) {
            ASSERT_EQ(shown, tabs._tabControllers[static_cast<size_t>(tabs.CurrentTabIndex())].TryGet())
                << frame << Dump(quiet);
        }
    }
    Frame(90);
    ExpectUsable();

    // Back out of whatever is up, then the menu's tabs still switch.
    for (int i = 0;
         i < 5 && TopScreen() != tabs._tabControllers[static_cast<size_t>(tabs.CurrentTabIndex())].TryGet();
         ++i) {
        PressBack();
        Frame(60);
    }
    ExpectUsable();
    ASSERT_EQ(Manager.RootControllers().size(), 1u);
    int next = (tabs.CurrentTabIndex() + 1) % 3;
    tabs.TypedView()->PressTab(next);
    Frame(60);
    EXPECT_EQ(tabs.CurrentTabIndex(), next);
    EXPECT_EQ(TopScreen(), tabs._tabControllers[static_cast<size_t>(next)].TryGet());
    ExpectUsable();
}

INSTANTIATE_TEST_SUITE_P(Seeds, ScreenStorm, ::testing::Values(1u, 7u, 42u, 20261229u));

} // namespace
} // namespace Vantle::Testing
