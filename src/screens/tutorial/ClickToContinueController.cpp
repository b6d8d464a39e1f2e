#include "screens/tutorial/ClickToContinueController.h"

#include "framework/ui/PlayablesController.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/tutorial/TutorialInput.h"

namespace Tandor {

void ClickToContinueController::OnBeforeTransitionIn() {
    MenuStrings::LocaliseView(View());
}

void ClickToContinueController::OnUpdate() {
    Vantle::UIAnimatedView* view = TypedView();
    if (!view || !view->Interactable() || !AnyPressThisFrame()) return;
    if (Vantle::PlayablesController* clips = view->Playables(); clips && !clips->IsFinished()) return;
    Transition(_transition);
}

void ClickToContinueController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Screen(Name);
    if (_transition.ToController) needs.Transition(_transition.ToController.Get().Name);
}

void ClickToContinueController::Describe(Engine::FieldTable<ClickToContinueController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<Vantle::UIAnimatedView>>();
    fields.Add("_transition", &ClickToContinueController::_transition);
}

} // namespace Tandor
