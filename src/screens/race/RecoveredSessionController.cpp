#include "screens/race/RecoveredSessionController.h"

#include "framework/ui/UIScreenGraph.h"

namespace Tandor {

void RecoveredSessionController::OnBeforeTransitionIn() {
    ExitRaceController::OnBeforeTransitionIn();
    if (PostRaceView* view = TypedView()) view->HoldTally();
}

void RecoveredSessionController::OnExit() {
    if (HasFocus() && !HasPendingTransition()) Transition(_quitTransition);
}

void RecoveredSessionController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    ExitRaceController::DeclareContentNeeds(needs);
    Vantle::DeclareTransition(_quitTransition, needs);
}

void RecoveredSessionController::Describe(Engine::FieldTable<RecoveredSessionController>& fields) {
    fields.Base<ExitRaceController>();
    fields.Add("_quitTransition", &RecoveredSessionController::_quitTransition);
}

} // namespace Tandor
