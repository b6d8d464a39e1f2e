// Requests, their dispatch through the tree, the phases of each kind of change, UI events and
// screen events.
#include "ScreenWorld.h"

#include "engine/ui/CanvasGroup.h"

namespace Vantle::Testing {
namespace {

using State = UIViewController::ViewState;

// Drives a small tree of probe controllers frame by frame and checks the state each one ends in,
// what gets logged and which hooks ran. A request made with Transition is queued, and the next
// Frame carries it out, so the tests ask, step and then look. The two TransitionProperties tests
// need no manager and check the request objects alone. Counts read from a LogCapture add up over
// its life, so an expected count covers everything logged since it was created.
struct LoadRaceEvent {
    std::string TrackId;
};

class ControllerTree : public ScreenWorld {};

TEST(TransitionProperties, EachTypeKeepsItsRule) {
    Probe a("A", nullptr), b("B", nullptr);
    struct Case {
        UITransitionType Type;
        UIViewController* From;
        UIViewController* To;
        // An empty string marks a valid request, so this one column gives both the expected return
        // value of IsValid and the expected message.
        const char* Error;
    };
    // AddChild is refused for naming a From, ReplaceChild, PushRoot and Push for lacking a To, and
    // Back for naming a To. ReplaceSelf passes with no From, so a missing source is not an error
    // for it.
    const Case cases[] = {
        {UITransitionType::AddChild, nullptr, &a, ""},
        {UITransitionType::AddChild, &b, &a, "Improper AddChild Transition"},
        {UITransitionType::RemoveChild, &a, nullptr, ""},
        {UITransitionType::ReplaceChild, &a, nullptr, "Improper ReplaceChild Transition"},
        {UITransitionType::ReplaceSelf, nullptr, &a, ""},
        {UITransitionType::RemoveSelf, nullptr, &a, "Improper RemoveSelf Transition"},
        {UITransitionType::PushRoot, nullptr, nullptr, "Improper PushRoot Transition"},
        {UITransitionType::Back, nullptr, &a, "Improper Back Transition"},
        {UITransitionType::Push, &b, &a, ""},
        {UITransitionType::Push, &b, nullptr, "Improper Push Transition"},
        {UITransitionType::Pop, &b, &a, ""},
    };
    for (const Case& c : cases) {
        UITransitionProperties p;
        p.TransitionType = c.Type;
        p.FromController = c.From;
        p.ToController = c.To;
        // Starts out non-empty so that a valid request has to clear the message. Left alone,
        // "stale" would fail the comparison with the empty string below.
        std::string error = "stale";
        EXPECT_EQ(p.IsValid(error), std::string(c.Error).empty()) << TransitionTypeName(c.Type);
        EXPECT_EQ(error, c.Error);
    }
    // A null From still prints its label, with nothing after it.
    EXPECT_EQ(UITransitionProperties::PushRoot(nullptr, &a).ToString(), "Type: PushRoot - To: A - From: ");
}

// A typed request holds its controller twice, in the typed field and in the base field.
// OnBeforeSerialize copies the typed field to the base one, and OnAfterDeserialize goes the other
// way if the class fits.
TEST(TransitionProperties, TypedFormsWriteAndReadTheirBaseFields) {
    Probe a("A", nullptr);
    ViewController other("Other");
    UITransitionToProperties<Probe> to;
    to.TypedToController = &a;
    to.ToController = &other;
    to.OnAfterDeserialize(); // another class: the typed field keeps its value
    EXPECT_EQ(to.TypedToController.TryGet(), &a);
    to.OnBeforeSerialize();
    EXPECT_EQ(to.ToController.TryGet(), &a);

    UITransitionFromProperties<Probe> from;
    from.TypedFromController = &a;
    from.OnBeforeSerialize();
    EXPECT_EQ(from.FromController.TryGet(), &a);
    // The From form writes its own end alone, so the other end stays empty.
    EXPECT_FALSE(from.ToController);
    from.FromController = &other;
    // The two forms differ on a controller of the wrong class: the To form above quietly keeps its
    // old value, while this one throws.
    EXPECT_THROW(from.OnAfterDeserialize(), TransitionCastError);
}

TEST_F(ControllerTree, QueuingIsRefusedWhenBusyOrCovered) {
    Probe& menu = Screen("Menu");
    Probe& a = Screen("A");
    Probe& b = Screen("B");
    Start(&menu);
    Frame();
    Engine::LogCapture logs;
    menu.Transition(UITransitionProperties::Push(nullptr, &a));
    // A controller holds one pending request at a time. The second is logged and dropped and the
    // first stays, which is why the next frame opens A and not B.
    menu.Transition(UITransitionProperties::Push(nullptr, &b));
    EXPECT_EQ(logs.Count(Engine::LogType::Error, "with an existing pending transition (Type: Push - To: A"),
              1);
    Frame();
    EXPECT_EQ(TopScreen(), &a);
    // Menu now lies under A with the state LostFocus, so the request is refused and logged at
    // once, without a frame in between.
    menu.Transition(UITransitionProperties::Push(nullptr, &b));
    EXPECT_EQ(logs.Count(Engine::LogType::Error, "from an invalid state (LostFocus)"), 1);
}

TEST_F(ControllerTree, AParentsRequestClearsOrSparesItsChildrensRequests) {
    Probe& menu = Screen("Menu");
    Probe& child = Screen("Child");
    Probe& other = Screen("Other");
    Probe& next = Screen("Next");
    Probe& dialog = Screen("Dialog");
    Probe& extra = Screen("Extra");
    // Sub-controllers come in together with their parent, so after one frame Menu, Child and Other
    // can all make requests.
    menu._subControllers = {&child, &other};
    Start(&menu);
    Frame();
    Engine::LogCapture logs;
    // An AddChild leaves the children's requests alone.
    menu.Transition(UITransitionProperties::AddChild(nullptr, &next));
    // Parent and child both ask before the same frame, and both new screens have focus after it.
    child.Transition(UITransitionProperties::AddChild(nullptr, &dialog));
    Frame();
    EXPECT_EQ(next.State(), State::HasFocus);
    EXPECT_EQ(dialog.State(), State::HasFocus);
    EXPECT_EQ(dialog.Parent(), &child);
    EXPECT_EQ(logs.Count(Engine::LogType::Error), 0);
    // A RemoveChild naming one child clears the requests of it and below it, not the others'.
    dialog.Transition(UITransitionProperties::Back(nullptr));
    other.Transition(UITransitionProperties::AddChild(nullptr, &extra));
    // Dialog hangs below Child, so its pending Back is dropped with a log entry and both end up
    // Orphaned. Extra hangs below Other, outside the removed branch, and still opens.
    menu.Transition(UITransitionProperties::RemoveChild(nullptr, &child));
    Frame();
    EXPECT_EQ(
        logs.Count(Engine::LogType::Error, "Controller Dialog transition was cleared before execution."), 1);
    EXPECT_EQ(child.State(), State::Orphaned);
    EXPECT_EQ(dialog.State(), State::Orphaned);
    EXPECT_EQ(extra.State(), State::HasFocus);
    // A Push clears every child's request.
    extra.Transition(UITransitionProperties::Back(nullptr));
    // Child was orphaned by the removal above, so it can be pushed again as a new target. Extra is
    // two levels below Menu, which shows that the clearing reaches the whole subtree.
    menu.Transition(UITransitionProperties::Push(nullptr, &child));
    Frame();
    EXPECT_EQ(logs.Count(Engine::LogType::Error, "Controller Extra transition was cleared before execution."),
              1);
    EXPECT_EQ(TopScreen(), &child);
}

TEST_F(ControllerTree, SnapPushLosesFocusInTheThirdUpdateAndComesInInTheFifth) {
    // With a delay of 3, each half of a change spans three updates, and the second half starts in
    // the update that ends the first. Losing focus takes updates 1 to 3 and coming in takes 3 to
    // 5, so the push needs five updates and not six.
    Snap->_frameDelay = 3;
    Probe& menu = Screen("Menu");
    Probe& dialog = Screen("Dialog");
    Start(&menu);
    // The opening of Menu is held up by the same delay, so a single frame would not bring it to
    // focus.
    Frame(6);
    ASSERT_EQ(menu.State(), State::HasFocus);
    menu.Transition(UITransitionProperties::Push(nullptr, &dialog));
    std::vector<std::pair<State, State>> seen;
    for (int i = 0; i < 5; ++i) {
        Frame();
        // Both states are read after the same update, so a pair shows how the two halves overlap,
        // as in the third, where Menu has lost focus and Dialog is already coming in.
        seen.emplace_back(menu.State(), dialog.State());
    }
    EXPECT_EQ(seen, (std::vector<std::pair<State, State>>{{State::TransitioningLosingFocus, State::Orphaned},
                                                          {State::TransitioningLosingFocus, State::Orphaned},
                                                          {State::LostFocus, State::TransitioningIn},
                                                          {State::LostFocus, State::TransitioningIn},
                                                          {State::LostFocus, State::HasFocus}}));
}

TEST_F(ControllerTree, BackLeavesByTheWayItsPlaceInTheTreeSays) {
    Probe& menu = Screen("Menu");
    Probe& panel = Screen("Panel");
    Probe& lone = Screen("Lone");
    menu._subControllers = {&panel};
    panel._subControllers = {&lone};
    Probe& paused = Screen("Paused");
    // An entry ties an event name to a controller and the transition that brings it in. The
    // application event Pause finds this one by its name.
    Manager._eventControllers.push_back({"Pause", &paused, Snap.get()});
    Start(&menu);
    Frame();

    // Alone under a controller that is not a root: its stack goes and nobody regains focus.
    lone.Transition(UITransitionProperties::Back(nullptr));
    Frame();
    EXPECT_EQ(lone.State(), State::Orphaned);
    EXPECT_TRUE(panel.Children().empty());
    EXPECT_EQ(panel.State(), State::HasFocus);
    // Emptied here so that the FocusStolen entry looked for at the end can come from nothing but
    // the pause root.
    Log.clear();

    // Alone under a root with an older root below: the root goes and the older tops regain focus
    // with the tag they lost it with, the event's name.
    Manager.HandleApplicationEvent(ApplicationEvent::Pause);
    Frame();
    // The event's controller arrives as a second root above Menu's and not as a push onto Menu's
    // own stack.
    ASSERT_EQ(Manager.RootControllers().size(), 2u);
    EXPECT_EQ(menu.State(), State::LostFocus);
    paused.Transition(UITransitionProperties::Back(nullptr));
    Frame();
    EXPECT_EQ(Manager.RootControllers().size(), 1u);
    EXPECT_EQ(menu.State(), State::HasFocus);
    EXPECT_EQ(menu.RegainedTag, "Pause");
    EXPECT_NE(std::find(Log.begin(), Log.end(), "Menu.FocusStolen"), Log.end());
}

TEST_F(ControllerTree, PopByALoneControllerIsLoggedAndChangesNothing) {
    Probe& menu = Screen("Menu");
    Start(&menu);
    Frame();
    Engine::LogCapture logs;
    // Menu is the one element of its stack, so there is nothing below it to return to.
    menu.Transition(UITransitionProperties::Pop(nullptr));
    Frame();
    EXPECT_EQ(
        logs.Count(Engine::LogType::Error, "is popping from a child stack Menu with less than 2 elements"),
        1);
    EXPECT_EQ(TopScreen(), &menu);
    // It is the stack that stays as it was. Menu is still its top, while its state has moved to
    // Orphaned.
    EXPECT_EQ(menu.State(), State::Orphaned);
}

TEST_F(ControllerTree, EventsClimbToTheFirstFocusedAncestorWithAHandler) {
    Probe& menu = Screen("Menu");
    Probe& panel = Screen("Panel");
    Probe& leaf = Screen("Leaf");
    Probe& cover = Screen("Cover");
    menu._subControllers = {&panel};
    panel._subControllers = {&leaf};
    Start(&menu);
    Frame();
    std::vector<std::string> handled;
    menu.AddEventHandler<LoadRaceEvent>(
        [&](const LoadRaceEvent& e) { handled.push_back("Menu:" + e.TrackId); });
    leaf.AddEventHandler<LoadRaceEvent>(
        [&](const LoadRaceEvent& e) { handled.push_back("Leaf:" + e.TrackId); });
    // A controller takes one handler for each event type. A second one throws instead of replacing
    // the first, so the handler added above stays in place.
    EXPECT_THROW(menu.AddEventHandler<LoadRaceEvent>([](const LoadRaceEvent&) {}), std::invalid_argument);

    leaf.PostEvent(LoadRaceEvent{"t1"}); // the poster's own handler is not asked
    panel.AddEventHandler<int>([&](const int&) { handled.push_back("Panel:int"); });
    leaf.PostEvent(LoadRaceEvent{"t2"}); // a handler of another type lets it climb
    // PostEvent calls the handler before it returns, so no frame is needed between the posts and
    // this check. Both events pass Panel, first with no handler at all and then with one for int.
    EXPECT_EQ(handled, (std::vector<std::string>{"Menu:t1", "Menu:t2"}));

    menu.Transition(UITransitionProperties::Push(nullptr, &cover));
    Frame();
    leaf.PostEvent(LoadRaceEvent{"t3"}); // a covered ancestor is passed by; the root drops it
    menu.RemoveEventHandler<LoadRaceEvent>();
    // Menu has LostFocus under Cover, and no other ancestor of Leaf handles this type, so t3 adds
    // nothing to the two entries from before.
    EXPECT_EQ(handled.size(), 2u);
}

TEST_F(ControllerTree, TwoScreenEventsInOneFrameStartTheOlderAndDropTheNewer) {
    Probe& menu = Screen("Menu");
    Probe& first = Screen("First");
    Probe& second = Screen("Second");
    Manager._eventControllers.push_back({"A", &first, Snap.get()});
    Manager._eventControllers.push_back({"B", &second, Snap.get()});
    Start(&menu);
    Frame();
    Manager.PostCustomEvent("A");
    Manager.PostCustomEvent("B");
    // The second frame gives B the chance to start late. That Second is still Orphaned and the
    // queue is empty shows that B was dropped and not put off.
    Frame(2);
    EXPECT_EQ(first.State(), State::HasFocus);
    EXPECT_EQ(second.State(), State::Orphaned);
    EXPECT_EQ(Manager.QueuedEventCount(), 0u);
    EXPECT_EQ(Manager.RootControllers().size(), 2u);
}

TEST_F(ControllerTree, WithoutApplicationFocusTheBackKeyDoesNothing) {
    Probe& menu = Screen("Menu");
    Probe& dialog = Screen("Dialog");
    // With this setting the back key closes the dialog without any code of its own, so a dialog
    // that stays open must be due to the lost application focus.
    dialog._backHandler = UIViewController::BackHandlerType::Transition;
    Start(&menu);
    Frame();
    menu.Transition(UITransitionProperties::Push(nullptr, &dialog));
    Frame();
    Manager.HandleApplicationEvent(ApplicationEvent::FocusLost);
    // Sent twice on purpose: losses are not counted, so the single FocusGained below is enough to
    // make the root view interactable again.
    Manager.HandleApplicationEvent(ApplicationEvent::FocusLost);
    EXPECT_FALSE(Manager.UIRootView()->Interactable());
    EXPECT_FALSE(Manager.UIRootView()->CanvasGroup()->BlocksRaycasts);
    PressBack();
    EXPECT_EQ(TopScreen(), &dialog);
    Manager.HandleApplicationEvent(ApplicationEvent::FocusGained);
    EXPECT_TRUE(Manager.UIRootView()->Interactable());
    EXPECT_TRUE(Manager.UIRootView()->CanvasGroup()->BlocksRaycasts);
    PressBack();
    EXPECT_EQ(TopScreen(), &menu);
}

} // namespace
} // namespace Vantle::Testing
