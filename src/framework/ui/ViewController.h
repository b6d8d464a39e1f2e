/// A controller with no behaviour of its own: a screen, dialog or panel that content alone
/// describes (its view, load option, back handling and child screens).
#pragma once
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIViewController.h"

#include <vector>

namespace Vantle {

class ViewController : public UIViewControllerOf<UIView>, public IContentNeeds {
public:
    using UIViewControllerOf<UIView>::UIViewControllerOf;

    /// Added, each in a stack of its own, every time the controller enters the tree.
    std::vector<Engine::Handle<UIViewController>> _subControllers;

    /// A screen of its own name, reaching its fixed children and whatever its back key brings in.
    void DeclareContentNeeds(ContentNeeds& needs) const override {
        needs.Screen(Name);
        for (const auto& child : _subControllers)
            if (child) needs.Transition(child.Get().Name);
        if (_backTransition.ToController) needs.Transition(_backTransition.ToController.Get().Name);
    }

    static void Describe(Engine::FieldTable<ViewController>& fields) {
        fields.Base<UIViewControllerOf<UIView>>();
        fields.Add("_subControllers", &ViewController::_subControllers);
    }

protected:
    void AddSubControllers(IUISubControllerHeirarchyModifier& heirarchy) override {
        for (const auto& child : _subControllers)
            if (child) heirarchy.AddChildAndLoadViews(child.TryGet(), nullptr);
    }
};

} // namespace Vantle
