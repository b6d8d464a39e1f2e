/*
 * Drives a race that is already loaded, under the shared RaceView. OnBeforeTransitionIn takes the
 * race handle, calls the SetupRace hook and then restarts or resumes the race; OnUpdate then runs
 * the DoEvaluations hook and decides between finishing, restarting and carrying on. Derived
 * screens plug in through the hooks, which run before the race itself is reset or finished, so
 * they can still read the run's figures. The handle lasts until OnTransitionOutComplete, and
 * Race() and Behaviour() return null outside that span. Tips and prompts share two flags,
 * mOverlayPending and mPromptShowing, that bridge the time between a request and its effect.
 */
#include "screens/tutorial/FTUERaceController.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/application/IApplication.h"
#include "framework/ui/UIScreenManager.h"
#include "gamedata/localisation/LocalisationData.h"
#include "gamedata/menu/MenuState.h"
#include "race/Player.h"
#include "race/RaceManager.h"
#include "race/cameras/CameraManager.h"
#include "race/hub/RaceComponents.h"
#include "race/rules/RaceBehaviour.h"
#include "race/touch/TouchButtonsInputBinding.h"
#include "screens/menu/ScreenNeeds.h"
#include "screens/menu/dialogs/GenericErrorOverlayController.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/race/RaceScreenData.h"

#include <algorithm>

namespace Tandor {

FTUERaceController::FTUERaceController(std::string name)
    : Vantle::UIViewControllerOf<RaceView>(std::move(name)) {
    _backHandler = BackHandlerType::Code;
}

// Follows race, local player and behaviour in turn, and gives null as soon as one is absent.
// Callers test the result on each use instead of storing it.
RaceBehaviour* FTUERaceController::Behaviour() const {
    RaceComponents* race = Race();
    Player* player = race ? race->LocalPlayer() : nullptr;
    return player ? player->Behaviour() : nullptr;
}

// Points into the session held by the menu state, so what the tutorial screens write through it is
// seen by the next screen too. Null when no tutorial session is active.
MenuState::FTUERaceSession* FTUERaceController::Session() const {
    MenuState* menu = RaceScreenData::From(Application()).Menu;
    return menu && menu->ActiveFTUESession ? &*menu->ActiveFTUESession : nullptr;
}

TouchButtonsInputBinding* FTUERaceController::TouchButtons() const {
    RaceView* view = TypedView();
    return view ? view->TouchButtonsInput.TryGet() : nullptr;
}

void FTUERaceController::OnBeforeTransitionIn() {
    RaceScreenData data = RaceScreenData::From(Application());
    // Has to come first: Race(), and through it Behaviour(), read this handle.
    mRaceComponents = data.Race;
    RaceComponents* race = Race();
    RaceView* view = TypedView();
    if (!race || !view || !race->RaceManager) {
        Engine::Log::Error("The tutorial race screen opened without a loaded race.");
        return;
    }
    if (TouchButtonsInputBinding* touch = TouchButtons()) {
        // The race can outlive one showing of this screen, for example across a pause, so the
        // binding is added just when the control scheme doesn't have it yet.
        if (RaceBehaviour* behaviour = Behaviour(); behaviour && behaviour->ControlScheme)
            if (!behaviour->ControlScheme->HasInputBinding(*touch))
                behaviour->ControlScheme->AddInputBinding(*touch);
        if (data.Menu && data.Menu->ActiveControlScheme())
            touch->SetFromPreset(*data.Menu->ActiveControlScheme());
    }
    // The introduction and the lesson choice look at the track from its cutscene camera; a
    // race is driven from behind the car.
    if (race->CameraManager) race->CameraManager->SetCamera(CameraManager::Camera::Chase);
    // The hook runs before the restart or resume below, so a derived screen has its view and
    // callbacks ready when the race starts to move.
    SetupRace();
    // A finished race is run again from the start, which also calls OnRestartRace. A race still
    // under way is resumed without that hook, so the drift failures already told stay told after a
    // pause.
    if (race->RaceManager->IsGameOver())
        RestartRace();
    else
        race->ResumeRace();
    if (Application()) Application()->SetPauseAutomatedSyncs(true);
    MenuStrings::LocaliseView(view);
    if (race->RaceEvents().empty()) race->CacheRaceEvents();
    // The disable list is checked second, so a name in both lists ends switched off. A trigger in
    // neither list keeps the state it had.
    for (Engine::SceneObject* trigger : race->RaceEvents()) {
        const std::string& name = trigger->Name;
        if (std::find(_enableEvents.begin(), _enableEvents.end(), name) != _enableEvents.end())
            trigger->SetActive(true);
        if (std::find(_disableEvents.begin(), _disableEvents.end(), name) != _disableEvents.end())
            trigger->SetActive(false);
    }
    // Starts the screen with no tip awaited, even if the restart above has just asked for one.
    mOverlayPending = false;
}

void FTUERaceController::SetupView(std::span<const int> medalTimes, bool allowRestart) {
    RaceComponents* race = Race();
    RaceView* view = TypedView();
    if (!race || !view) return;
    RaceScreenData data = RaceScreenData::From(Application());
    bool imperial = data.Strings && data.Strings->Units() == UnitSystem::Imperial;
    view->Setup(&mCamera, race->RaceManager.TryGet(), &race->GhostRecorder, race->LocalPlayer(), nullptr,
                imperial, -1, -1, -1, medalTimes, allowRestart);
}

// The countdown flag comes from the race's stage at the time of the call, so start or resume the
// race before calling this. A race resumed halfway gets the view without a countdown.
void FTUERaceController::ShowView() {
    RaceComponents* race = Race();
    if (RaceView* view = TypedView(); view && race && race->RaceManager)
        view->Show(race->RaceManager->Stage == RaceStage::Countdown);
}

// The listener captures this, so it must be removed before the controller goes away;
// OnBeforeTransitionOut does so with the id kept here. An id of 0 stands for no listener.
void FTUERaceController::OnTransitionInComplete() {
    if (RaceView* view = TypedView()) mPauseListener = view->OnPause.Add([this] { HandleTransitionBack(); });
}

void FTUERaceController::OnBeforeTransitionOut() {
    if (RaceView* view = TypedView(); view && mPauseListener) view->OnPause.Remove(mPauseListener);
    mPauseListener = 0;
    if (Application()) Application()->SetPauseAutomatedSyncs(false);
}

// Let go here and not in OnBeforeTransitionOut, where derived screens still reach the race to undo
// their own set-up.
void FTUERaceController::OnTransitionOutComplete() {
    mRaceComponents = {};
}

// OnRestartRace must stay ahead of ResetRace: the test race's override records the run that is
// being abandoned, and reads the player's behaviour and finish time to do it.
void FTUERaceController::RestartRace() {
    RaceComponents* race = Race();
    if (!race) return;
    OnRestartRace();
    // Back behind the car: the screens before the race showed the track from its cutscene camera.
    if (CameraManager* cameras = race->CameraManager.TryGet())
        cameras->SetCamera(CameraManager::Camera::Chase, true);
    race->ResetRace();
    race->StartRace();
}

void FTUERaceController::HandleRestart() {
    RaceComponents* race = Race();
    if (!race || !race->RaceManager) return;
    const RaceManager& manager = *race->RaceManager;
    // A restart pressed in the countdown's first second is taken for the previous run's key.
    bool allowed =
        manager.Stage == RaceStage::Race || (manager.Stage == RaceStage::Countdown &&
                                             manager.StartTimer < manager.RaceConfig.RaceStartDuration - 1);
    if (allowed) RestartRace();
    if (RaceView* view = TypedView()) view->Show(true);
}

// The hook comes first so that a derived screen can store the result before the race is told to
// finish and the next screen opens.
void FTUERaceController::FinishRace() {
    OnRaceFinished();
    if (RaceComponents* race = Race()) race->FinishRace();
    Transition(_endRaceTransition);
}

void FTUERaceController::OnUpdate() {
    RaceComponents* race = Race();
    if (!race || !race->RaceManager) return;
    // ShowTip sets the flag before the overlay need have left its Hidden state. Once the overlay
    // is seen to be up the flag is dropped, and TipOverlayHidden alone holds back further tips.
    if (mOverlayPending && !TipOverlayHidden()) mOverlayPending = false;
    DoEvaluations();
    // Checked ahead of the restart control, so a restart pressed in the frame the race ends
    // doesn't throw the result away.
    if (race->RaceManager->IsGameOver()) {
        FinishRace();
        return;
    }
    RaceBehaviour* behaviour = Behaviour();
    if (behaviour && behaviour->ControlScheme && behaviour->ControlScheme->Restart) {
        HandleRestart();
    } else if (behaviour && behaviour->OffTrackTimeRemaining() <= 0) {
        // Leaving the road for too long skips the countdown check in HandleRestart and restarts
        // straight away.
        RestartRace();
        if (RaceView* view = TypedView()) view->Show(true);
    }
}

void FTUERaceController::ShowPrompt(const Vantle::UITransitionProperties& prompt) {
    // Set before the transition because OnBeforeFocusLost reads it to tell a prompt from other
    // screens that take the focus.
    mPromptShowing = true;
    Transition(prompt);
}

void FTUERaceController::OnBeforeFocusLost() {
    if (!mPromptShowing) return;
    if (RaceView* view = TypedView()) {
        view->SetInteractable(true);
        view->SetCanPause(false);
    }
}

void FTUERaceController::PromptAnswered() {
    mPromptShowing = false;
    if (RaceView* view = TypedView()) view->SetCanPause(true);
}

// Serves the view's pause button as well. The hook runs even when the race is over, but the pause
// screen opens just for a race still going.
void FTUERaceController::HandleTransitionBack() {
    OnTransitionBack();
    RaceComponents* race = Race();
    if (race && race->RaceManager && !race->RaceManager->IsGameOver()) Transition(_pauseTransition);
}

// With no overlay assigned this counts as hidden, so evaluations go on and ShowTip simply does
// nothing.
bool FTUERaceController::TipOverlayHidden() const {
    const GenericErrorOverlayController* tip = _genericErrorOverlayController.TryGet();
    return !tip || tip->State() == Vantle::UIOverlayController::ViewState::Hidden;
}

void FTUERaceController::ShowTip(const std::string& stringId) {
    GenericErrorOverlayController* tip = _genericErrorOverlayController.TryGet();
    if (!tip || !ScreenManager()) return;
    tip->ErrorStringId = stringId;
    ScreenManager()->ShowOverlay(tip);
    mOverlayPending = true;
}

void FTUERaceController::EvaluateDriftFailure() {
    RaceBehaviour* behaviour = Behaviour();
    // While a tip is up or awaited the told counts stay as they are, so a failure that happens
    // meanwhile is still new when the overlay has gone.
    if (!behaviour || mOverlayPending || !TipOverlayHidden()) return;
    FTUERules::DriftFailures now{behaviour->FailedDriftZonesStartedLate,
                                 behaviour->FailedDriftZonesStoppedEarly,
                                 behaviour->FailedDriftZonesCollision};
    FTUERules::DriftFailures told{mLastDriftLateCount, mLastDriftEarlyCount, mLastDriftCollisionCount};
    if (!FTUERules::DriftTip(now, told)) return;
    // DriftTip moves the count it reports on in told, and comparing with the members shows which
    // one. If the late count goes from 1 to 2, late is true and the late tip is shown. This must
    // precede the assignments below, which would make the values equal.
    const bool late = told.Late != mLastDriftLateCount, early = told.Early != mLastDriftEarlyCount;
    mLastDriftLateCount = told.Late;
    mLastDriftEarlyCount = told.Early;
    mLastDriftCollisionCount = told.Collision;
    if (late)
        ShowTip(TipDriftTooLateStringId);
    else if (early)
        ShowTip(TipDriftTooEarlyStringId);
    else
        ShowTip(TipDriftCollisionStringId);
}

void FTUERaceController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    DeclareScreen(*this, needs, {&_endRaceTransition, &_pauseTransition},
                  {&TipDriftTooLateStringId, &TipDriftTooEarlyStringId, &TipDriftCollisionStringId});
}

void FTUERaceController::Describe(Engine::FieldTable<FTUERaceController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<RaceView>>();
    fields.Add("_endRaceTransition", &FTUERaceController::_endRaceTransition);
    fields.Add("_pauseTransition", &FTUERaceController::_pauseTransition);
    fields.Add("_genericErrorOverlayController", &FTUERaceController::_genericErrorOverlayController);
    fields.Add("_enableEvents", &FTUERaceController::_enableEvents);
    fields.Add("_disableEvents", &FTUERaceController::_disableEvents);
}

} // namespace Tandor
