/*
 * Holds the race still while the pause menu is up and leads from there to the race, the options or
 * the end of the session. Entering the screen pauses the race and fills the view, and the buttons
 * listen only while the screen is in and has focus. Button presses and the back action go through
 * Go, which decides whether a transition may start. Retiring takes two steps: the quit button
 * opens a dialog, and OnFocusRegained acts on its answer.
 */
#include "screens/race/RacePauseController.h"

#include "framework/ui/UIScreenGraph.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"
#include "race/hub/RaceComponents.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/race/RaceScreenData.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/PlayablesButton.h"

namespace Tandor {

void RacePauseView::Setup(const RaceEntryTicket* entry, const std::string& trackName, bool allowQuit) {
    if (_trackNameText) _trackNameText->SetLocalisedText(trackName);
    if (QuitButton) {
        QuitButton->SetInteractable(allowQuit);
        // Only a PlayablesButton has the locked look to switch to; a plain button just stops being
        // interactable.
        if (auto* button = dynamic_cast<PlayablesButton*>(QuitButton.TryGet()))
            button->SetActiveState(allowQuit ? DefaultButtonState : LockedButtonState);
    }
    if (_raceEntryWidget) _raceEntryWidget->Setup(entry);
}

void RacePauseView::Describe(Engine::FieldTable<RacePauseView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("ResumeButton", &RacePauseView::ResumeButton);
    fields.Add("OptionsButton", &RacePauseView::OptionsButton);
    fields.Add("QuitButton", &RacePauseView::QuitButton);
    fields.Add("_raceEntryWidget", &RacePauseView::_raceEntryWidget);
    fields.Add("_trackNameText", &RacePauseView::_trackNameText);
}

void RacePauseController::OnBeforeTransitionIn() {
    RaceScreenData data = RaceScreenData::From(Application());
    mRaceComponents = data.Race;
    RaceComponents* race = mRaceComponents.TryGet();
    // The race is paused before the view is looked up, so it stands still even if there is no view
    // to fill.
    if (race) race->PauseRace();
    RacePauseView* view = TypedView();
    if (!view) return;
    // The ticket lives in this local for the length of the Setup call. That is enough, because the
    // entry widget takes the times out of it and doesn't keep the pointer.
    std::optional<RaceEntryTicket> ticket;
    if (data.Player && data.Player->ActiveRaceEntry) {
        const PlayerData::RaceEntry& entry = *data.Player->ActiveRaceEntry;
        ticket = RaceEntryTicket{entry.IsOpen(), entry.CloseTime, entry.TicketDuration};
    }
    const RaceConfig* config = race ? race->RaceConfig() : nullptr;
    const TitleData::Track* track = data.Title && config ? data.Title->FindTrack(config->TrackId) : nullptr;
    // Without a race config the track name is empty and quitting stays locked, as it does for a
    // race that isn't a campaign race.
    view->Setup(ticket ? &*ticket : nullptr, track ? track->FullName : std::string(),
                config && config->IsCampaignRace());
    MenuStrings::LocaliseView(view);
}

void RacePauseController::Listen() {
    RacePauseView* view = TypedView();
    if (!view) return;
    mListeners.Listen(view->ResumeButton, [this] { Go(_raceTransition); });
    mListeners.Listen(view->OptionsButton, [this] { Go(_optionsTransition); });
    mListeners.Listen(view->QuitButton, [this] { Go(_quitRaceDialogTransition); });
}

void RacePauseController::OnTransitionInComplete() {
    Listen();
}

void RacePauseController::OnBeforeFocusLost() {
    // OnFocusRegained listens again when the player comes back without confirming, so the
    // listeners must be gone by then or a press would be handled twice.
    mListeners.Clear();
}

void RacePauseController::OnBeforeTransitionOut() {
    mListeners.Clear();
}

void RacePauseController::Go(const Vantle::UITransitionProperties& transition) {
    // A press that arrives while a transition is pending or after focus has gone is dropped, so
    // two quick presses can't start two transitions.
    if (!HasFocus() || HasPendingTransition() || !transition.ToController) return;
    Transition(transition);
}

void RacePauseController::OnFocusRegained(const std::string& focusTag) {
    // A return from the options, or from the dialog without a yes, just makes the buttons live
    // again.
    if (!Confirmed(_quitRaceDialogTransition, focusTag)) {
        Listen();
        return;
    }
    RaceScreenData data = RaceScreenData::From(Application());
    if (data.Menu && data.Menu->ActiveRaceSession) {
        data.Menu->ActiveRaceSession->LastFinishTime = -1;
        data.Menu->Serialize();
    }
    if (RaceComponents* race = mRaceComponents.TryGet()) race->FinishRace();
    // The flag has to be on the post-race screen before the transition starts, since that screen
    // ends the session by itself when it is set.
    if (PostRaceController* postRace = _endRaceTransition.TypedToController.TryGet())
        postRace->AutoRetire = true;
    Go(_endRaceTransition);
}

void RacePauseController::HandleTransitionBack() {
    Go(_raceTransition);
}

void RacePauseController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Screen(Name);
    Vantle::DeclareTransition(_endRaceTransition, needs);
    Vantle::DeclareTransition(_raceTransition, needs);
    Vantle::DeclareTransition(_optionsTransition, needs);
    Vantle::DeclareTransition(_quitRaceDialogTransition, needs);
}

void RacePauseController::Describe(Engine::FieldTable<RacePauseController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<RacePauseView>>();
    fields.Add("_endRaceTransition", &RacePauseController::_endRaceTransition);
    fields.Add("_raceTransition", &RacePauseController::_raceTransition);
    fields.Add("_optionsTransition", &RacePauseController::_optionsTransition);
    fields.Add("_quitRaceDialogTransition", &RacePauseController::_quitRaceDialogTransition);
}

} // namespace Tandor
