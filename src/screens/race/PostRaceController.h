/// The post-race screen: this run on the time line, race again while the ticket lasts, or retire;
/// once the session ends, the tally and cash-out, then on to the pre-race screen or, after a
/// level-up that opened a tier, the main menu.
#pragma once

#include "screens/menu/dialogs/DialogTransitions.h"
#include "screens/race/ExitRaceController.h"

namespace Tandor {

class PostRaceController : public ExitRaceController {
public:
    using ExitRaceController::ExitRaceController;

    Vantle::UITransitionProperties _raceTransition;
    Vantle::UITransitionProperties _preRaceTransition;
    Vantle::UITransitionProperties _mainMenuTransition;
    Vantle::UITransitionToProperties<ConfirmDialogController> _quitRaceDialogTransition;
    std::string RaceSessionEndedStringId = "RACE_SESSION_ENDED";
    /// Set by the pause screen: the session ends as soon as this screen is in.
    bool AutoRetire = false;

    void StartRace();
    void OnQuitPressed();

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<PostRaceController>& fields);

protected:
    void OnExit() override;
    void OnTransitionInComplete() override;
    void OnFocusRegained(const std::string& focusTag) override;
    void HandleTransitionBack() override;

private:
    void Go(const Vantle::UITransitionProperties& transition);
};

/// The transition to the post-race screen, which the pause screen uses to set `AutoRetire`.
using PostRaceControllerTransition = Vantle::UITransitionToProperties<PostRaceController>;

} // namespace Tandor
