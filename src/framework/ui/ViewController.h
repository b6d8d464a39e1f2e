/// A controller with no behaviour of its own: a screen, dialog or panel that content alone
/// describes (its view, load option, back handling and child screens).
#pragma once
#include "framework/Logger.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIViewController.h"

#include <vector>

namespace Vantle {

class ViewController : public UIViewControllerOf<UIView>, public IContentNeeds {
public:
    using UIViewControllerOf<UIView>::UIViewControllerOf;

    /// A request written in content and queued by name from code.
    struct NamedRequest {
        std::string Name;
        UITransitionProperties Request;
        static void Describe(Engine::FieldTable<NamedRequest>& fields) {
            fields.Add("Name", &NamedRequest::Name);
            fields.Add("Request", &NamedRequest::Request);
        }
    };

    /// Added, each in a stack of its own, every time the controller enters the tree.
    std::vector<Engine::Handle<UIViewController>> _subControllers;
    std::vector<NamedRequest> _requests;

    /// Queues the request of that name; false (logged) when there is none.
    bool Request(const std::string& name) {
        for (const NamedRequest& request : _requests)
            if (request.Name == name) {
                Transition(request.Request);
                return true;
            }
        Logger::LogError("Controller {0} has no request named {1}.", Name, name);
        return false;
    }

    /// A screen of its own name, reaching its fixed children and whatever its back key brings in.
    void DeclareContentNeeds(ContentNeeds& needs) const override {
        needs.Screen(Name);
        for (const auto& child : _subControllers)
            if (child) needs.Transition(child.Get().Name);
        if (_backTransition.ToController) needs.Transition(_backTransition.ToController.Get().Name);
        for (const NamedRequest& request : _requests)
            if (request.Request.ToController) needs.Transition(request.Request.ToController.Get().Name);
    }

    static void Describe(Engine::FieldTable<ViewController>& fields) {
        fields.Base<UIViewControllerOf<UIView>>();
        fields.Add("_subControllers", &ViewController::_subControllers);
        fields.Add("_requests", &ViewController::_requests);
    }

protected:
    void AddSubControllers(IUISubControllerHeirarchyModifier& heirarchy) override {
        for (const auto& child : _subControllers)
            if (child) heirarchy.AddChildAndLoadViews(child.TryGet(), nullptr);
    }
};

} // namespace Vantle
