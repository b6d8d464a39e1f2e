/// The tutorial's last screen: a press brings up the closing dialogue, and its end marks the
/// tutorial done for good and leaves for the menu.
#pragma once

#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIViewController.h"
#include "screens/tutorial/SubtitlesController.h"

namespace Tandor {

class FTUEOutroController : public Vantle::UIViewControllerOf<Vantle::UIView>, public Vantle::IContentNeeds {
public:
    using Vantle::UIViewControllerOf<Vantle::UIView>::UIViewControllerOf;

    SubtitlesTransition _changeNameDialogueTransition;
    Vantle::UITransitionProperties _mainMenuTransition;

    void OnContinue();

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<FTUEOutroController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnUpdate() override;
    void OnFocusRegained(const std::string& focusTag) override;
};

} // namespace Tandor
