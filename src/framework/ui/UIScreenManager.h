/// Runs the whole screen framework for the application: the stack of root controllers, the shown
/// overlays, pending and running transitions, and the screen events that push whole new roots
/// (pause, focus changes, re-authentication). Owns the root canvas view with the view cache on it,
/// and passes the back key to the top root controller.
#pragma once
#include "framework/application/IApplication.h"
#include "framework/ui/UIOverlayTransitionController.h"
#include "framework/ui/UITransitionController.h"
#include "framework/ui/UIViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class UIInputModule;
}

namespace Vantle {

class UICanvasView;
class UIViewCache;

class UIScreenManager : public IApplicationScreens {
public:
    /// A screen event: the name, and the screen and template it pushes as a new root.
    struct EventControllerContainer {
        std::string Event;
        Engine::Handle<UIViewController> DefaultViewController;
        Engine::Handle<UITransitionController> DefaultTransitionController;
        static void Describe(Engine::FieldTable<EventControllerContainer>& fields);
    };

    /// The top of one controller tree; every root shares the one root canvas view.
    class UIRootViewController final : public UIViewController {
    public:
        UIRootViewController() : UIViewController("UIRootViewController") {}
        UIViewTemplate* ViewObject() const override { return nullptr; }
        UIViewLoadOption LoadOption() const override { return UIViewLoadOption::Global; }
        static std::unique_ptr<UIRootViewController> Create(UIScreenManager& screenManager,
                                                            UIViewController* initialController,
                                                            UITransitionController* transition);
    };

    UIScreenManager();
    ~UIScreenManager() override;

    IApplication* Application = nullptr;

    // Configured.
    Engine::Handle<UITransitionController> _initialTransition;
    std::vector<Engine::Handle<UIViewController>> _launchControllers;
    /// Switched off on pause and focus loss; the UI system's own when unset.
    Engine::UIInputModule* _inputModule = nullptr;
    Engine::Handle<UITransitionController> _defaultTransition;
    Engine::Handle<UIOverlayTransitionController> _defaultOverlayTransition;
    /// The root canvas; a plain full-screen canvas view when unset.
    Engine::Handle<UIViewTemplate> _canvasTemplate;
    int _overlaySortIndexStart = 99;
    std::vector<Engine::Handle<UIOverlayController>> _preloadOverlays;
    std::vector<EventControllerContainer> _eventControllers;

    void Initialize(IApplication& application, Engine::Transform& viewRoot,
                    const std::string& launchControllerName) override;
    /// The same without an application object, for tools and tests.
    void Initialize(IApplication* application, Engine::Transform& viewRoot,
                    const std::string& launchControllerName);
    void Update() override;
    void EarlyUpdate() override { FlushPendingTransitions(); }
    void OnApplicationEvent(ApplicationEvent event) override { HandleApplicationEvent(event); }
    void OnApplicationDestroyed() override { OnDestroy(); }

    void HandleApplicationEvent(ApplicationEvent eventType);
    void PostCustomEvent(const std::string& eventName) override { HandleEvent(eventName); }
    /// Null templates use the default overlay transition.
    void ShowOverlay(UIOverlayController* controller,
                     UIOverlayTransitionController* overlayTransitionController = nullptr);
    void HideOverlay(UIOverlayController* controller,
                     UIOverlayTransitionController* overlayTransitionController = nullptr);
    void OnDestroy();

    Engine::Transform* RootViewTransform() const { return mRootViewTransform; }
    UIViewCache* ViewCache() const { return mViewCache; }
    UICanvasView* UIRootView() const { return mUIRootView; }
    /// Top first.
    std::vector<UIViewController*> RootControllers() const;
    const std::vector<UIOverlayController*>& OverlayControllers() const { return mOverlayControllers; }
    bool ApplicationHasFocus() const { return mApplicationHasFocus; }
    size_t PendingCount() const { return mPendingTransitions.size(); }
    /// A show of this overlay is queued and has not started yet (it starts at the next flush, or
    /// once the overlay has finished going out).
    bool OverlayShowPending(const UIOverlayController* controller) const;
    size_t ActiveCount() const { return mActiveTransitions.size(); }
    size_t QueuedEventCount() const { return mPendingTransitionEvents.size(); }

    // Internal, reached by transitions and controllers.
    void HandleEvent(const std::string& eventName);
    int GetOverlayPriority(const UIOverlayController* controller) const;
    void TransitionOverlay(UIOverlayController* controller, bool transitionIn,
                           UIOverlayTransitionController* transition);
    void BeginTransition(std::unique_ptr<IUIViewControllerHeirarchyModifier> acting,
                         UITransitionProperties properties);
    /// True when it started at least one transition.
    bool FlushPendingTransitions();

    static void Describe(Engine::FieldTable<UIScreenManager>& fields);

private:
    class Transitioner;
    class RootHeirarchyModifier;
    class OverlayControllerModifier;

    void RunActiveTransitions();
    void InsertOverlay(UIOverlayController* overlay);
    void RemoveOverlay(UIOverlayController* overlay);
    Engine::UIInputModule* InputModule() const;

    Engine::Transform* mRootViewTransform = nullptr;
    UIViewCache* mViewCache = nullptr;
    UICanvasView* mUIRootView = nullptr;
    std::vector<std::unique_ptr<IUITransitionController>> mPendingTransitions;
    std::vector<std::unique_ptr<IUITransitionController>> mActiveTransitions;
    std::vector<UITransitionProperties> mPendingTransitionEvents;
    bool mApplicationHasFocus = true;
    std::unique_ptr<Transitioner> mTransitioner;
    std::vector<std::unique_ptr<UIRootViewController>> mRootControllers; ///< Bottom first.
    std::vector<UIOverlayController*> mOverlayControllers;
    std::vector<std::unique_ptr<UIRootViewController>> mRetiredRoots;
};

} // namespace Vantle
