/// The log-out screen: tears the player's services down, signs out and goes back to the first
/// screens, so that the next launch asks for a sign-in method again.
#pragma once
#include "framework/ui/UITransitionProperties.h"
#include "framework/ui/UIViewController.h"
#include "screens/menu/ScreenNeeds.h"

namespace Tandor {

class LogOutController : public Vantle::UIViewControllerOf<Vantle::UIView>, public Vantle::IContentNeeds {
public:
    using Vantle::UIViewControllerOf<Vantle::UIView>::UIViewControllerOf;

    Vantle::UITransitionProperties _postLogOutTransition;

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override {
        DeclareScreen(*this, needs, {&_postLogOutTransition});
    }
    static void Describe(Engine::FieldTable<LogOutController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
};

} // namespace Tandor
