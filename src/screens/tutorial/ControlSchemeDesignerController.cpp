/*
 * Links the layout editor to the menu state: the stored layout goes to the view on the way in, and
 * Apply writes back what the view reads from its zones. An index of -1 means the custom layout in
 * both directions. The buttons are heard from the end of the transition in until the transition
 * out begins, and both of them leave by going back.
 */
#include "screens/tutorial/ControlSchemeDesignerController.h"

#include "gamedata/menu/MenuState.h"
#include "screens/menu/ScreenNeeds.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/menu/selection/MenuData.h"
#include "screens/widgets/PlayablesButton.h"

namespace Tandor {

ControlSchemeDesignerController::ControlSchemeDesignerController(std::string name)
    : Vantle::UIViewControllerOf<ControlSchemeDesignerView>(std::move(name)) {
    // The back key is Cancel.
    _backHandler = BackHandlerType::Transition;
}

void ControlSchemeDesignerController::OnBeforeTransitionIn() {
    ControlSchemeDesignerView* view = TypedView();
    if (!view) return;
    MenuState* menu = MenuData::Find(Application()).Menu;
    // The option names are shown as they are: localise first so that nothing writes over them.
    MenuStrings::LocaliseView(view);
    // Without a menu state the view opens on the custom option with no stored layout.
    view->Setup(menu ? menu->CustomControlScheme : std::nullopt, menu ? menu->ActiveControlSchemeIndex : -1);
}

void ControlSchemeDesignerController::OnTransitionInComplete() {
    if (ShowTutorial && _dialogueTransition.ToController) Transition(_dialogueTransition);
    if (ControlSchemeDesignerView* view = TypedView()) {
        mButtons.Listen(view->ApplyButton, [this] { OnApply(); });
        mButtons.Listen(view->CancelButton, [this] { OnCancel(); });
    }
}

void ControlSchemeDesignerController::OnApply() {
    ControlSchemeDesignerView* view = TypedView();
    // Overlapping zones are refused here as well as shown on the button, so such a layout does not
    // reach the menu state.
    if (!view || view->HasError) return;
    MenuData data = MenuData::Find(Application());
    UserTouchInputControlScheme scheme = view->GenerateControlScheme();
    if (data.Menu) {
        // The two layouts are stored apart. Applying preset 1 sets the index to 1 and replaces
        // DefaultControlScheme, while the player's own layout stays in CustomControlScheme for the
        // next visit.
        if (view->EditingCustom()) {
            data.Menu->ActiveControlSchemeIndex = -1;
            data.Menu->CustomControlScheme = scheme;
        } else {
            data.Menu->ActiveControlSchemeIndex = view->PresetIndex();
            data.Menu->DefaultControlScheme = scheme;
        }
        data.SaveMenuState();
    }
    TransitionBack();
}

void ControlSchemeDesignerController::OnCancel() {
    TransitionBack();
}

void ControlSchemeDesignerController::OnBeforeTransitionOut() {
    // Done as leaving begins, so a second press during the animation cannot store or go back
    // again.
    mButtons.Clear();
}

void ControlSchemeDesignerController::OnTransitionOutComplete() {
    ShowTutorial = false;
}

void ControlSchemeDesignerController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    DeclareScreen(*this, needs, {&_dialogueTransition, &_backTransition});
}

void ControlSchemeDesignerController::Describe(Engine::FieldTable<ControlSchemeDesignerController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<ControlSchemeDesignerView>>();
    fields.Add("_dialogueTransition", &ControlSchemeDesignerController::_dialogueTransition);
}

} // namespace Tandor
