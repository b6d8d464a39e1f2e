/*
 * Adds the tutorial's goals, ghost and judgement to the shared race. Each restart or finish first
 * copies the run into the session through UpdateRaceSession, and FTUERules then works from that
 * session to choose a tip or settle the event. While the race runs, DoEvaluations watches for
 * drift failures and for the moment to advise a restart. That advice is a chain of steps: the race
 * pauses, the dialogue opens, its end brings the input prompt, and the answer to the prompt calls
 * HandleRestart. OnFocusRegained moves the chain on by matching the focus tags of the two
 * transitions.
 */
#include "screens/tutorial/FTUERaceTestController.h"

#include "framework/ui/UIScreenManager.h"
#include "gamedata/ghosts/GhostFileService.h"
#include "race/Player.h"
#include "race/RaceManager.h"
#include "race/hub/RaceComponents.h"
#include "race/rules/RaceBehaviour.h"
#include "race/touch/TouchButtonsInputBinding.h"
#include "screens/menu/ScreenNeeds.h"
#include "screens/race/RaceScreenData.h"
#include "screens/tutorial/FTUEGoalsOverlayController.h"

namespace Tandor {

// Public because the training screen calls it as well, before it starts the timed event's race.
void FTUERaceTestController::SetReplayGhost(Ghosts::GhostFileService* store, GhostRecorder& recorder,
                                            const RaceConfig& config) {
    int offset = config.StartGridOffset;
    // Set before the ghost is looked up, so the recorder has the right offset for this race even
    // if no ghost is found.
    recorder.PlaybackOffsetDuration = FTUERules::GhostPlaybackOffset(config.RaceStartDuration, offset);
    const std::vector<Ghosts::GhostHandle>* ghosts = store ? store->GetTrackGhosts(config.TrackId) : nullptr;
    // The start grid offset doubles as the index into the track's ghosts: offset 2 needs at least
    // three of them. Without a usable entry the recorder is given an empty ghost, so that one from
    // an earlier race isn't left in place.
    if (!ghosts || offset < 0 || int(ghosts->size()) <= offset || !(*ghosts)[size_t(offset)].Ghost) {
        recorder.SetReplayGhost(std::nullopt, 0);
        return;
    }
    const Ghosts::GhostHandle& chosen = (*ghosts)[size_t(offset)];
    // A copy, so the new name doesn't reach the ghost kept in the store.
    Ghost ghost = *chosen.Ghost;
    ghost.Name = GhostName;
    recorder.SetReplayGhost(std::move(ghost), chosen.Time);
}

void FTUERaceTestController::ShowGoalOverlay() {
    FTUEGoalsOverlayController* overlay = _FTUEOverlayController.TryGet();
    if (!overlay || !ScreenManager()) return;
    // The overlay may serve another event than last time, so its parameters are replaced before it
    // is reset or shown.
    overlay->EventParameters = _ftueParameters;
    // An overlay that already has the focus is started over in place; in other states the screen
    // manager has to bring it up.
    if (overlay->State() == Vantle::UIOverlayController::ViewState::HasFocus)
        overlay->Reset();
    else
        ScreenManager()->ShowOverlay(overlay);
}

void FTUERaceTestController::SetupRace() {
    RaceComponents* race = Race();
    if (!race) return;
    // A race that is over is skipped here because the base class goes on to restart it, and
    // OnRestartRace shows the goal then.
    if (race->RaceManager && !race->RaceManager->IsGameOver()) ShowGoalOverlay();
    if (RaceConfig* config = race->RaceConfig())
        SetReplayGhost(RaceScreenData::From(Application()).GhostStore, race->GhostRecorder, *config);
    const MenuState::FTUERaceSession* session = Session();
    // Event indices start at 0, so this is the third event. The other events pass an empty span
    // and have no medal times on the HUD.
    bool timed = session && session->CurrentEventIndex == 2;
    SetupView(timed ? std::span<const int>(_ftueParameters.MedalTimes) : std::span<const int>(), true);
}

void FTUERaceTestController::OnTransitionInComplete() {
    FTUERaceController::OnTransitionInComplete();
    ShowView();
}

// The order matters: EvaluateTips judges the session that UpdateRaceSession has just filled from
// the old run. Swapped, a tip would speak of the run before. The base class then clears the told
// drift failures for the new run.
void FTUERaceTestController::OnRestartRace() {
    ShowGoalOverlay();
    UpdateRaceSession();
    EvaluateTips();
    FTUERaceController::OnRestartRace();
}

// With no local player the run is recorded with a null behaviour and a finish time of -1.
void FTUERaceTestController::UpdateRaceSession() {
    MenuState::FTUERaceSession* session = Session();
    RaceComponents* race = Race();
    if (!session || !race) return;
    Player* player = race->LocalPlayer();
    FTUERules::RecordRun(*session, _ftueParameters, player ? player->Behaviour() : nullptr,
                         player ? player->FinishTime : -1);
}

void FTUERaceTestController::EvaluateTips() {
    const MenuState::FTUERaceSession* session = Session();
    if (!session) return;
    const char* tip = FTUERules::TestTip(*session, _ftueParameters);
    if (!tip) return;
    // The ids are the fields' own, so content may give other texts.
    std::string id = tip;
    if (id == "FTUE_TEST3_IF_NODRIFT")
        id = TipDriftZonesStringId;
    else if (id == "FTUE_TEST3_IF_HARDSTEER")
        id = TipSteerAngleStringId;
    else if (id == "FTUE_TEST3_IF_HARDDRIFT")
        id = TipDriftAngleStringId;
    else if (id == "FTUE_TEST3_IF_SLOW")
        id = TipTooSlowStringId;
    else
        id = TipWallsStringId;
    ShowTip(id);
}

void FTUERaceTestController::DoEvaluations() {
    const MenuState::FTUERaceSession* session = Session();
    if (!session) return;
    // The first two events, 0 and 1, are watched for drift failures; the timed event goes straight
    // to the restart advice.
    if (session->CurrentEventIndex < 2) {
        if (mOverlayPending) return;
        if (TipOverlayHidden()) EvaluateDriftFailure();
    }
    // Tested again because EvaluateDriftFailure may have asked for a tip just above. The restart
    // advice then waits for a later frame and doesn't open over it.
    if (!mOverlayPending && TipOverlayHidden()) EvaluateRestartTutorial();
}

void FTUERaceTestController::EvaluateRestartTutorial() {
    MenuState::FTUERaceSession* session = Session();
    RaceComponents* race = Race();
    RaceBehaviour* behaviour = Behaviour();
    if (!session || !race || !race->RaceManager || !behaviour) return;
    // Race time is in milliseconds and the rule takes seconds: 12500 becomes 12.5.
    float raceTime = float(race->RaceManager->CurrentRaceTime()) / 1000.0f;
    if (!FTUERules::RestartAdviceDue(*session, _ftueParameters, raceTime, behaviour->FailedDriftZones()))
        return;
    // Kept in the session and not in this screen, so the advice isn't repeated after a restart or
    // when the screen is opened again.
    session->SeenRestartTutorial = true;
    race->PauseRace();
    if (SubtitlesController* dialogue = _ftueDialogueTransition.TypedToController.TryGet()) {
        dialogue->HeaderStringId = _ftueParameters.RestartTutorialHeaderStringId;
        dialogue->StringIds = _ftueParameters.RestartTutorialStringIds;
    }
    Transition(_ftueDialogueTransition);
}

void FTUERaceTestController::OnFocusRegained(const std::string& focusTag) {
    if (focusTag == _ftueDialogueTransition.FocusTag) {
        TouchButtonsInputBinding* touch = TouchButtons();
        if (touch) {
            touch->SetDisabled(false, false);
            // The last flag is the restart button, the one control the prompt below waits for.
            touch->SetAttentionState(false, false, false, false, true);
        }
        if (HUDActionController* prompt = _HUDActionTransition.TypedToController.TryGet()) {
            prompt->RequiredInputAction = HUDActionController::InputAction::Restart;
            prompt->StringId = _ftueParameters.RestartInputActionStringId;
        }
        ShowPrompt(_HUDActionTransition);
    } else if (focusTag == _HUDActionTransition.FocusTag) {
        // Pause is given back and the highlight stopped before the restart. The race paused for
        // the advice isn't resumed here; HandleRestart resets and starts it.
        PromptAnswered();
        if (TouchButtonsInputBinding* touch = TouchButtons()) touch->StopAttentionState();
        HandleRestart();
    }
}

// Called before the pause screen opens, so the goal doesn't stay on top of it.
void FTUERaceTestController::OnTransitionBack() {
    FTUEGoalsOverlayController* overlay = _FTUEOverlayController.TryGet();
    if (overlay && ScreenManager() && overlay->State() != Vantle::UIOverlayController::ViewState::Hidden)
        ScreenManager()->HideOverlay(overlay);
}

void FTUERaceTestController::OnRaceFinished() {
    // FinishRun settles the event from the session, so the final run has to be recorded first.
    UpdateRaceSession();
    if (MenuState::FTUERaceSession* session = Session()) FTUERules::FinishRun(*session, _ftueParameters);
    if (FTUEGoalsOverlayController* overlay = _FTUEOverlayController.TryGet();
        overlay && overlay->State() == Vantle::UIOverlayController::ViewState::HasFocus)
        overlay->HideNow();
}

void FTUERaceTestController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    FTUERaceController::DeclareContentNeeds(needs);
    DeclareScreen(*this, needs, {&_ftueDialogueTransition, &_HUDActionTransition},
                  {&TipWallsStringId, &TipDriftZonesStringId, &TipDriftAngleStringId, &TipSteerAngleStringId,
                   &TipTooSlowStringId, &_ftueParameters.EventOneGoalStringId,
                   &_ftueParameters.EventTwoGoalStringId, &_ftueParameters.EventThreeGoalStringId,
                   &_ftueParameters.RestartTutorialHeaderStringId,
                   &_ftueParameters.RestartInputActionStringId});
    // This list's length comes from content, so its ids are added one at a time.
    for (const std::string& id : _ftueParameters.RestartTutorialStringIds)
        needs.String(id);
}

void FTUERaceTestController::Describe(Engine::FieldTable<FTUERaceTestController>& fields) {
    fields.Base<FTUERaceController>();
    fields.Add("_ftueParameters", &FTUERaceTestController::_ftueParameters);
    fields.Add("_ftueDialogueTransition", &FTUERaceTestController::_ftueDialogueTransition);
    fields.Add("_HUDActionTransition", &FTUERaceTestController::_HUDActionTransition);
    fields.Add("_FTUEOverlayController", &FTUERaceTestController::_FTUEOverlayController);
}

} // namespace Tandor
