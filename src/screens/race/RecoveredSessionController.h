/// The end of a race session that the game was closed in the middle of: the post-race screen held
/// at its tally, which the continue button starts by ending the session on the server. There is
/// no racing again and no retiring from here; the exit goes back to the menu.
#pragma once

#include "screens/race/ExitRaceController.h"

namespace Tandor {

class RecoveredSessionController : public ExitRaceController {
public:
    using ExitRaceController::ExitRaceController;

    Vantle::UITransitionProperties _quitTransition;

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<RecoveredSessionController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnExit() override;
};

} // namespace Tandor
