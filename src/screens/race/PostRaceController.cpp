/*
 * Steers the post-race screen: it connects the race and retire buttons once the screen is in, has
 * a dialog confirm before the session ends, and chooses the screen that follows. Its own
 * transitions pass through one gate, Go, so a request made without focus or during another
 * transition is dropped. The dialog's answer arrives as a focus tag, and AutoRetire ends the
 * session without asking.
 */
#include "screens/race/PostRaceController.h"

#include "engine/ui/widgets/Button.h"
#include "framework/ui/UIScreenGraph.h"
#include "framework/ui/UIScreenManager.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/player/PlayerData.h"
#include "race/hub/RaceComponents.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/dialogs/GenericErrorOverlayController.h"
#include "screens/race/RaceScreenData.h"

namespace Tandor {

// Two quick presses start one transition, since the second finds the first still pending.
void PostRaceController::Go(const Vantle::UITransitionProperties& transition) {
    if (!HasFocus() || HasPendingTransition() || !transition.ToController) return;
    Transition(transition);
}

void PostRaceController::OnTransitionInComplete() {
    ExitRaceController::OnTransitionInComplete();
    if (PostRaceView* view = TypedView()) {
        mButtons.Listen(view->RaceButton, [this] { StartRace(); });
        mButtons.Listen(view->RetireButton, [this] { OnQuitPressed(); });
    }
    bool retire = AutoRetire;
    if (retire) {
        // Cleared before the session ends, so that coming back to this screen does not retire a
        // second time.
        AutoRetire = false;
        EndRaceSession();
    }
}

void PostRaceController::HandleTransitionBack() {
    // While the session is open and the ticket active, going back means retiring and takes the
    // same dialog as the button; otherwise the base class handles it.
    if (!mSessionEnded && mTicketActive)
        OnQuitPressed();
    else
        ExitRaceController::HandleTransitionBack();
}

void PostRaceController::OnQuitPressed() {
    Go(_quitRaceDialogTransition);
}

void PostRaceController::OnFocusRegained(const std::string& focusTag) {
    ExitRaceController::OnFocusRegained(focusTag);
    if (Confirmed(_quitRaceDialogTransition, focusTag)) EndRaceSession();
}

void PostRaceController::StartRace() {
    if (PostRaceView* view = TypedView()) view->SkipProgression();
    // Read afresh at the press, because the ticket may have run out while the screen was open.
    RaceScreenData data = RaceScreenData::From(Application());
    // Also refused once this screen has closed the local session: the next race would have
    // nowhere to keep its time.
    bool open = data.Player && data.Player->ActiveRaceEntry &&
                data.Player->ActiveRaceEntry->TicketTimeRemaining().Ticks > 0 && data.Menu &&
                data.Menu->ActiveRaceSession;
    if (open) {
        Go(_raceTransition);
        return;
    }
    // Reached when the ticket or session is gone: the player gets a message instead of a race.
    if (GenericErrorOverlayController* overlay = _genericErrorOverlayController.TryGet();
        overlay && ScreenManager()) {
        overlay->ErrorStringId = RaceSessionEndedStringId;
        Menu::ShowOverlay(ScreenManager(), overlay);
    }
}

void PostRaceController::OnExit() {
    RaceScreenData data = RaceScreenData::From(Application());
    // Cleared on both ways out, so the chosen ghost does not carry over into the next race.
    if (data.Race && data.Race->RaceConfig()) data.Race->RaceConfig()->CustomGhostId.clear();
    if (data.Menu && data.Menu->ChallengesMenuState.PendingTierUnlock) {
        data.Menu->ChallengesMenuState.SelectedTier.clear();
        // Resetting the flag makes the detour to the main menu happen once per unlock; later exits
        // go to the pre-race screen.
        data.Menu->ChallengesMenuState.PendingTierUnlock = false;
        Go(_mainMenuTransition);
        return;
    }
    Go(_preRaceTransition);
}

void PostRaceController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    ExitRaceController::DeclareContentNeeds(needs);
    needs.String(RaceSessionEndedStringId);
    Vantle::DeclareTransition(_raceTransition, needs);
    Vantle::DeclareTransition(_preRaceTransition, needs);
    Vantle::DeclareTransition(_mainMenuTransition, needs);
    Vantle::DeclareTransition(_quitRaceDialogTransition, needs);
}

void PostRaceController::Describe(Engine::FieldTable<PostRaceController>& fields) {
    fields.Base<ExitRaceController>();
    fields.Add("_raceTransition", &PostRaceController::_raceTransition);
    fields.Add("_preRaceTransition", &PostRaceController::_preRaceTransition);
    fields.Add("_mainMenuTransition", &PostRaceController::_mainMenuTransition);
    fields.Add("_quitRaceDialogTransition", &PostRaceController::_quitRaceDialogTransition);
}

} // namespace Tandor
