/*
 * Feeds race results to one goal widget and takes the overlay down when the run is over. Each
 * frame OnUpdate gathers a GoalFrame from the tutorial session and the local player, hands it to
 * FTUERules::EvaluateGoal with the widget's current value, and turns the returned step into a fail
 * or a new value. The widget keeps the numbers and plays clips on two controllers, one for
 * entering and leaving and one for the goal's state. Hiding takes two steps: the out clip starts
 * and mOverlayIsHiding is set, then later frames wait for the clips to end before asking the
 * screen manager to remove the overlay.
 */
#include "screens/tutorial/FTUEGoalsOverlayController.h"

#include "engine/scene/Time.h"
#include "framework/ui/PlayablesController.h"
#include "framework/ui/UIScreenManager.h"
#include "race/Player.h"
#include "race/RaceManager.h"
#include "race/hub/RaceComponents.h"
#include "race/rules/RaceBehaviour.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/race/RaceScreenData.h"
#include "screens/widgets/ILocalisationTable.h"
#include "screens/widgets/LocalisedText.h"

namespace Tandor {

// A handle that resolves to nothing is skipped, so a widget with only one of its controllers still
// works.
void GoalOverlayWidget::Play(const Engine::Handle<Vantle::PlayablesController>& player, const char* clip) {
    if (Vantle::PlayablesController* p = player.TryGet()) p->Play(clip);
}

// The parameters must be set before the text is localised again, because the label's string is
// built from them.
void GoalOverlayWidget::RefreshProgress() {
    if (LocalisedText* text = _progressionText.TryGet()) {
        text->SetParameters({float(CurrentValue), float(TargetValue)});
        text->SetLocalisedText();
    }
}

// Plays resting states, not the pass and fail transitions, because the overlay can appear when the
// outcome is already known. Failure wins over a full count: value 2 of target 2 gives State_Pass,
// but State_Fail if failed is set.
void GoalOverlayWidget::Setup(const std::string& goalText, int value, int target, bool failed) {
    CurrentValue = value;
    TargetValue = target;
    Failed = failed;
    if (LocalisedText* title = _titleText.TryGet()) title->SetLocalisedText(goalText);
    RefreshProgress();
    Play(_contentStateController, failed            ? FailAnimationState
                                  : value == target ? PassAnimationState
                                                    : DefaultAnimationState);
    Play(_playablesController, TransitionInAnimation);
}

// The pass transition needs an exact match: with a target of 3, values 1 and 2 play State_Update
// and 3 plays Transition_Pass.
void GoalOverlayWidget::SetValue(int value) {
    CurrentValue = value;
    RefreshProgress();
    Play(_contentStateController, value == TargetValue ? TransitionPassAnimation : UpdateAnimationState);
}

// Failed stays set until Setup or Reset, and OnUpdate evaluates nothing while it is.
void GoalOverlayWidget::Fail() {
    Failed = true;
    Play(_contentStateController, TransitionFailAnimation);
}

// Prepares for another run of the same event: the title and TargetValue are kept, so a label at 2
// of 3 goes back to 0 of 3.
void GoalOverlayWidget::Reset() {
    CurrentValue = 0;
    Failed = false;
    RefreshProgress();
    Play(_playablesController, TransitionResetAnimation);
    Play(_contentStateController, DefaultAnimationState);
}

void GoalOverlayWidget::Disable() {
    Play(_playablesController, DisabledAnimationState);
}

// A missing controller counts as finished; otherwise the overlay would wait forever for a clip
// that cannot play and never be removed.
bool GoalOverlayWidget::Finished() const {
    auto done = [](const Engine::Handle<Vantle::PlayablesController>& p) {
        Vantle::PlayablesController* player = p.TryGet();
        return !player || player->IsFinished();
    };
    return done(_playablesController) && done(_contentStateController);
}

// Each clip is declared under the name of the controller field that plays it, so a clip moved to
// the other controller must move here too.
void GoalOverlayWidget::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    for (const char* clip :
         {TransitionInAnimation, TransitionResetAnimation, TransitionOutAnimation, DisabledAnimationState})
        needs.Clip(clip, "_playablesController");
    for (const char* clip : {DefaultAnimationState, UpdateAnimationState, PassAnimationState,
                             FailAnimationState, TransitionFailAnimation, TransitionPassAnimation})
        needs.Clip(clip, "_contentStateController");
}

void GoalOverlayWidget::Describe(Engine::FieldTable<GoalOverlayWidget>& fields) {
    fields.Add("_playablesController", &GoalOverlayWidget::_playablesController);
    fields.Add("_contentStateController", &GoalOverlayWidget::_contentStateController);
    fields.Add("_titleText", &GoalOverlayWidget::_titleText);
    fields.Add("_progressionText", &GoalOverlayWidget::_progressionText);
}

// Every widget starts disabled; only the first is set up later, so the rest stay that way.
void GoalsOverlay::OnCreated() {
    for (const Engine::Handle<GoalOverlayWidget>& widget : Widgets)
        if (GoalOverlayWidget* w = widget.TryGet()) w->Disable();
}

void GoalsOverlay::Describe(Engine::FieldTable<GoalsOverlay>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("Widgets", &GoalsOverlay::Widgets);
}

RaceComponents* FTUEGoalsOverlayController::Race() const {
    return RaceScreenData::From(Application()).Race;
}

// The pointer leads into the menu state's own session, so callers fetch it afresh instead of
// keeping it.
MenuState::FTUERaceSession* FTUEGoalsOverlayController::FTUESession() const {
    MenuState* menu = RaceScreenData::From(Application()).Menu;
    return menu && menu->ActiveFTUESession ? &*menu->ActiveFTUESession : nullptr;
}

// Anything without a source, such as a player who is not there yet, keeps GoalFrame's default. The
// race clock is converted from milliseconds to seconds (12500 becomes 12.5), while GoldTime stays
// in milliseconds and FinishTime is passed on unconverted.
FTUERules::GoalFrame FTUEGoalsOverlayController::ReadFrame() const {
    FTUERules::GoalFrame frame;
    frame.GoldTime = EventParameters.GoldTime();
    if (const MenuState::FTUERaceSession* session = FTUESession())
        frame.EventIndex = session->CurrentEventIndex;
    RaceComponents* race = Race();
    if (race && race->RaceManager)
        frame.RaceTimeSeconds = float(race->RaceManager->CurrentRaceTime()) / 1000.0f;
    if (Player* player = race ? race->LocalPlayer() : nullptr) {
        frame.Finished = player->Finished;
        frame.FinishTime = player->FinishTime;
        if (RaceBehaviour* behaviour = player->Behaviour()) {
            frame.WallCollisions = behaviour->NumCollisions;
            frame.DriftZones = behaviour->DriftZones;
            frame.FailedDriftZones = behaviour->FailedDriftZones();
        }
    }
    return frame;
}

void FTUEGoalsOverlayController::Reset() {
    mOverlayIsHiding = false;
    mGameOverHideTimer = -1;
    RaceComponents* race = Race();
    // Starting from the present stage means that an overlay opened during the countdown does not
    // take it for a new one and reset the widget just set up.
    mLastRaceStage = race && race->RaceManager ? race->RaceManager->Stage : RaceStage::GameOver;
}

// Only starts the exit; OnUpdate removes the overlay once the clips end. The guard keeps a second
// call from restarting the out clip.
void FTUEGoalsOverlayController::HideNow() {
    if (mOverlayIsHiding) return;
    mOverlayIsHiding = true;
    mGameOverHideTimer = -1;
    GoalsOverlay* overlay = dynamic_cast<GoalsOverlay*>(View());
    if (GoalOverlayWidget* widget = overlay ? overlay->First() : nullptr)
        if (widget->_playablesController)
            widget->_playablesController->Play(GoalOverlayWidget::TransitionOutAnimation);
}

void FTUEGoalsOverlayController::OnBeforeTransitionIn() {
    Reset();
    GoalsOverlay* overlay = dynamic_cast<GoalsOverlay*>(View());
    GoalOverlayWidget* widget = overlay ? overlay->First() : nullptr;
    const MenuState::FTUERaceSession* session = FTUESession();
    if (!widget || !session) return;
    const ILocalisationTable* strings = MenuStrings::Table();
    auto text = [&](const std::string& id) { return strings ? strings->GetLocalisedText(id, {}) : id; };
    // Read before the widget is filled, so an overlay shown in the middle of a run starts from the
    // collisions and drift zones already counted.
    FTUERules::GoalFrame frame = ReadFrame();
    switch (session->CurrentEventIndex) {
    case 0:
        widget->Setup(text(EventParameters.EventOneGoalStringId), 0, 1, frame.WallCollisions > 0);
        break;
    case 1:
        widget->Setup(text(EventParameters.EventTwoGoalStringId), frame.DriftZones,
                      EventParameters.RequiredDriftZones, false);
        break;
    default:
        widget->Setup(text(EventParameters.EventThreeGoalStringId), 0, 1, false);
        break;
    }
    MenuStrings::LocaliseView(overlay);
}

void FTUEGoalsOverlayController::OnBeforeTransitionOut() {
    GoalsOverlay* overlay = dynamic_cast<GoalsOverlay*>(View());
    if (GoalOverlayWidget* widget = overlay ? overlay->First() : nullptr)
        if (widget->_playablesController)
            widget->_playablesController->Play(GoalOverlayWidget::TransitionOutAnimation);
}

void FTUEGoalsOverlayController::OnUpdate() {
    GoalsOverlay* overlay = dynamic_cast<GoalsOverlay*>(View());
    GoalOverlayWidget* widget = overlay ? overlay->First() : nullptr;
    RaceComponents* race = Race();
    if (!widget || !race || !race->RaceManager) return;
    // Once hiding has begun no goal is evaluated, so no state clip can interrupt the exit.
    if (mOverlayIsHiding) {
        if (widget->Finished() && ScreenManager()) ScreenManager()->HideOverlay(this);
        return;
    }
    // Returning while the timer runs also keeps the GameOver check below from setting it back to
    // full each frame.
    if (mGameOverHideTimer > 0) {
        mGameOverHideTimer -= Engine::Time::DeltaTime();
        if (mGameOverHideTimer <= 0) {
            mOverlayIsHiding = true;
            if (widget->_playablesController)
                widget->_playablesController->Play(GoalOverlayWidget::TransitionOutAnimation);
        }
        return;
    }
    RaceStage stage = race->RaceManager->Stage;
    // The frame that arms the timer still carries on to the evaluation, so the final result of the
    // run reaches the widget before it freezes.
    if (stage == RaceStage::GameOver) mGameOverHideTimer = _gameOverHideDuration;
    // Acts only on entering the countdown; testing the stage alone would replay the reset clip on
    // every countdown frame.
    if (stage == RaceStage::Countdown && mLastRaceStage != RaceStage::Countdown) widget->Reset();
    mLastRaceStage = stage;
    if (widget->Failed) return;
    FTUERules::GoalStep step = FTUERules::EvaluateGoal(ReadFrame(), widget->CurrentValue);
    // A failure takes precedence over a new value in the same step, and a step with neither leaves
    // the clips alone.
    if (step.Fail)
        widget->Fail();
    else if (step.NewValue)
        widget->SetValue(*step.NewValue);
}

// EventParameters is not registered here, yet the transition in reads its texts and targets, so it
// has to be filled before the overlay is shown.
void FTUEGoalsOverlayController::Describe(Engine::FieldTable<FTUEGoalsOverlayController>& fields) {
    fields.Base<Vantle::PersistentOverlayBaseController<GoalsOverlay>>();
    fields.Add("_gameOverHideDuration", &FTUEGoalsOverlayController::_gameOverHideDuration);
}

} // namespace Tandor
