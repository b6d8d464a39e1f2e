/*
 * Exercises the life of objects and components: waking, enabling, updating, reparenting, searching
 * and destruction. Recorders log hooks into one shared journal, and the tests compare it after
 * each step with the order they expect. Adding a component or changing activity runs hooks within
 * the call, while starting and updating wait for a frame. Destroy marks an object as gone at once
 * but leaves the freeing to a later flush, so tests run a frame or flush by hand to see the end of
 * it.
 */
#include "SceneFixture.h"

#include "engine/scene/EditMode.h"
#include "engine/scene/Layers.h"

using namespace Engine;
using namespace Engine::Testing;
using Journal = std::vector<std::string>;

namespace {
class SceneObjectTest : public SceneFixture {};

// The two types behave alike and differ only in type, so a search for one must not return the
// other.
class Marker : public Component {};
class OtherMarker : public Component {};
} // namespace

TEST_F(SceneObjectTest, HooksRunInLifeCycleOrder) {
    Journal& journal = Entries;
    SceneObject& object = SceneObject::Create("A");
    object.AddComponent<Recorder>(journal);
    // Waking and enabling happen inside AddComponent; Start waits for the next frame.
    EXPECT_EQ(journal, (Journal{"r:Awake", "r:OnEnable"}));
    Frame();
    Frame();
    EXPECT_EQ(journal, (Journal{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate",
                                "r:FixedUpdate", "r:Update", "r:LateUpdate"}))
        << "the first frame has no elapsed time, so no fixed step";
    journal.clear();
    Object::Destroy(&object);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    Object::FlushDestroyed();
    EXPECT_EQ(journal, (Journal{"r:OnDisable", "r:OnDestroy"}));
}

TEST_F(SceneObjectTest, InactiveObjectsWakeAtFirstActivation) {
    Journal& journal = Entries;
    SceneObject& parent = SceneObject::Create("Parent");
    SceneObject& child = SceneObject::Create("Child", &parent);
    // Switched off before any recorder is added, so that nothing can wake early.
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());

    // The child's recorder is added first on purpose: the parent still wakes first, so the order
    // comes from the hierarchy and not from the order of adding.
    child.AddComponent<Recorder>(journal, "child");
    parent.AddComponent<Recorder>(journal, "parent");
    EXPECT_TRUE(journal.empty());
    Frame();
    EXPECT_TRUE(journal.empty()) << "inactive components neither start nor update";

    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"parent:Awake", "parent:OnEnable", "child:Awake", "child:OnEnable"}));
    journal.clear();
    parent.SetActive(false);
    parent.SetActive(true);
    // The whole tree is disabled before any of it is enabled again, with the parent ahead of the
    // child both times.
    EXPECT_EQ(journal, (Journal{"parent:OnDisable", "child:OnDisable", "parent:OnEnable", "child:OnEnable"}))
        << "Awake runs only once";
}

TEST_F(SceneObjectTest, DisabledComponentIsAwakeButNotLive) {
    Journal& journal = Entries;
    SceneObject& object = SceneObject::Create();
    // With the object active, AddComponent would run Awake and OnEnable before the component could
    // be disabled.
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>(journal);
    recorder.SetEnabled(false);
    object.SetActive(true);
    // Awake needs only an active object; OnEnable also needs the component itself to be enabled.
    EXPECT_EQ(journal, (Journal{"r:Awake"}));
    Frame();
    EXPECT_EQ(journal, (Journal{"r:Awake"}));
    recorder.SetEnabled(true);
    Frame();
    // One frame has already passed, so this one has elapsed time and takes a fixed step, after
    // Start and before Update.
    EXPECT_EQ(journal,
              (Journal{"r:Awake", "r:OnEnable", "r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
    EXPECT_TRUE(recorder.IsActiveAndEnabled());
}

TEST_F(SceneObjectTest, EditModeRunsNoHook) {
    Journal& journal = Entries;
    {
        EditMode::Scope edit;
        SceneObject& object = SceneObject::Create();
        object.AddComponent<Recorder>(journal);
        object.SetActive(false);
        object.SetActive(true);
        Frame();
        Object::Destroy(&object);
        Frame();
    }
    // Checked after the scope has closed, so leaving edit mode must not run the skipped hooks
    // late. The root count then shows that destruction itself still worked.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(SceneManager::GetActiveScene().RootCount(), 0u);
}

TEST_F(SceneObjectTest, CreationScopeWiresTheWholeTreeBeforeAnyAwake) {
    struct Seeker : Component {
        bool SawSibling = false;
        // Searches from the root down, so the answer depends on how much of the tree exists when
        // Awake runs.
        void Awake() override {
            SawSibling = GetSceneObject().Root().GetComponentInChildren<Marker>() != nullptr;
        }
    };
    Seeker* seeker = nullptr;
    {
        // Holds back each Awake until the scope closes. Without it, Seeker would wake inside
        // AddComponent, before Leaf exists, and find nothing.
        SceneObject::CreationScope scope;
        SceneObject& root = SceneObject::Create("Root");
        seeker = &root.AddComponent<Seeker>();
        SceneObject::Create("Leaf", &root).AddComponent<Marker>();
        EXPECT_FALSE(seeker->SawSibling);
    }
    EXPECT_TRUE(seeker->SawSibling);
}

TEST_F(SceneObjectTest, DestroyedObjectsHandlesTestAbsentAtOnce) {
    SceneObject& object = SceneObject::Create("Doomed");
    Marker& marker = object.AddComponent<Marker>();
    Handle<SceneObject> objectHandle = object;
    Handle<Marker> markerHandle = marker;
    // A handle to a derived type converts to one of its base and sees the same object disappear.
    Handle<Component> asComponent = markerHandle;

    // Marking the object marks its components too, so all three handles test false before any
    // memory is freed.
    Object::Destroy(&object);
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(markerHandle);
    EXPECT_FALSE(asComponent);
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr) << "still in memory, but not found";
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootObjects().size(), 0u);

    Object::FlushDestroyed();
    // From here on, the plain references to the object and marker must not be used; only the
    // handles still give an answer.
    EXPECT_THROW(markerHandle->GetSceneObject(), MissingReference);
    EXPECT_THROW(objectHandle.Get(), MissingReference);
    EXPECT_EQ(markerHandle.TryGet(), nullptr);
    // A handle that was never set throws just like one whose object is gone.
    EXPECT_THROW(Handle<Marker>().Get(), MissingReference);
}

TEST_F(SceneObjectTest, ComponentDestroyLeavesTheObject) {
    SceneObject& object = SceneObject::Create();
    Marker& first = object.AddComponent<Marker>();
    object.AddComponent<OtherMarker>();
    Object::Destroy(&first);
    // Refused with an error, so the transform is one of the two components counted below; the
    // other is OtherMarker.
    Object::Destroy(&object.GetTransform());
    EXPECT_EQ(Errors().size(), 1u) << "a transform goes only with its object";
    Object::FlushDestroyed();
    EXPECT_EQ(object.ComponentCount(), 2u);
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
    EXPECT_NE(object.GetComponent<OtherMarker>(), nullptr);
}

TEST_F(SceneObjectTest, AThrowingHookEndsOnlyItself) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    Journal& journal = Entries;
    // Added ahead of the recorder, so an exception that ended the whole update pass would keep the
    // recorder from updating.
    SceneObject::Create().AddComponent<Thrower>();
    SceneObject::Create().AddComponent<Recorder>(journal);
    Frame();
    Frame();
    // One error per frame: the thrower stays enabled and throws again in the second.
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_NE(Errors()[0].find("boom"), std::string::npos);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:Update"), 2);
}

TEST_F(SceneObjectTest, DestroyingOthersDuringUpdateIsSafe) {
    Journal& journal = Entries;
    SceneObject& killer = SceneObject::Create("Killer");
    SceneObject& victim = SceneObject::Create("Victim");
    SceneObject& victimChild = SceneObject::Create("VictimChild", &victim);
    auto& recorder = killer.AddComponent<Recorder>(journal, "killer");
    victim.AddComponent<Recorder>(journal, "victim");
    victimChild.AddComponent<Recorder>(journal, "child");
    recorder.OnUpdate = [&](Recorder&) {
        // Removes the victim and its child in the middle of the update pass, before their own
        // turn, so neither updates, but their destruction hooks still run.
        Object::DestroyImmediate(&victim);
        // Only marks the killer, whose own recorder is running this callback; the mark alone is
        // enough to skip its LateUpdate in the same frame.
        Object::Destroy(&killer);
    };
    Frame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "victim:Update"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child:OnDestroy"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "killer:LateUpdate"), 0);
    EXPECT_EQ(SceneManager::GetActiveScene().RootCount(), 0u);
}

TEST_F(SceneObjectTest, SearchesAreDepthFirstSelfFirst) {
    //  root
    //  ├── a
    //  │   └── a1
    //  └── b (inactive)
    //      └── b1
    SceneObject& root = SceneObject::Create("root");
    SceneObject& a = SceneObject::Create("a", &root);
    SceneObject& a1 = SceneObject::Create("a1", &a);
    SceneObject& b = SceneObject::Create("b", &root);
    SceneObject& b1 = SceneObject::Create("b1", &b);
    b.SetActive(false);
    // Markers are added in a scrambled order, so a sorted result can come only from walking the
    // tree.
    for (SceneObject* o : {&b1, &a1, &b, &a, &root})
        o->AddComponent<Marker>().Name = o->Name;

    auto names = [](const std::vector<Marker*>& markers) {
        std::vector<std::string> out;
        for (auto* m : markers)
            out.push_back(m->Name);
        return out;
    };
    EXPECT_EQ(names(root.GetComponentsInChildren<Marker>()), (std::vector<std::string>{"root", "a", "a1"}));
    EXPECT_EQ(names(root.GetComponentsInChildren<Marker>(true)),
              (std::vector<std::string>{"root", "a", "a1", "b", "b1"}));
    EXPECT_EQ(root.GetComponentInChildren<Marker>()->Name, "root");
    // The search starts at b1 itself, which is inactive through b; both are passed over and root
    // is the first match.
    EXPECT_EQ(b1.GetComponentInParent<Marker>()->Name, "root") << "inactive ancestors are passed over";
    EXPECT_EQ(b1.GetComponentInParent<Marker>(true)->Name, "b1");
    EXPECT_EQ(a1.GetComponentInParent<OtherMarker>(), nullptr);
    EXPECT_EQ(root.Find("a/a1"), &a1);
    EXPECT_EQ(root.Find("a/missing"), nullptr);
}

TEST_F(SceneObjectTest, SiblingOrderAndReparenting) {
    SceneObject& root = SceneObject::Create("root");
    SceneObject& a = SceneObject::Create("a", &root);
    SceneObject& b = SceneObject::Create("b", &root);
    SceneObject& c = SceneObject::Create("c", &root);
    c.SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &c);
    EXPECT_EQ(a.SiblingIndex(), 1);
    // An index past the end is clamped to the last place, 2, without an error; the one error
    // counted below comes from asking for child 7.
    b.SetSiblingIndex(99);
    EXPECT_EQ(b.SiblingIndex(), 2);
    EXPECT_EQ(root.GetChild(7), nullptr);
    EXPECT_EQ(Errors().size(), 1u);

    // Parenting root under its own child would cut both off from the scene in a loop.
    root.SetParent(&a);
    EXPECT_EQ(root.Parent(), nullptr) << "a cycle is refused";
    EXPECT_EQ(Errors().size(), 2u);

    // A null parent makes the object a root of the scene, placed after the existing ones.
    a.SetParent(nullptr);
    EXPECT_EQ(root.ChildCount(), 2u);
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootObjects(), (std::vector<SceneObject*>{&root, &a}));
}

TEST_F(SceneObjectTest, ReparentingUnderAnInactiveParentDisables) {
    Journal& journal = Entries;
    SceneObject& off = SceneObject::Create("off");
    off.SetActive(false);
    SceneObject& mover = SceneObject::Create("mover");
    mover.AddComponent<Recorder>(journal);
    mover.SetParent(&off);
    EXPECT_FALSE(mover.ActiveInHierarchy());
    EXPECT_EQ(journal.back(), "r:OnDisable");
}

TEST_F(SceneObjectTest, SharedDataObjectsAreMarkedNotFreed) {
    struct Palette : Object {
        Palette() : Object("Palette") {}
        // A handle does not own its target, so two palettes can point at each other without
        // keeping each other alive, as shared pointers would.
        Handle<Palette> Next; // data may refer to each other in cycles
    };
    auto warm = std::make_shared<Palette>();
    auto cold = std::make_shared<Palette>();
    warm->Next = cold.get();
    cold->Next = warm.get();
    Handle<Palette> handle = warm.get();
    // The shared pointers own this memory, so destruction can only mark the object; reading its
    // name afterwards is still valid.
    Object::Destroy(warm.get());
    Frame();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(cold->Next) << "a reference from another asset sees it gone too";
    EXPECT_EQ(warm->Name, "Palette") << "its holders still own the memory";
}

TEST_F(SceneObjectTest, ComponentsMadeElsewhereJoinWithHooks) {
    SceneObject& object = SceneObject::Create();
    Component* added = object.AddComponent(std::make_unique<Recorder>(Entries));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(Entries, (Journal{"r:Awake", "r:OnEnable"}));
    // A null component and a second transform are both refused, each with a null result and one
    // error.
    EXPECT_EQ(object.AddComponent(std::unique_ptr<Component>()), nullptr);
    EXPECT_EQ(object.AddComponent(std::make_unique<Transform>()), nullptr);
    EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(SceneObjectTest, LayersByNameAndMask) {
    // Layer names are shared by the whole program, so the test resets them before and after to
    // stay independent of others.
    Layers::Reset();
    Layers::SetLayerName(8, "Track");
    // Layers run from 0 to 31, one per bit of the mask, so 40 is refused and its name stays
    // unknown.
    Layers::SetLayerName(40, "Nowhere");
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Track"), 8);
    EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(Layers::LayerToName(-3), "");
    LayerMask mask = LayerMask::GetMask({"Track", "Default", "Unknown"});
    // Track sets bit 8 and Default bit 0, giving 257; the unknown name adds nothing.
    EXPECT_EQ(mask.Bits, (1u << 8) | 1u);
    EXPECT_TRUE(mask.Contains(8));
    EXPECT_FALSE(mask.Contains(31));
    EXPECT_FALSE(LayerMask::All().Contains(32));
    Layers::Reset();
}

TEST_F(SceneObjectTest, DelayedDestroyWaitsForScaledTime) {
    FrameLoop::SetTargetFrameRate(10);
    // Uses up the first frame, which has no elapsed time, so that each frame counted below
    // advances the clock.
    Frame();
    SceneObject& effect = SceneObject::Create("effect");
    Handle<SceneObject> handle = effect;
    Object::Destroy(&effect, 0.5f);
    // Set after the delay was requested, yet it still counts: each 0.1 s frame now adds 0.05 s, so
    // nine frames reach 0.45 and the tenth reaches 0.5.
    Time::SetTimeScale(0.5f);
    Frames(9);
    EXPECT_TRUE(handle) << "0.45 s of scaled time so far";
    Frame();
    EXPECT_FALSE(handle);
    EXPECT_EQ(SceneManager::Find("effect"), nullptr);
}
