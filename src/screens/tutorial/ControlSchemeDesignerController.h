/// The screen where the player places the touch driving zones. Apply stores the layout in the
/// menu state, from which every race screen takes it; Cancel leaves without storing anything.
/// Opened once from the tutorial with a short dialogue first.
#pragma once

#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIViewController.h"
#include "screens/race/ButtonListeners.h"
#include "screens/tutorial/ControlSchemeDesignerView.h"
#include "screens/tutorial/SubtitlesController.h"

namespace Tandor {

class ControlSchemeDesignerController : public Vantle::UIViewControllerOf<ControlSchemeDesignerView>,
                                        public Vantle::IContentNeeds {
public:
    explicit ControlSchemeDesignerController(std::string name = {});

    SubtitlesTransition _dialogueTransition;
    bool ShowTutorial = false; ///< Set by the opener for one showing.

    void OnApply();
    void OnCancel();

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<ControlSchemeDesignerController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override;
    void OnTransitionOutComplete() override;

private:
    ButtonListeners mButtons;
};

class ControlSchemeDesignerTransition
    : public Vantle::UITransitionToProperties<ControlSchemeDesignerController> {
public:
    static void Describe(Engine::FieldTable<ControlSchemeDesignerTransition>& fields) {
        fields.Base<Vantle::UITransitionToProperties<ControlSchemeDesignerController>>();
    }
};

} // namespace Tandor
