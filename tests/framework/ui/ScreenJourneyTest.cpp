// A whole visit through real views: a dialog opened and closed with the back key, a tab switch,
// an overlay and a scene switch, with the hooks in the order the game sees them.
#include "ScreenWorld.h"

#include "engine/ui/Canvas.h"
#include "framework/ui/SwitchSceneBaseController.h"
#include "framework/ui/TabViewBaseController.h"
#include "framework/ui/UIOverlayTransitionController.h"

namespace Vantle::Testing {
namespace {

// Takes one menu with two tabs through a dialog, a tab switch, an overlay and a scene switch, and
// compares the hooks that ran after each step. The steps build on one another, so a change to an
// early one shifts what the later ones expect. Hook names gather in a shared log, which Take
// empties, so a comparison covers its own step alone. The dialog keeps its answer in a field that
// the opener reads once it has closed.
class ConfirmDialog : public Probe {
public:
    int Result = 0; ///< 1 yes, -1 backed out.

protected:
    void HandleTransitionBack() override {
        Result = -1;
        Transition(UITransitionProperties::Back(nullptr));
    }
};

class ScreenJourney : public ScreenWorld {};

// A moved-from vector has no guaranteed content, so the log is cleared explicitly before the next
// step adds to it.
std::vector<std::string> Take(HookLog& log) {
    std::vector<std::string> taken = std::move(log);
    log.clear();
    return taken;
}

TEST_F(ScreenJourney, DialogTabsOverlayAndSceneSwitchRunTheirHooksInOrder) {
    Probe& menu = Screen("Menu");
    TabViewController tabs("Tabs");
    tabs._viewObject = &Template<UITabView>("TabsView");
    Probe& tabA = Screen("TabA");
    Probe& tabB = Screen("TabB");
    tabs._tabControllers = {&tabA, &tabB};
    menu._subControllers = {&tabs};
    // The view is destroyed when the dialog closes, which is why View is null after the back key
    // while the controller can still be read.
    ConfirmDialog& dialog = Screen<ConfirmDialog>("Dialog", UIViewLoadOption::DestroyOnRelease);
    // Sends the back key to HandleTransitionBack. That override has to ask for the Back itself, or
    // the dialog would stay open.
    dialog._backHandler = UIViewController::BackHandlerType::Code;

    Engine::LogCapture logs;
    Start(&menu);
    Frame();
    // Coming in runs from the parent down, and Menu and TabA finish each phase before the next
    // begins. The tab controller between them is not a probe and leaves no entries.
    EXPECT_EQ(Take(Log), (HookLog{"Menu.First", "Menu.AddSub", "TabA.First", "TabA.AddSub", "Menu.BeforeIn",
                                  "TabA.BeforeIn", "Menu.InComplete", "TabA.InComplete"}));
    ASSERT_EQ(menu.State(), UIViewController::ViewState::HasFocus);
    ASSERT_NE(menu.View(), nullptr);
    EXPECT_TRUE(menu.View()->Interactable());

    // The opening screen fills the typed request and reads the dialog back from it.
    UITransitionToProperties<ConfirmDialog> open;
    open.TransitionType = UITransitionType::Push;
    open.TypedToController = &dialog;
    open.FocusTag = "confirm";
    menu.Transition(open);
    Frame();
    // Losing focus runs the other way, from the tab up to Menu. Dialog's first hook waits until
    // both have lost focus.
    EXPECT_EQ(Take(Log),
              (HookLog{"TabA.BeforeFocusLost", "Menu.BeforeFocusLost", "TabA.FocusLost", "Menu.FocusLost",
                       "Dialog.First", "Dialog.AddSub", "Dialog.BeforeIn", "Dialog.InComplete"}));
    EXPECT_FALSE(menu.View()->Interactable());
    EXPECT_EQ(TopScreen(), &dialog);

    PressBack();
    // The tag given when the dialog was opened comes back to the menu and to its tab as they
    // regain focus.
    EXPECT_EQ(Take(Log), (HookLog{"Dialog.BeforeOut", "Dialog.OutComplete", "Menu.BeforeRegain",
                                  "TabA.BeforeRegain", "Menu.Regained(confirm)", "TabA.Regained(confirm)"}));
    // The request still points at the dialog after it was orphaned, so the opener can read the
    // answer from it.
    EXPECT_EQ(open.TypedToController.Get().Result, -1);
    EXPECT_EQ(dialog.State(), UIViewController::ViewState::Orphaned);
    EXPECT_EQ(dialog.View(), nullptr);
    EXPECT_TRUE(menu.View()->Interactable());

    auto* tabView = tabs.TypedView();
    ASSERT_NE(tabView, nullptr);
    tabView->PressTab(1);
    Frame();
    // The old tab is completely out before the new one is set up. Menu adds no entries, because a
    // tab switch does not touch its focus.
    EXPECT_EQ(Take(Log), (HookLog{"TabA.BeforeOut", "TabA.OutComplete", "TabB.First", "TabB.AddSub",
                                  "TabB.BeforeIn", "TabB.InComplete"}));
    EXPECT_EQ(tabs.CurrentTabIndex(), 1);
    EXPECT_EQ(tabB.State(), UIViewController::ViewState::HasFocus);

    SnapOverlayTransitionController snapOverlay("SnapOverlay");
    Manager._defaultOverlayTransition = &snapOverlay;
    PersistentOverlayController toast("Toast");
    toast._viewObject = &Template("ToastView");
    Manager.ShowOverlay(&toast);
    Frame();
    EXPECT_EQ(toast.State(), UIOverlayController::ViewState::HasFocus);
    ASSERT_NE(toast.View(), nullptr);
    EXPECT_EQ(toast.View()->Canvas()->SortOrder, 99);
    Manager.HideOverlay(&toast);
    Frame();
    EXPECT_EQ(toast.State(), UIOverlayController::ViewState::Hidden);
    EXPECT_TRUE(Manager.OverlayControllers().empty());

    Engine::SceneManager::RegisterScene("JourneyTrack",
                                        [](Engine::Scene& s) { Engine::SceneObject::CreateIn(s, "Ground"); });
    Probe& race = Screen("Race");
    SwitchSceneController loader("Loader");
    loader._viewObject = &Template("LoaderView");
    loader._loadOption = UIViewLoadOption::Global;
    loader._scene = SceneField("JourneyTrack");
    // The loader takes Menu's place, loads the scene and then gives up its own place to Race, so
    // no further request is needed here.
    loader._postLoadTransition = UITransitionProperties::ReplaceSelf(nullptr, &race);
    menu.Transition(UITransitionProperties::ReplaceSelf(nullptr, &loader));
    // The number of frames a load takes is not part of the test, so it steps until Race has focus.
    // The cap of 30 turns a load that hangs into a failed assertion.
    for (int i = 0; i < 30 && race.State() != UIViewController::ViewState::HasFocus; ++i)
        Frame();
    ASSERT_EQ(race.State(), UIViewController::ViewState::HasFocus);
    HookLog log = Take(Log);
    HookLog expectedStart{"TabB.BeforeOut", "Menu.BeforeOut", "TabB.OutComplete", "Menu.OutComplete"};
    ASSERT_GE(log.size(), expectedStart.size());
    // Only the two ends of the log are compared: the tab and Menu leave first, tab before parent,
    // and Race's arrival comes last. What the loader does in between is left open.
    EXPECT_EQ(HookLog(log.begin(), log.begin() + 4), expectedStart);
    EXPECT_EQ(log.back(), "Race.InComplete");
    EXPECT_EQ(Manager.ViewCache()->CurrentScene, "JourneyTrack");
    EXPECT_EQ(loader.LoadingState(), SwitchSceneLoader::SceneLoadingState::Complete);
    EXPECT_FLOAT_EQ(loader.Progress, 1);
    EXPECT_EQ(TopScreen(), &race);
    ASSERT_NE(race.View(), nullptr);
    EXPECT_TRUE(race.View()->Interactable());
    // The capture was opened before Start, so this covers the whole visit and not just the scene
    // switch.
    EXPECT_EQ(logs.Count(Engine::LogType::Error) + logs.Count(Engine::LogType::Exception), 0);
}

} // namespace
} // namespace Vantle::Testing
