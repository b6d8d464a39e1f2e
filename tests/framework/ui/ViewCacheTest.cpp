// The view cache's keys, deferred releases, scene changes and the spread-out clearing of stale
// scenes; and what showing and hiding does to a view.
#include "ScreenWorld.h"

#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/UIViewComponent.h"

namespace Vantle::Testing {
namespace {

class CountingWidget : public UIViewComponent {
public:
    int Updates = 0;

protected:
    void ComponentUpdate() override { ++Updates; }
};

class ViewCache : public ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        Start(nullptr);
        Frame();
        Cache = Manager.ViewCache();
        Parent = &Engine::SceneObject::Create("Parent", App).GetTransform();
    }
    UIViewCache* Cache = nullptr;
    Engine::Transform* Parent = nullptr;
};

TEST_F(ViewCache, AViewFetchedAgainDuringATransitionStaysShown) {
    UIViewTemplate& t = Template("Shared");
    UIView* view = Cache->GetReference(UIViewLoadOption::Global, &t, Parent);
    Cache->DeferReleaseReference(UIViewLoadOption::Global, view);
    Cache->DeferReleaseReference(UIViewLoadOption::Global, view);
    EXPECT_EQ(Cache->GetReference(UIViewLoadOption::Global, &t, Parent), view);
    EXPECT_EQ(Cache->DeferredCount(), 1u); // one fetch clears one queued release
    EXPECT_TRUE(view->Enabled());
    Cache->ReleaseDeferredViews();
    EXPECT_FALSE(view->Enabled());
    EXPECT_EQ(view->GetSceneObject().Parent(), &Cache->GetSceneObject());
    EXPECT_EQ(Cache->GetReference(UIViewLoadOption::Global, &t, Parent), view); // reused, not remade
}

TEST_F(ViewCache, DestroyOnReleaseAndParentViewsAreNotKept) {
    UIViewTemplate& t = Template("Temp");
    int destroyed = 0;
    Cache->OnViewWillBeDestroyed.Add([&](UIView&) { ++destroyed; });
    UIView* view = Cache->GetReference(UIViewLoadOption::DestroyOnRelease, &t, Parent);
    Cache->ReleaseReference(UIViewLoadOption::DestroyOnRelease, view);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(Cache->CreateReference(UIViewLoadOption::Parent, &t), nullptr);
    EXPECT_EQ(Cache->GetReference(UIViewLoadOption::Parent, &Template("Missing"), Parent), nullptr);
}

TEST_F(ViewCache, SceneViewsFollowTheCurrentSceneAndStaleOnesAreCleared) {
    UIViewTemplate& t = Template("Screen");
    UIViewTemplate& g = Template("Global");
    Cache->CurrentScene = "A";
    UIView* inA = Cache->GetReference(UIViewLoadOption::Scene, &t, Parent);
    UIView* global = Cache->CreateReference(UIViewLoadOption::Global, &g);
    Engine::Handle<UIView> aliveA(inA);
    Cache->CurrentScene = "B";
    // Released after the scene changed: the key of B does not hold it, so it goes at once.
    Cache->ReleaseReference(UIViewLoadOption::Scene, inA);
    Frame();
    EXPECT_FALSE(aliveA);
    UIView* inB = Cache->GetReference(UIViewLoadOption::Scene, &t, Parent);
    ASSERT_NE(inB, nullptr);
    Cache->ReleaseReference(UIViewLoadOption::Scene, inB);
    Cache->CurrentScene = "A";
    UIView* againA = Cache->GetReference(UIViewLoadOption::Scene, &t, Parent);
    EXPECT_NE(againA, inB);
    Cache->ReleaseReference(UIViewLoadOption::Scene, againA);
    Cache->CurrentScene = "B";
    Engine::Handle<UIView> a(againA), b(inB), kept(global);
    Cache->StartTask(Cache->DestroyAll(true));
    Frame(3);
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    EXPECT_TRUE(kept);
    EXPECT_EQ(Cache->Cached("Scene_A", "Screen"), nullptr);
    EXPECT_EQ(Cache->Cached("Scene_B", "Screen"), inB);
}

TEST_F(ViewCache, HidingKeepsTheViewActiveAndShowingRestoresItsOwnAlpha) {
    auto t = std::make_unique<UIViewTemplate>("Faint");
    t->UniqueId = "Faint";
    t->Build = [](Engine::SceneObject& parent) -> UIView& {
        Engine::SceneObject& object = Engine::SceneObject::Create("Faint", &parent);
        object.AddComponent<Engine::RectTransform>();
        auto& group = object.AddComponent<Engine::CanvasGroup>();
        group.Alpha = 0.6f;
        group.Interactable = false;
        Engine::SceneObject& child = Engine::SceneObject::Create("Widget", &object);
        child.AddComponent<CountingWidget>();
        Engine::SceneObject& nested = Engine::SceneObject::Create("Nested", &object);
        nested.AddComponent<UIView>()._uniqueId = "Nested";
        nested.AddComponent<CountingWidget>();
        return object.AddComponent<UIView>();
    };
    UIView* view = Cache->GetReference(UIViewLoadOption::Global, t.get(), Parent);
    ASSERT_EQ(view->ViewComponents().size(), 1u); // the nested view's widget is its own
    auto* widget = view->GetSceneObject().GetChild(0)->GetComponent<CountingWidget>();
    UIView* nested = view->GetSceneObject().GetChild(1)->GetComponent<UIView>();
    Frame(2);
    EXPECT_EQ(widget->Updates, 2);
    EXPECT_FALSE(nested->Enabled()); // nested views start hidden
    EXPECT_FLOAT_EQ(nested->CanvasGroup()->Alpha, 0);
    Cache->ReleaseReference(UIViewLoadOption::Global, view);
    Frame(2);
    EXPECT_EQ(widget->Updates, 2);
    EXPECT_TRUE(view->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(view->RaycastsEnabled());
    Cache->GetReference(UIViewLoadOption::Global, t.get(), Parent);
    EXPECT_FLOAT_EQ(view->CanvasGroup()->Alpha, 0.6f);
    view->RestoreInteraction();
    EXPECT_FALSE(view->Interactable()); // its own default was not interactable
}

TEST_F(ViewCache, DependenciesAreMadeHiddenUnderTheirParentOnEveryLoadAndBadOnesAreSkipped) {
    UIViewTemplate& badge = Template("Badge");
    auto t = std::make_unique<UIViewTemplate>("Card");
    t->UniqueId = "Card";
    t->Build = [&](Engine::SceneObject& parent) -> UIView& {
        Engine::SceneObject& object = Engine::SceneObject::Create("Card", &parent);
        object.AddComponent<Engine::RectTransform>();
        Engine::SceneObject& slot = Engine::SceneObject::Create("Slot", &object);
        auto& view = object.AddComponent<UIView>();
        view._dependencies = {
            {nullptr, &badge}, {&slot.GetTransform(), &badge}, {&slot.GetTransform(), nullptr}};
        return view;
    };
    Engine::LogCapture logs;
    UIView* card = Cache->CreateReference(UIViewLoadOption::Global, t.get());
    ASSERT_NE(card, nullptr);
    Engine::SceneObject& slot = *card->GetSceneObject().GetChild(0);
    card->StartTask(card->Load(false));
    EXPECT_EQ(slot.ChildCount(), 1u); // made at once, then a frame's wait
    EXPECT_FALSE(card->IsLoaded());
    Frame();
    EXPECT_TRUE(card->IsLoaded());
    EXPECT_EQ(logs.Count(Engine::LogType::Error, "Card has an invalid dependency."), 2);
    UIView* made = slot.GetChild(0)->GetComponent<UIView>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->UniqueId(), "Badge");
    EXPECT_TRUE(made->IsLoaded());
    EXPECT_FALSE(made->Enabled());
    EXPECT_FALSE(made->Interactable());
    EXPECT_FLOAT_EQ(made->CanvasGroup()->Alpha, 0);
    card->LoadNow(); // a second load repeats every step
    EXPECT_EQ(slot.ChildCount(), 2u);
}

TEST_F(ViewCache, ASpinnerTurnsInRealTimeOnlyWhileItsViewIsShown) {
    auto t = std::make_unique<UIViewTemplate>("Busy");
    t->UniqueId = "Busy";
    Spinner* spinner = nullptr;
    t->Build = [&](Engine::SceneObject& parent) -> UIView& {
        Engine::SceneObject& object = Engine::SceneObject::Create("Busy", &parent);
        object.AddComponent<Engine::RectTransform>();
        spinner = &Engine::SceneObject::Create("Wheel", &object).AddComponent<Spinner>();
        return object.AddComponent<UIView>();
    };
    Engine::Time::SetTimeScale(0);
    UIView* view = Cache->GetReference(UIViewLoadOption::Global, t.get(), Parent);
    Frame(30); // half a second of real time at 200 degrees a second
    EXPECT_NEAR(spinner->GetTransform().LocalEulerAngles().z, 100, 0.5f);
    Cache->ReleaseReference(UIViewLoadOption::Global, view);
    Frame(30);
    EXPECT_NEAR(spinner->GetTransform().LocalEulerAngles().z, 100, 0.5f);
    Engine::Time::SetTimeScale(1);
}

} // namespace
} // namespace Vantle::Testing
