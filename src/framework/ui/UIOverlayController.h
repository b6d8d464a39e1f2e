/// The base of views drawn above every screen, apart from the controller tree: toasts, the
/// connecting indicator, race read-outs. Shown and hidden only through the screen manager, which
/// keeps the shown ones in a list with their canvas sorting orders.
#pragma once
#include "engine/scene/Asset.h"
#include "framework/ui/UIView.h"
#include "framework/ui/UIViewLoadOption.h"

namespace Vantle {

class IApplication;
class UIScreenManager;

class UIOverlayController : public Engine::Asset {
public:
    enum class ViewState { Hidden = 0, TransitioningIn = 1, HasFocus = 2, TransitioningOut = 3 };

    explicit UIOverlayController(std::string name = {}) : Engine::Asset(std::move(name)) {}

    virtual UIViewTemplate* ViewObject() const = 0;
    virtual UIViewLoadOption LoadOption() const = 0;

    ViewState State() const { return mState; }
    UIScreenManager* ScreenManager() const { return mScreenManager; }
    IApplication* Application() const;
    UIView* View() const { return mView; }
    int Priority() const { return mPriority; }

    void OnAddedToHeirarchy(UIScreenManager* screenManager, Engine::Transform* viewParent, int viewPriority);
    void OnRemovedFromHeirarchy();

    void BeforeTransitionIn();
    void TransitionInComplete();
    void BeforeTransitionOut();
    void TransitionOutComplete();
    void Update();
    /// Used by the screen manager when it goes: no hook runs but the out-complete one.
    void ForceHidden() { mState = ViewState::Hidden; }

    static void Describe(Engine::FieldTable<UIOverlayController>& fields) { (void)fields; }

protected:
    virtual void OnBeforeTransitionIn() {}
    virtual void OnTransitionInComplete() {}
    virtual void OnBeforeTransitionOut() {}
    virtual void OnTransitionOutComplete() {}
    virtual void OnUpdate() {}

private:
    friend class UIScreenManager;
    ViewState mState = ViewState::Hidden;
    UIScreenManager* mScreenManager = nullptr;
    UIView* mView = nullptr;
    int mPriority = 0;
};

std::string_view OverlayStateName(UIOverlayController::ViewState state);

template <class T>
class UIOverlayControllerOf : public UIOverlayController {
public:
    using UIOverlayController::UIOverlayController;
    Engine::Handle<UIViewTemplate> _viewObject;
    UIViewLoadOption _loadOption = UIViewLoadOption::Global;

    UIViewTemplate* ViewObject() const override { return _viewObject.TryGet(); }
    UIViewLoadOption LoadOption() const override { return _loadOption; }
    T* TypedView() const { return dynamic_cast<T*>(View()); }

    static void Describe(Engine::FieldTable<UIOverlayControllerOf>& fields) {
        fields.template Base<UIOverlayController>();
        fields.Add("_viewObject", &UIOverlayControllerOf::_viewObject);
        fields.Add("_loadOption", &UIOverlayControllerOf::_loadOption);
    }
};

/// Hides itself once it has been shown for longer than its duration.
template <class T>
class TimedOverlayBaseController : public UIOverlayControllerOf<T> {
public:
    using UIOverlayControllerOf<T>::UIOverlayControllerOf;
    float _showDuration = 2; ///< Seconds of scaled time.

    static void Describe(Engine::FieldTable<TimedOverlayBaseController>& fields) {
        fields.template Base<UIOverlayControllerOf<T>>();
        fields.Add("_showDuration", &TimedOverlayBaseController::_showDuration);
    }

protected:
    void OnBeforeTransitionIn() override { mDurationShown = 0; }
    void OnUpdate() override;

private:
    float mDurationShown = 0; ///< Seconds.
};

/// Stays until hidden.
template <class T>
class PersistentOverlayBaseController : public UIOverlayControllerOf<T> {
public:
    using UIOverlayControllerOf<T>::UIOverlayControllerOf;
    static void Describe(Engine::FieldTable<PersistentOverlayBaseController>& fields) {
        fields.template Base<UIOverlayControllerOf<T>>();
    }
};

class TimedOverlayController final : public TimedOverlayBaseController<UIView> {
public:
    using TimedOverlayBaseController<UIView>::TimedOverlayBaseController;
    static void Describe(Engine::FieldTable<TimedOverlayController>& fields) {
        fields.Base<TimedOverlayBaseController<UIView>>();
    }
};
class PersistentOverlayController final : public PersistentOverlayBaseController<UIView> {
public:
    using PersistentOverlayBaseController<UIView>::PersistentOverlayBaseController;
    static void Describe(Engine::FieldTable<PersistentOverlayController>& fields) {
        fields.Base<PersistentOverlayBaseController<UIView>>();
    }
};

/// Asks the screen manager to hide an overlay with its default transition.
void RequestHideOverlay(UIScreenManager& screenManager, UIOverlayController& overlay);
float OverlayFrameSeconds();

template <class T>
void TimedOverlayBaseController<T>::OnUpdate() {
    mDurationShown += OverlayFrameSeconds();
    if (mDurationShown > _showDuration && this->ScreenManager())
        RequestHideOverlay(*this->ScreenManager(), *this);
}

} // namespace Vantle
