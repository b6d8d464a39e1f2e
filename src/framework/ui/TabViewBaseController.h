/// A controller that shows one of several tab controllers under its view and switches between
/// them with a replace transition when a tab is pressed.
#pragma once
#include "framework/ui/UITabView.h"
#include "framework/ui/UIViewController.h"

#include <vector>

namespace Vantle {

template <class T>
class TabViewBaseController : public UIViewControllerOf<T> {
public:
    using UIViewControllerOf<T>::UIViewControllerOf;

    /// The tab shown when the controller enters the tree; an index past the end shows the first.
    int InitialTabIndex = 0;
    Engine::Handle<UITransitionController> _tabTransitionController;
    std::vector<Engine::Handle<UIViewController>> _tabControllers;

    /// The tab whose controller is under this one (also while it is coming in); between visits the
    /// last one shown.
    int CurrentTabIndex() const {
        int shown = ShownTabIndex();
        return shown >= 0 ? shown : mCurrentTabIndex;
    }
    int TabCount() const { return static_cast<int>(_tabControllers.size()); }

    /// A press is ignored while the switch before it is under way. The index is read from the
    /// tab actually shown, so a switch that is refused or dropped leaves it and the highlight alone.
    void TransitionTab(int tabIndex) {
        const int current = CurrentTabIndex();
        if (tabIndex == current || tabIndex < 0 || tabIndex >= TabCount() || current < 0) return;
        if (!this->HasFocus() || this->HasPendingTransition() || SwitchUnderWay()) return;
        UIViewController* from = _tabControllers[static_cast<size_t>(current)].TryGet();
        UIViewController* next = _tabControllers[static_cast<size_t>(tabIndex)].TryGet();
        if (!from || !next) return;
        this->Transition(UITransitionProperties::ReplaceChild(_tabTransitionController.TryGet(), from, next));
    }

    static void Describe(Engine::FieldTable<TabViewBaseController>& fields) {
        fields.template Base<UIViewControllerOf<T>>();
        fields.Add("InitialTabIndex", &TabViewBaseController::InitialTabIndex);
        fields.Add("_tabTransitionController", &TabViewBaseController::_tabTransitionController);
        fields.Add("_tabControllers", &TabViewBaseController::_tabControllers);
    }

protected:
    virtual void OnTabChanged() {}

    void AddSubControllers(UIViewController::IUISubControllerHeirarchyModifier& heirarchy) override {
        if (_tabControllers.empty()) return;
        int index = InitialTabIndex >= 0 && InitialTabIndex < TabCount() ? InitialTabIndex : 0;
        if (UIViewController* tab = _tabControllers[static_cast<size_t>(index)].TryGet())
            heirarchy.AddChildAndLoadViews(tab, nullptr);
        mCurrentTabIndex = index;
        if (T* view = this->TypedView()) view->SetTabSelected(index);
    }
    void OnTransitionInComplete() override {
        if (T* view = this->TypedView()) view->TabButtonHandler = [this](int index) { TransitionTab(index); };
    }
    void OnBeforeTransitionOut() override {
        if (T* view = this->TypedView()) view->TabButtonHandler = nullptr;
    }
    void OnUpdate() override { SyncSelection(); }

    /// Follows the tab on screen with the highlight.
    void SyncSelection() {
        int shown = ShownTabIndex();
        if (shown < 0 || shown == mCurrentTabIndex) return;
        mCurrentTabIndex = shown;
        if (T* view = this->TypedView()) view->SetTabSelected(shown);
        OnTabChanged();
    }

private:
    int ShownTabIndex() const {
        for (const auto& stack : this->Children())
            for (int i = 0; i < TabCount(); ++i)
                if (!stack->empty() && stack->front() == _tabControllers[static_cast<size_t>(i)].TryGet())
                    return i;
        return -1;
    }
    bool SwitchUnderWay() const {
        for (const auto& stack : this->Children())
            for (UIViewController* child : *stack)
                if (child->State() != UIViewController::ViewState::HasFocus) return true;
        return false;
    }
    int mCurrentTabIndex = 0;
};

class TabViewController final : public TabViewBaseController<UITabView> {
public:
    using TabViewBaseController<UITabView>::TabViewBaseController;
    static void Describe(Engine::FieldTable<TabViewController>& fields) {
        fields.Base<TabViewBaseController<UITabView>>();
    }
};

} // namespace Vantle
