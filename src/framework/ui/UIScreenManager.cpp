/*
 * Turns requests for screens and overlays into transition objects and runs them frame by frame. A
 * request first waits in the pending list; a flush moves it to the active list once it agrees to
 * start, and it is updated there until it completes. Transitions change the root stack and the
 * overlay list through small modifier objects that refer back to the manager. Screen events wait
 * in a queue of their own until no transition is active. Initialize builds the canvas, the view
 * cache and the first root, which the rest relies on.
 */
#include "framework/ui/UIScreenManager.h"

#include "engine/platform/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInputModule.h"
#include "engine/ui/UISystem.h"
#include "framework/Logger.h"
#include "framework/ui/PointerList.h"
#include "framework/ui/UICanvasView.h"
#include "framework/ui/UIViewCache.h"

#include <algorithm>

namespace Vantle {

namespace {
/// The roots, top first, copied for a walk that may change them.
template <class Roots>
PointerList<UIViewController> TopFirst(const Roots& roots) {
    // The copy holds plain pointers. They stay valid if a root is popped during the walk, because
    // Pop moves the root to mRetiredRoots instead of destroying it.
    PointerList<UIViewController> list;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        list.push_back(it->get());
    return list;
}
} // namespace

// Handed to each root's ProcessTransition during a flush, so that a controller can queue a
// transition without knowing the manager.
class UIScreenManager::Transitioner final : public UIViewController::ITransitioner {
public:
    explicit Transitioner(UIScreenManager& self) : Self(self) {}
    void BeginTransition(std::unique_ptr<IUIViewControllerHeirarchyModifier> acting,
                         UITransitionProperties request) override {
        Self.BeginTransition(std::move(acting), std::move(request));
    }
    UIScreenManager& Self;
};

// Gives one transition access to the root stack. BeginTransition makes a new one for each request;
// it holds only a reference, so the manager must outlive it.
class UIScreenManager::RootHeirarchyModifier final : public IUIRootHeirachyModifier {
public:
    explicit RootHeirarchyModifier(UIScreenManager& manager) : Manager(manager) {}
    UIScreenManager* ScreenManager() const override { return &Manager; }
    UIViewController* CurrentRoot() const override {
        return Manager.mRootControllers.empty() ? nullptr : Manager.mRootControllers.back().get();
    }
    void Push(UIViewController* initialController, UITransitionController* transition) override {
        // The back of the list is the top of the stack. Create finishes before the new root is
        // added, so CurrentRoot still names the old top during set-up.
        Manager.mRootControllers.push_back(
            UIRootViewController::Create(Manager, initialController, transition));
    }
    void Pop(IUIViewControllerHeirarchyModifier* acting) override {
        if (Manager.mRootControllers.empty()) return;
        UIRootViewController* root = Manager.mRootControllers.back().get();
        // Children are taken off last first. The loop ends only when the list is empty, so both
        // removal paths have to shrink it. When the acting controller is this very root, removal
        // goes through its modifier.
        while (!root->Children().empty()) {
            UIControllerStack* stack = root->Children().back().get();
            if (acting && acting->Self() == root)
                acting->RemoveChild(stack);
            else
                root->RemoveChild(stack);
        }
        // Running transitions may still name the root; it stays alive until the next frame.
        Manager.mRetiredRoots.push_back(std::move(Manager.mRootControllers.back()));
        // Drops the empty pointer that the move above left behind.
        Manager.mRootControllers.pop_back();
    }
    UIScreenManager& Manager;
};

// Ties one overlay to the manager, so an overlay transition can insert or remove it without naming
// it.
class UIScreenManager::OverlayControllerModifier final : public IUIOverlayControllerModifier {
public:
    OverlayControllerModifier(UIScreenManager& manager, UIOverlayController* overlay)
        : Manager(manager), Overlay(overlay) {}
    UIOverlayController* OverlayController() const override { return Overlay; }
    void InsertOverlay() override { Manager.InsertOverlay(Overlay); }
    void RemoveOverlay() override { Manager.RemoveOverlay(Overlay); }
    UIScreenManager& Manager;
    UIOverlayController* Overlay;
};

void UIScreenManager::EventControllerContainer::Describe(
    Engine::FieldTable<EventControllerContainer>& fields) {
    fields.Add("Event", &EventControllerContainer::Event);
    fields.Add("DefaultViewController", &EventControllerContainer::DefaultViewController);
    fields.Add("DefaultTransitionController", &EventControllerContainer::DefaultTransitionController);
}

// Builds a root that counts as shown from the start: no transition brings the root itself in, so
// TransitionInComplete is called directly. The first screen is then requested as a child of it.
// With a null controller the root simply stays empty.
std::unique_ptr<UIScreenManager::UIRootViewController> UIScreenManager::UIRootViewController::Create(
    UIScreenManager& screenManager, UIViewController* initialController, UITransitionController* transition) {
    auto root = std::make_unique<UIRootViewController>();
    root->SetupInstance(&screenManager, screenManager.mUIRootView);
    root->TransitionInComplete();
    if (initialController)
        root->Transition(UITransitionProperties::AddChild(
            transition, initialController,
            screenManager.mUIRootView ? &screenManager.mUIRootView->GetTransform() : nullptr));
    return root;
}

// Constructor and destructor are defined here because the header only declares Transitioner, and
// the unique_ptr to it needs the complete type to destroy it.
UIScreenManager::UIScreenManager() = default;

UIScreenManager::~UIScreenManager() = default;

void UIScreenManager::Initialize(IApplication& application, Engine::Transform& viewRoot,
                                 const std::string& launchControllerName) {
    Initialize(&application, viewRoot, launchControllerName);
}

// The order matters: the canvas comes before the cache that sits on it, the cache before the
// preloads that use it, and the canvas before the first root, whose Create reads mUIRootView.
void UIScreenManager::Initialize(IApplication* application, Engine::Transform& viewRoot,
                                 const std::string& launchControllerName) {
    Application = application;
    Engine::SceneObject& rootObject = viewRoot.GetSceneObject();
    UIView* canvas = _canvasTemplate ? _canvasTemplate.Get().Instantiate(rootObject) : nullptr;
    // Reached both when no template is set and when the template yields no view.
    if (!canvas) {
        Engine::SceneObject& object = Engine::SceneObject::Create("UIRoot", &rootObject);
        object.AddComponent<Engine::RectTransform>().Stretch();
        canvas = &object.AddComponent<UICanvasView>();
    }
    // If the cast fails, mUIRootView stays null and start-up goes on. The view still carries the
    // cache, and overlays are then parented to mRootViewTransform.
    mUIRootView = dynamic_cast<UICanvasView*>(canvas);
    if (!mUIRootView)
        Logger::LogError("The root canvas template {0} is not a canvas view.", canvas->UniqueId());
    canvas->Enable();
    // A cache already on the template's object is kept; otherwise one is added.
    mViewCache = canvas->GetSceneObject().GetComponent<UIViewCache>();
    if (!mViewCache) mViewCache = &canvas->GetSceneObject().AddComponent<UIViewCache>();
    mViewCache->CurrentScene = Engine::SceneManager::GetActiveScene().Name;

    for (const auto& overlay : _preloadOverlays) {
        if (!overlay) continue;
        // Starts loading the overlay's view without showing the overlay. An overlay for which the
        // cache gives no view is skipped.
        if (UIView* view =
                mViewCache->CreateReference(overlay.Get().LoadOption(), overlay.Get().ViewObject()))
            view->StartTask(view->Load(false));
    }
    mRootViewTransform = &viewRoot;

    UIViewController* first = nullptr;
    if (!_launchControllers.empty()) {
        // The front entry is the fallback, so a launch name that matches nothing still opens a
        // screen. With an empty list, first stays null and the root has no child.
        first = _launchControllers.front().TryGet();
        if (!launchControllerName.empty())
            for (const auto& candidate : _launchControllers)
                if (candidate && candidate.Get().Name == launchControllerName) {
                    // With duplicate names the earliest entry wins.
                    first = candidate.TryGet();
                    break;
                }
    }
    mTransitioner = std::make_unique<Transitioner>(*this);
    mRootControllers.push_back(UIRootViewController::Create(*this, first, _initialTransition.TryGet()));
}

std::vector<UIViewController*> UIScreenManager::RootControllers() const {
    std::vector<UIViewController*> roots;
    for (auto it = mRootControllers.rbegin(); it != mRootControllers.rend(); ++it)
        roots.push_back(it->get());
    return roots;
}

Engine::UIInputModule* UIScreenManager::InputModule() const {
    return _inputModule ? _inputModule : &Engine::UISystem::Main().Input();
}

// Only queues the transition; it starts in a later flush. The default is filled in before
// Instantiate, which works from the request. acting is null for requests that come from screen
// events. When Instantiate returns nothing, the request is dropped.
void UIScreenManager::BeginTransition(std::unique_ptr<IUIViewControllerHeirarchyModifier> acting,
                                      UITransitionProperties properties) {
    if (!properties.TransitionController) properties.TransitionController = _defaultTransition;
    std::unique_ptr<UITransitionController> transition = UITransitionController::Instantiate(
        std::make_unique<RootHeirarchyModifier>(*this), std::move(acting), properties);
    if (transition) mPendingTransitions.push_back(std::move(transition));
}

// First lets each root, top first, turn its requests into pending transitions, then tries to start
// what is pending. One that neither starts nor reports itself complete stays queued and is tried
// again at the next flush.
bool UIScreenManager::FlushPendingTransitions() {
    if (mTransitioner)
        for (UIViewController* root : TopFirst(mRootControllers))
            root->ProcessTransition(*mTransitioner);
    bool started = false;
    // Walking from the back lets an entry be erased without shifting those still to visit. With A
    // queued before B and both ready, B starts first and the active list becomes B, A.
    for (size_t i = mPendingTransitions.size(); i-- > 0;) {
        // StartTransition may call back into code that shortens the list, so the index is checked
        // again.
        if (i >= mPendingTransitions.size()) continue;
        IUITransitionController* transition = mPendingTransitions[i].get();
        if (transition->StartTransition()) {
            mActiveTransitions.push_back(std::move(mPendingTransitions[i]));
            mPendingTransitions.erase(mPendingTransitions.begin() + static_cast<ptrdiff_t>(i));
            started = true;
        } else if (transition->IsComplete()) {
            // Complete without ever having started: it is cleaned up and dropped, and does not
            // count as started.
            transition->Cleanup();
            mPendingTransitions.erase(mPendingTransitions.begin() + static_cast<ptrdiff_t>(i));
        }
    }
    return started;
}

void UIScreenManager::RunActiveTransitions() {
    // Keeps later rounds to the transitions started within this frame, so one already running gets
    // at most one Update per frame. If one of two active transitions completes, floor becomes 1;
    // when the flush then starts another, the next round visits index 1 only.
    size_t floor = 0;
    // A transition that completes at once may queue another that does too; a frame runs a
    // bounded number of such rounds and leaves the rest to the next frame.
    for (int round = 0; round < 64; ++round) {
        // Goes from the back, so for an active list of B, A it is A, the earlier request, that is
        // updated first.
        for (size_t i = mActiveTransitions.size(); i-- > floor;) {
            if (i >= mActiveTransitions.size()) continue;
            IUITransitionController* transition = mActiveTransitions[i].get();
            if (transition->Update()) {
                transition->Cleanup();
                mActiveTransitions.erase(mActiveTransitions.begin() + static_cast<ptrdiff_t>(i));
            } else if (transition->IsBlocking()) {
                // A blocking transition holds back those below it in the list until the next
                // frame, as later rounds begin at floor. The flush below still runs.
                break;
            }
        }
        floor = mActiveTransitions.size();
        if (!FlushPendingTransitions()) break;
    }
}

void UIScreenManager::Update() {
    // Roots popped since the previous update are destroyed here, before anything in this frame can
    // pick up a pointer to them.
    mRetiredRoots.clear();
    FlushPendingTransitions();
    Engine::UIInputModule* module = InputModule();
    Engine::Input& input = module ? module->Device() : Engine::Input::Main();
    // The back key needs focus and goes to the top root alone; the roots below do not see it.
    if (mApplicationHasFocus && input.GetKeyDown(Engine::KeyCode::Escape) && !mRootControllers.empty())
        mRootControllers.back()->TransitionBack();
    // Lets a request made by the back key start before the controllers update.
    FlushPendingTransitions();
    PointerList<UIOverlayController> overlays;
    // Iterates a copy, since an overlay's Update may lead to a change of the overlay list.
    for (UIOverlayController* overlay : mOverlayControllers)
        overlays.push_back(overlay);
    for (UIOverlayController* overlay : overlays)
        if (overlay->State() == UIOverlayController::ViewState::HasFocus) overlay->Update();
    for (UIViewController* root : TopFirst(mRootControllers))
        root->Update();
    FlushPendingTransitions();
    for (size_t i = mPendingTransitionEvents.size(); i-- > 0;) {
        // Events stay queued while any transition is active. BeginTransition adds to the pending
        // list only, so once the first event passes this test, all the others do too in the same
        // frame.
        if (!mActiveTransitions.empty()) continue;
        // Taken out as a copy before the erase destroys the queued element.
        UITransitionProperties request = mPendingTransitionEvents[i];
        mPendingTransitionEvents.erase(mPendingTransitionEvents.begin() + static_cast<ptrdiff_t>(i));
        BeginTransition(nullptr, std::move(request));
    }
    FlushPendingTransitions();
    // Runs last, so transitions started by the flushes above get their first update in this same
    // frame.
    RunActiveTransitions();
}

// Queues a new root for the first entry with this name; later entries with the same name are
// ignored. Unknown names do nothing, and so does any event while there is no root. Posting one
// name twice queues two requests.
void UIScreenManager::HandleEvent(const std::string& eventName) {
    if (mRootControllers.empty()) return;
    for (const EventControllerContainer& container : _eventControllers)
        if (container.Event == eventName) {
            mPendingTransitionEvents.push_back(
                UITransitionProperties::PushRoot(container.DefaultTransitionController.TryGet(),
                                                 container.DefaultViewController.TryGet(), eventName));
            return;
        }
}

// Pause and resume switch only the input module, while focus changes also switch the root canvas
// group and the flag that gates the back key. Afterwards the event goes to HandleEvent under its
// own name, so content can attach a screen to any of them, Quit included.
void UIScreenManager::HandleApplicationEvent(ApplicationEvent eventType) {
    Engine::UIInputModule* module = InputModule();
    auto setRootInput = [&](bool on) {
        if (module) module->Enabled = on;
        if (mUIRootView && mUIRootView->CanvasGroup()) {
            mUIRootView->CanvasGroup()->BlocksRaycasts = on;
            mUIRootView->CanvasGroup()->Interactable = on;
        }
    };
    switch (eventType) {
    case ApplicationEvent::Pause:
        if (module) module->Enabled = false;
        break;
    case ApplicationEvent::Resume:
        if (module) module->Enabled = true;
        break;
    case ApplicationEvent::FocusLost:
        // A repeated focus event leaves the input state alone, but its name is still passed on
        // below.
        if (mApplicationHasFocus) {
            mApplicationHasFocus = false;
            setRootInput(false);
        }
        break;
    case ApplicationEvent::FocusGained:
        if (!mApplicationHasFocus) {
            mApplicationHasFocus = true;
            setRootInput(true);
        }
        break;
    case ApplicationEvent::Quit:
        break;
    }
    HandleEvent(std::string(ApplicationEventName(eventType)));
}

void UIScreenManager::ShowOverlay(UIOverlayController* controller,
                                  UIOverlayTransitionController* transition) {
    TransitionOverlay(controller, true, transition);
}

void UIScreenManager::HideOverlay(UIOverlayController* controller,
                                  UIOverlayTransitionController* transition) {
    TransitionOverlay(controller, false, transition);
}

// Looks at the pending list only, so the answer turns false as soon as the show has started.
// Screen transitions in the same list fail the cast and are passed over.
bool UIScreenManager::OverlayShowPending(const UIOverlayController* controller) const {
    return std::any_of(mPendingTransitions.begin(), mPendingTransitions.end(), [&](const auto& pending) {
        const auto* overlay = dynamic_cast<const UIOverlayTransitionController*>(pending.get());
        return overlay && overlay->Shows() && overlay->OverlayController() == controller;
    });
}

// The common path for showing and hiding. The given or default transition serves as a template:
// each call queues its own instance, bound to this overlay by the modifier. With neither
// available, the request is logged and dropped.
void UIScreenManager::TransitionOverlay(UIOverlayController* controller, bool transitionIn,
                                        UIOverlayTransitionController* transition) {
    if (!controller) return;
    if (!transition) transition = _defaultOverlayTransition.TryGet();
    if (!transition) {
        Logger::LogError("No overlay transition for {0}.", controller->Name);
        return;
    }
    auto clone = UIOverlayTransitionController::Instantiate(
        std::make_unique<OverlayControllerModifier>(*this, controller), *transition, transitionIn);
    if (clone) mPendingTransitions.push_back(std::move(clone));
}

// Each new overlay gets one less than the last in the list. Starting from 99, the first gets 99
// and the second 98. The last overlay asking again gets its present priority back.
int UIScreenManager::GetOverlayPriority(const UIOverlayController* controller) const {
    if (mOverlayControllers.empty()) return _overlaySortIndexStart;
    const UIOverlayController* last = mOverlayControllers.back();
    return last->Priority() - (last == controller ? 0 : 1);
}

void UIScreenManager::InsertOverlay(UIOverlayController* overlay) {
    // Worked out before the overlay joins the list; afterwards it would be the last entry itself
    // and be given its own old value.
    int priority = GetOverlayPriority(overlay);
    overlay->OnAddedToHeirarchy(this, mUIRootView ? &mUIRootView->GetTransform() : mRootViewTransform,
                                priority);
    // Showing an overlay that is already listed sets it up again but does not list it twice, so a
    // single removal is enough.
    if (std::find(mOverlayControllers.begin(), mOverlayControllers.end(), overlay) ==
        mOverlayControllers.end())
        mOverlayControllers.push_back(overlay);
}

void UIScreenManager::RemoveOverlay(UIOverlayController* overlay) {
    auto at = std::find(mOverlayControllers.begin(), mOverlayControllers.end(), overlay);
    // An overlay that is not listed gets no removal call, so removing twice is harmless.
    if (at == mOverlayControllers.end()) return;
    overlay->OnRemovedFromHeirarchy();
    mOverlayControllers.erase(at);
}

// Transitions go first, so that none is left referring to controllers being taken out. Then roots,
// top first, and overlays are told they are out. The root objects themselves stay in the list
// until the manager is destroyed.
void UIScreenManager::OnDestroy() {
    mPendingTransitions.clear();
    mActiveTransitions.clear();
    for (UIViewController* root : RootControllers())
        root->TransitionOutComplete();
    for (UIOverlayController* overlay : mOverlayControllers) {
        overlay->ForceHidden();
        overlay->OnTransitionOutComplete();
    }
}

// Lists the same settings that UIScreenGraph::ApplyTo fills in. _inputModule, a plain pointer, is
// in neither and has to be set in code.
void UIScreenManager::Describe(Engine::FieldTable<UIScreenManager>& fields) {
    fields.Add("_initialTransition", &UIScreenManager::_initialTransition);
    fields.Add("_launchControllers", &UIScreenManager::_launchControllers);
    fields.Add("_defaultTransition", &UIScreenManager::_defaultTransition);
    fields.Add("_defaultOverlayTransition", &UIScreenManager::_defaultOverlayTransition);
    fields.Add("_canvasTemplate", &UIScreenManager::_canvasTemplate);
    fields.Add("_overlaySortIndexStart", &UIScreenManager::_overlaySortIndexStart);
    fields.Add("_preloadOverlays", &UIScreenManager::_preloadOverlays);
    fields.Add("_eventControllers", &UIScreenManager::_eventControllers);
}

} // namespace Vantle
