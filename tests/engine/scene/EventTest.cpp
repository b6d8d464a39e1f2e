/*
 * Checks how an event calls, keeps and drops its listeners: in the order they were added, through
 * changes made during an invoke, and past destroyed owners, throwing listeners and the loss of the
 * event itself. Listeners record their calls in vectors or counters, so a test invokes, changes
 * the listeners, invokes again and compares the records. The records are read right after Invoke
 * returns, so the calls must be synchronous.
 */
#include "SceneFixture.h"

#include "engine/scene/Event.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {
class EventTest : public SceneFixture {};

struct Listener {
    std::vector<int> Seen;
    void OnValue(int v) { Seen.push_back(v); }
    void OnOther(int v) { Seen.push_back(-v); }
};

struct ListeningComponent : Component {
    int Calls = 0;
    void OnValue(int) { ++Calls; }
};
struct DerivedListener : Listener {};
} // namespace

TEST_F(EventTest, ListenersRunInOrderAndGoByIdentity) {
    Event<int> event;
    Listener a, b;
    std::vector<int> order;
    event.Add(a, &Listener::OnValue);
    auto id = event.Add([&](int v) { order.push_back(v); });
    event.Add(b, &Listener::OnValue);
    event.Add(a, &Listener::OnOther);
    event.Invoke(1);
    EXPECT_EQ(a.Seen, (std::vector<int>{1, -1}));

    // Only the pair of a and OnValue goes; a's OnOther stays, so Invoke(2) appends just -2 to
    // a.Seen.
    EXPECT_TRUE(event.Remove(a, &Listener::OnValue));
    EXPECT_FALSE(event.Remove(b, &Listener::OnOther)) << "the method is part of the identity";
    EXPECT_TRUE(event.Remove(id));
    EXPECT_FALSE(event.Remove(id));
    event.Invoke(2);
    EXPECT_EQ(a.Seen, (std::vector<int>{1, -1, -2}));
    EXPECT_EQ(b.Seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(order, (std::vector<int>{1}));
    event.RemoveAll(&a);
    EXPECT_EQ(event.Count(), 1u);

    DerivedListener derived;
    event.Add(derived, &Listener::OnValue); // a method of a base class
    EXPECT_TRUE(event.Contains(derived, &Listener::OnValue));
    // The inherited method gives the same member pointer as &Listener::OnValue, so this finds the
    // listener added above.
    EXPECT_TRUE(event.Remove(derived, &DerivedListener::OnValue));
}

TEST_F(EventTest, RemovingAndAddingDuringDispatch) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared ahead of the lambdas, which capture them by reference and read them only when
    // invoked, after Add has assigned the ids.
    Event<>::ListenerId second = 0, third = 0;
    event.Add([&] {
        calls.push_back("first");
        event.Remove(second); // a later listener, removed before its turn
        event.Add([&] { calls.push_back("added during dispatch"); });
    });
    second = event.Add([&] { calls.push_back("second"); });
    third = event.Add([&] {
        calls.push_back("third");
        event.Remove(third); // itself, while running
    });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    event.Invoke();
    // Second and third are gone by now; the listener that first adds in this pass has to wait for
    // the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added during dispatch"}));
}

TEST_F(EventTest, ListenersGoWithTheirOwner) {
    Event<int> event;
    auto& component = SceneObject::Create().AddComponent<ListeningComponent>();
    int lambdaCalls = 0;
    event.Add(component, &ListeningComponent::OnValue);
    event.Add(component, [&](int) { ++lambdaCalls; });
    event.Invoke(0);
    Object::Destroy(&component.GetSceneObject());
    event.Invoke(0);
    // Destroy leaves the component readable until the frame runs, so its counter is read before
    // Frame().
    EXPECT_EQ(component.Calls, 1) << "gone as soon as destruction is asked for";
    EXPECT_EQ(lambdaCalls, 1);
    Frame();
    event.Invoke(0);
    EXPECT_EQ(event.Count(), 0u);
}

TEST_F(EventTest, AThrowingListenerDoesNotStopTheOthers) {
    Event<> event;
    int after = 0;
    event.Add([] { throw std::runtime_error("listener failed"); });
    event.Add([&] { ++after; });
    event.Invoke();
    EXPECT_EQ(after, 1);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("listener failed"), std::string::npos);
}

TEST_F(EventTest, AListenerMayDestroyTheEvent) {
    auto event = std::make_unique<Event<>>();
    int later = 0;
    // Frees the event in the middle of its own Invoke, which must then skip the later listener and
    // use none of its freed state.
    event->Add([&] { event.reset(); });
    event->Add([&] { ++later; });
    event->Invoke();
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(later, 0);
}
