/// A screen that waits for any press, once its animation is over, and then moves on.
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
    /// The view's animation has ended.
    bool ViewSettled() const;
};

/// The tutorial's first words over the track's opening shot: after a short pause it shows
/// "continue" and waits for a press.
class FTUEIntroductionController : public ClickToContinueController {
public:
    static constexpr const char* ContinueAnimation = "Continue";

    using ClickToContinueController::ClickToContinueController;

    float _continueDelay = 2; ///< Seconds after the view's animation.
    float mRemainingDelay = 0;

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<FTUEIntroductionController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnUpdate() override;
};

} // namespace Tandor
