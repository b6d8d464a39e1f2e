/// The base of every screen, dialog and panel controller: a node of the controller tree with one
/// view per visit, a seven-state focus life cycle driven by transitions, at most one queued
/// transition request, back-key handling and typed UI events that climb towards the root.
///
/// A controller is a data asset and the configured asset is the run-time object, so it enters and
/// leaves the tree as often as it is shown: what lasts across visits lives in its fields, what
/// belongs to one visit is cleared when it leaves.
#pragma once
#include "engine/scene/Asset.h"
#include "framework/ui/UITransitionProperties.h"
#include "framework/ui/UIView.h"
#include "framework/ui/UIViewLoadOption.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

namespace Vantle {

class IApplication;
class UIScreenManager;
class UIView;
class UIViewTemplate;
class UIViewController;

/// A stack of controllers of which the last pushed is on top, on screen, with focus.
using UIControllerStack = std::vector<UIViewController*>;

class UIEventHandlerContextBase {
public:
    virtual ~UIEventHandlerContextBase() = default;
    virtual void Call(std::type_index type, const void* uiEvent) = 0;
};

template <class T>
class UIEventHandlerContext final : public UIEventHandlerContextBase {
public:
    using EventHandlerDelegate = std::function<void(const T&)>;
    explicit UIEventHandlerContext(EventHandlerDelegate handler) : mEventHandler(std::move(handler)) {}
    void Call(std::type_index type, const void* uiEvent) override {
        if (type == typeid(T) && mEventHandler) mEventHandler(*static_cast<const T*>(uiEvent));
    }

private:
    EventHandlerDelegate mEventHandler;
};

/// What a transition may change of one controller's child stacks.
class IUIViewControllerHeirarchyModifier {
public:
    virtual ~IUIViewControllerHeirarchyModifier() = default;
    /// A modifier of Self's parent, or null for a root.
    virtual std::unique_ptr<IUIViewControllerHeirarchyModifier> Parent() const = 0;
    virtual UIViewController* Self() const = 0;
    virtual UIControllerStack* ChildOwner(UIViewController* child) const = 0;
    virtual void AddChildAndLoadViews(UIViewController* child, Engine::Transform* viewParent) = 0;
    virtual void PushToChildAndLoadViews(UIViewController* child, UIViewController* controller,
                                         Engine::Transform* viewParent) = 0;
    virtual void RemoveChild(UIControllerStack* stack) = 0;
    virtual void PopFromChild(UIViewController* child) = 0;
};

class UIViewController : public Engine::Asset {
public:
    enum class ViewState {
        Orphaned = 0,
        TransitioningIn = 1,
        HasFocus = 2,
        TransitioningLosingFocus = 3,
        LostFocus = 4,
        TransitioningRegainingFocus = 5,
        TransitioningOut = 6
    };
    enum class BackHandlerType { None = 0, Transition = 1, Code = 2 };

    /// Given to `AddSubControllers`: adds the controller's fixed children, under its view by default.
    class IUISubControllerHeirarchyModifier {
    public:
        virtual ~IUISubControllerHeirarchyModifier() = default;
        virtual UIViewController* Self() const = 0;
        virtual void AddChildAndLoadViews(UIViewController* child,
                                          Engine::Transform* viewParent = nullptr) = 0;
        virtual void PushToChildAndLoadViews(UIViewController* child, UIViewController* controller,
                                             Engine::Transform* viewParent = nullptr) = 0;
    };
    class HeirarchyModifier;
    class SubControllerHeirarchyModifier;

    /// Hands requests picked up by a flush to the screen manager.
    class ITransitioner {
    public:
        virtual ~ITransitioner() = default;
        virtual void BeginTransition(std::unique_ptr<IUIViewControllerHeirarchyModifier> acting,
                                     UITransitionProperties request) = 0;
    };

    explicit UIViewController(std::string name = {});
    ~UIViewController() override;

    // Configured.
    BackHandlerType _backHandler = BackHandlerType::None;
    /// Queued when the back handler is `Transition`; a `Back` with the default template at first.
    UITransitionProperties _backTransition;

    /// The view template; null for controllers without a view of their own.
    virtual UIViewTemplate* ViewObject() const = 0;
    virtual UIViewLoadOption LoadOption() const = 0;

    BackHandlerType BackHandler() const { return _backHandler; }
    ViewState State() const { return mState; }
    bool IsTransitioning() const;
    bool HasFocus() const { return mState == ViewState::HasFocus; }
    bool HasOrGainingFocus() const;
    bool OrphanedOrLosingFocus() const;
    UIScreenManager* ScreenManager() const { return mScreenManager; }
    IApplication* Application() const;
    UIViewController* Parent() const { return mParent; }
    UIView* View() const { return mView; }
    const std::vector<std::unique_ptr<UIControllerStack>>& Children() const { return mChildren; }
    const std::string& FocusTag() const { return mFocusTag; }

    // Tree building.
    void SetupInstance(UIScreenManager* screenManager, UIView* view);
    void AddChildAndLoadViews(UIViewController* childController, Engine::Transform* viewParent);
    void PushToChildAndLoadViews(UIControllerStack* child, UIViewController* controller,
                                 Engine::Transform* viewParent);
    void OnAddedToHeirarchy(UIViewController* parent, Engine::Transform* viewParent);
    void PopFromChild(UIControllerStack* child);
    void RemoveChild(UIControllerStack* child);
    void OnRemovedFromHeirarchy();
    UIControllerStack* ChildOwner(const UIViewController* child) const;

    // Life-cycle drivers, called by transitions and the screen manager.
    void BeforeTransitionIn();
    void TransitionInComplete();
    void BeforeFocusLost();
    void FocusLost(bool wasStolen, const std::string& focusTag);
    void WontRegainFocus();
    void BeforeFocusRegained();
    void FocusRegained();
    void BeforeTransitionOut();
    void TransitionOutComplete();
    void Update();

    /// The way game code asks for a change of the tree; refused (and logged) unless the controller
    /// has or is gaining focus and has no request pending.
    void Transition(const UITransitionProperties& properties);
    void ProcessTransition(ITransitioner& transitioner);
    void ClearTransitions();
    static bool TransitionAffectsChild(const UITransitionProperties& transition,
                                       const UIViewController* child);
    bool HasPendingTransition() const { return mPendingTransition.has_value(); }

    /// True when the press was consumed, also when it was swallowed because this is busy.
    bool TransitionBack();

    template <class T>
    void AddEventHandler(typename UIEventHandlerContext<T>::EventHandlerDelegate handler) {
        if (!mRegisteredEventHandlers) mRegisteredEventHandlers.emplace();
        auto [at, added] = mRegisteredEventHandlers->try_emplace(
            typeid(T), std::make_unique<UIEventHandlerContext<T>>(std::move(handler)));
        (void)at;
        if (!added) throw std::invalid_argument("an event handler of this type is already registered");
    }
    template <class T>
    void RemoveEventHandler() {
        if (mRegisteredEventHandlers) mRegisteredEventHandlers->erase(typeid(T));
    }
    /// Goes to the parent first: the poster itself is never asked.
    template <class T>
    void PostEvent(const T& uiEvent) {
        if (mParent) mParent->HandleEvent(typeid(T), &uiEvent);
    }
    void HandleEvent(std::type_index type, const void* uiEvent);

    static void Describe(Engine::FieldTable<UIViewController>& fields);

protected:
    virtual void AddSubControllers(IUISubControllerHeirarchyModifier& heirarchy) { (void)heirarchy; }
    virtual void HandleTransitionBack() {}
    virtual void OnFirstTimeAddedToHeirarchy() {}
    virtual void OnBeforeTransitionIn() {}
    virtual void OnTransitionInComplete() {}
    virtual void OnBeforeFocusLost() {}
    virtual void OnFocusLost(bool wasStolen) { (void)wasStolen; }
    virtual void OnWontRegainFocus() {}
    virtual void OnBeforeFocusRegained() {}
    virtual void OnFocusRegained(const std::string& focusTag) { (void)focusTag; }
    virtual void OnBeforeTransitionOut() {}
    virtual void OnTransitionOutComplete() {}
    virtual void OnUpdate() {}
    /// A queued request was dropped before it ran (an ancestor's request took over, or focus went).
    virtual void OnTransitionCleared(const UITransitionProperties& request) { (void)request; }

private:
    template <class F>
    void ForAllChildren(F&& visit);
    template <class F>
    void ForTops(F&& visit);

    ViewState mState = ViewState::Orphaned;
    std::string mFocusTag;
    UIScreenManager* mScreenManager = nullptr;
    UIViewController* mParent = nullptr;
    UIView* mView = nullptr;
    std::vector<std::unique_ptr<UIControllerStack>> mChildren;
    std::optional<UITransitionProperties> mPendingTransition;
    std::optional<std::map<std::type_index, std::unique_ptr<UIEventHandlerContextBase>>>
        mRegisteredEventHandlers;
    bool mInitialized = false;
};

std::string_view ViewStateName(UIViewController::ViewState state);
void DescribeEnum(Engine::EnumTable<UIViewController::BackHandlerType>& values);

class UIViewController::HeirarchyModifier final : public IUIViewControllerHeirarchyModifier {
public:
    explicit HeirarchyModifier(UIViewController* self) : mSelf(self) {}
    std::unique_ptr<IUIViewControllerHeirarchyModifier> Parent() const override;
    UIViewController* Self() const override { return mSelf; }
    UIControllerStack* ChildOwner(UIViewController* child) const override { return mSelf->ChildOwner(child); }
    void AddChildAndLoadViews(UIViewController* child, Engine::Transform* viewParent) override;
    void PushToChildAndLoadViews(UIViewController* child, UIViewController* controller,
                                 Engine::Transform* viewParent) override;
    void RemoveChild(UIControllerStack* stack) override { mSelf->RemoveChild(stack); }
    void PopFromChild(UIViewController* child) override;

private:
    UIViewController* mSelf;
};

class UIViewController::SubControllerHeirarchyModifier final : public IUISubControllerHeirarchyModifier {
public:
    explicit SubControllerHeirarchyModifier(UIViewController* self) : mSelf(self) {}
    UIViewController* Self() const override { return mSelf; }
    void AddChildAndLoadViews(UIViewController* child, Engine::Transform* viewParent = nullptr) override;
    void PushToChildAndLoadViews(UIViewController* child, UIViewController* controller,
                                 Engine::Transform* viewParent = nullptr) override;

private:
    Engine::Transform* DefaultParent(Engine::Transform* viewParent) const;
    UIViewController* mSelf;
};

/// A controller whose view is of a known view class.
template <class T>
class UIViewControllerOf : public UIViewController {
public:
    using UIViewController::UIViewController;

    Engine::Handle<UIViewTemplate> _viewObject;
    UIViewLoadOption _loadOption = UIViewLoadOption::Scene;

    UIViewTemplate* ViewObject() const override { return _viewObject.TryGet(); }
    UIViewLoadOption LoadOption() const override { return _loadOption; }
    /// Null when there is no view or it is of another class.
    T* TypedView() const { return dynamic_cast<T*>(View()); }

    static void Describe(Engine::FieldTable<UIViewControllerOf>& fields) {
        fields.template Base<UIViewController>();
        fields.Add("_viewObject", &UIViewControllerOf::_viewObject);
        fields.Add("_loadOption", &UIViewControllerOf::_loadOption);
    }
};

} // namespace Vantle
