// A small world for screen tests: a manual clock, injected input, a screen manager driven by the
// frame loop, and controllers and views made in code that write their hooks into one log.
#pragma once
#include "engine/core/Clock.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/timeline/TimelineTypes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInputModule.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/ScreenTypes.h"
#include "framework/ui/UICanvasView.h"
#include "framework/ui/UIScreenManager.h"
#include "framework/ui/UITransitionController.h"
#include "framework/ui/UIViewCache.h"
#include "framework/ui/ViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Vantle::Testing {

using HookLog = std::vector<std::string>;

/// A controller that records every hook as "Name.Hook".
class Probe : public ViewController {
public:
    Probe(std::string name, HookLog* log) : ViewController(std::move(name)), Log(log) {}
    Probe() = default;
    HookLog* Log = nullptr;
    std::string RegainedTag;
    int Updates = 0;

protected:
    void Note(const std::string& hook) {
        if (Log) Log->push_back(Name + "." + hook);
    }
    void OnFirstTimeAddedToHeirarchy() override { Note("First"); }
    void AddSubControllers(IUISubControllerHeirarchyModifier& h) override {
        Note("AddSub");
        ViewController::AddSubControllers(h);
    }
    void OnBeforeTransitionIn() override { Note("BeforeIn"); }
    void OnTransitionInComplete() override { Note("InComplete"); }
    void OnBeforeFocusLost() override { Note("BeforeFocusLost"); }
    void OnFocusLost(bool stolen) override { Note(stolen ? "FocusStolen" : "FocusLost"); }
    void OnWontRegainFocus() override { Note("WontRegain"); }
    void OnBeforeFocusRegained() override { Note("BeforeRegain"); }
    void OnFocusRegained(const std::string& tag) override {
        RegainedTag = tag;
        Note("Regained(" + tag + ")");
    }
    void OnBeforeTransitionOut() override { Note("BeforeOut"); }
    void OnTransitionOutComplete() override { Note("OutComplete"); }
    void OnUpdate() override { ++Updates; }
};

class ScreenWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Engine::FrameLoop::SetTargetFrameRate(60);
        RegisterScreenTypes();
        Engine::AddTimelineFrameHooks();
        Engine::UISystem::Main().Input().Source = &Keys;
        Engine::UISystem::Main().SetScreenSize(1280, 720);
        Snap = std::make_unique<SnapTransitionController>("Snap");
        Manager._defaultTransition = Snap.get();
        mHook = Engine::FrameLoop::AddHook(Engine::FramePhase::Update, [this] {
            if (mStarted) Manager.Update();
        });
    }
    // Controllers made inside a test are gone by now, so the manager is not asked to end them.
    void TearDown() override {
        Engine::FrameLoop::RemoveHook(mHook);
        Engine::UISystem::Main().Input().Source = nullptr;
        Engine::FrameLoop::Reset();
    }

    /// A view template whose views are a plain rectangle with a view component of type V.
    template <class V = UIView>
    UIViewTemplate& Template(const std::string& id) {
        auto t = std::make_unique<UIViewTemplate>(id);
        t->UniqueId = id;
        t->Build = [id](Engine::SceneObject& parent) -> UIView& {
            Engine::SceneObject& object = Engine::SceneObject::Create(id, &parent);
            object.AddComponent<Engine::RectTransform>().Stretch();
            return object.AddComponent<V>();
        };
        mTemplates.push_back(std::move(t));
        return *mTemplates.back();
    }

    template <class C = Probe>
    C& Screen(const std::string& name, UIViewLoadOption option = UIViewLoadOption::Scene) {
        auto c = std::make_unique<C>();
        c->Name = name;
        c->Log = &Log;
        c->_viewObject = &Template(name + "View");
        c->_loadOption = option;
        C& ref = *c;
        mControllers.push_back(std::move(c));
        return ref;
    }

    void Start(UIViewController* first) {
        Manager._launchControllers = {first};
        App = &Engine::SceneObject::Create("App");
        Engine::SceneManager::KeepAcrossLoads(*App);
        Manager.Initialize(nullptr, App->GetTransform(), "");
        mStarted = true;
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            Engine::FrameLoop::RunFrame();
            Keys.BeginFrame();
        }
    }
    /// Down for a frame and up in the next, as a real press: a press straight after a release
    /// in the same frame would wait a frame.
    void PressBack() {
        Keys.KeyDown(Engine::KeyCode::Escape);
        Frame();
        Keys.KeyUp(Engine::KeyCode::Escape);
        Frame();
    }

    /// The top controller of each child stack of the top root, following tops down.
    UIViewController* TopScreen() const {
        auto roots = Manager.RootControllers();
        if (roots.empty()) return nullptr;
        UIViewController* c = roots.front();
        while (!c->Children().empty() && !c->Children().back()->empty())
            c = c->Children().back()->back();
        return c;
    }

    Engine::ManualClock Clock;
    Engine::ScopedClock ClockScope{Clock};
    Engine::Input Keys;
    HookLog Log;
    UIScreenManager Manager;
    std::unique_ptr<SnapTransitionController> Snap;
    Engine::SceneObject* App = nullptr;

private:
    std::vector<std::unique_ptr<UIViewTemplate>> mTemplates;
    std::vector<std::unique_ptr<UIViewController>> mControllers;
    Engine::FrameLoop::HookId mHook = 0;
    bool mStarted = false;
};

} // namespace Vantle::Testing
