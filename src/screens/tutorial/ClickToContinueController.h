/// A screen that waits for any key or touch, once it can be used and its clip has ended, and
/// then runs its transition. The tutorial's introduction builds on it.
#pragma once
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIAnimatedView.h"
#include "framework/ui/UIViewController.h"

namespace Tandor {

class ClickToContinueController : public Vantle::UIViewControllerOf<Vantle::UIAnimatedView>,
                                  public Vantle::IContentNeeds {
public:
    using Vantle::UIViewControllerOf<Vantle::UIAnimatedView>::UIViewControllerOf;

    Vantle::UITransitionProperties _transition;

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<ClickToContinueController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnUpdate() override;
};

} // namespace Tandor
