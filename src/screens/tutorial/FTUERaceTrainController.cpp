/*
 * Teaches during the race by stopping it for dialogues. An event id from the race, or the
 * introduction that falls due in the countdown, leads to TransitionToEvent, which pauses the race
 * and stores the id in mDisplayingEventId. When the dialogue closes, OnFocusRegained calls
 * AfterDialogue, which uses that id and mIsShowingIntroduction to choose what follows: the test
 * race, the controls screen, the start of the race, an input prompt or a plain resume. Whichever
 * branch is taken has to start, resume or finish the race, or open a screen whose return does so,
 * since it stays paused until then.
 */
#include "screens/tutorial/FTUERaceTrainController.h"

#include "framework/ui/PlayablesController.h"
#include "race/Player.h"
#include "race/RaceManager.h"
#include "race/hub/RaceComponents.h"
#include "race/rules/RaceBehaviour.h"
#include "race/touch/TouchButtonsInputBinding.h"
#include "screens/menu/ScreenNeeds.h"
#include "screens/race/RaceScreenData.h"

namespace Tandor {

using InputAction = HUDActionController::InputAction;

void FTUERaceTrainController::EventDialogue::Describe(Engine::FieldTable<EventDialogue>& fields) {
    fields.Add("EventId", &EventDialogue::EventId);
    fields.Add("HeaderStringId", &EventDialogue::HeaderStringId);
    fields.Add("StringIds", &EventDialogue::StringIds);
    fields.Add("InputActionStringId", &EventDialogue::InputActionStringId);
    fields.Add("Action", &EventDialogue::Action);
}

void FTUERaceTrainController::EventTrigger::Describe(Engine::FieldTable<EventTrigger>& fields) {
    fields.Add("EventId", &EventTrigger::EventId);
    fields.Add("PauseOnTrigger", &EventTrigger::PauseOnTrigger);
    fields.Add("TimeDilationTime", &EventTrigger::TimeDilationTime);
    fields.Add("TimeDilationFrom", &EventTrigger::TimeDilationFrom);
    fields.Add("TimeDilationTo", &EventTrigger::TimeDilationTo);
}

void FTUERaceTrainController::SetupRace() {
    // An id left from an earlier showing would otherwise steer AfterDialogue.
    mDisplayingEventId.clear();
    SetupView({}, false);
    // The callback captures this and is cleared in OnBeforeTransitionOut, so the race can't call
    // into a screen that has been left.
    if (RaceBehaviour* behaviour = Behaviour())
        behaviour->OnRaceEventTrigger = [this](const std::string& id) { OnRaceEvent(id); };
}

// Runs inside OnBeforeTransitionIn when the race is over, so mShowIntroEvent is already decided
// when OnTransitionInComplete and OnUpdate read it.
void FTUERaceTrainController::OnRestartRace() {
    mIsShowingIntroduction = false;
    mShowIntroEvent = false;
    const MenuState::FTUERaceSession* session = Session();
    int index = session ? session->CurrentEventIndex : 0;
    // SeenEventIntro is read for indices 0 to 2; another index means no introduction. The flag is
    // merely tested here and is set in OnUpdate when the introduction falls due, so a restart
    // before that moment still gets it.
    if (session && index >= 0 && index < 3 && !session->SeenEventIntro[size_t(index)]) {
        if (RaceView* view = TypedView()) view->SetCanPause(true);
        mShowIntroEvent = true;
    }
    FTUERaceController::OnRestartRace();
}

void FTUERaceTrainController::OnTransitionInComplete() {
    FTUERaceController::OnTransitionInComplete();
    // With an introduction to come, showing the view with its countdown is left to AfterDialogue.
    if (!mShowIntroEvent && !mIsShowingIntroduction) {
        ShowView();
        return;
    }
    // The introduction comes first: no countdown under it, and no banner left over from the race
    // before (the view is shared with the other race screens). The HUD holds its plain pose.
    if (RaceView* view = TypedView())
        if (Vantle::PlayablesController* playables = view->Playables())
            playables->Set(RaceView::ShowAnimation);
}

void FTUERaceTrainController::OnUpdate() {
    RaceComponents* race = Race();
    MenuState::FTUERaceSession* session = Session();
    // Lets the countdown run for IntroEventDelay first. With a RaceStartDuration of 4 and a delay
    // of 0.5, the introduction opens once StartTimer is below 3.5.
    if (mShowIntroEvent && race && race->RaceManager && session &&
        race->RaceManager->StartTimer < race->RaceManager->RaceConfig.RaceStartDuration - IntroEventDelay) {
        mShowIntroEvent = false;
        int index = session->CurrentEventIndex;
        // Marked as seen even if _introEvents has no entry for this index. In that case nothing
        // opens and the normal update below goes on.
        if (index >= 0 && index < 3) session->SeenEventIntro[size_t(index)] = true;
        if (index >= 0 && index < int(_introEvents.size())) {
            mIsShowingIntroduction = true;
            TransitionToEvent(_introEvents[size_t(index)]);
            // The race has just been paused for the dialogue, so the base class's checks for a
            // finish or restart are left out this frame.
            return;
        }
    }
    FTUERaceController::OnUpdate();
}

void FTUERaceTrainController::TransitionToEvent(const EventDialogue& dialogue) {
    if (RaceComponents* race = Race()) race->PauseRace();
    // The dialogue screen hands back nothing but a focus tag, so this id is how AfterDialogue
    // knows which dialogue has closed.
    mDisplayingEventId = dialogue.EventId;
    // Touch input stays off until the dialogue has been dealt with; AfterDialogue or
    // OnFocusRegained turns it back on when the race carries on here.
    if (TouchButtonsInputBinding* touch = TouchButtons()) touch->SetDisabled(true, false);
    if (SubtitlesController* target = _ftueDialogueTransition.TypedToController.TryGet()) {
        target->HeaderStringId = dialogue.HeaderStringId;
        target->StringIds = dialogue.StringIds;
    }
    Transition(_ftueDialogueTransition);
}

// Dialogues are searched before triggers, so an id in both lists opens the dialogue and its
// trigger entry has no effect. The first match in a list wins, and an unknown id is ignored.
void FTUERaceTrainController::OnRaceEvent(const std::string& eventId) {
    for (const EventDialogue& dialogue : _ftueDialogueEvents)
        if (dialogue.EventId == eventId) {
            TransitionToEvent(dialogue);
            return;
        }
    for (const EventTrigger& trigger : _ftueTriggerEvents)
        if (trigger.EventId == eventId) {
            RaceComponents* race = Race();
            if (!race) return;
            if (trigger.PauseOnTrigger) race->PauseRace();
            // A time of 0 or less means the trigger has no slow motion, and the race keeps its
            // speed.
            if (trigger.TimeDilationTime > 0)
                race->StartTimeDilation(trigger.TimeDilationTime, trigger.TimeDilationFrom,
                                        trigger.TimeDilationTo);
            return;
        }
}

void FTUERaceTrainController::OnFocusRegained(const std::string& focusTag) {
    RaceComponents* race = Race();
    if (!race) return;
    // The prompt is the last step of a lesson, so its answer gives back pause and touch input and
    // lets the race run on.
    if (focusTag == _HUDActionTransition.FocusTag) {
        PromptAnswered();
        if (TouchButtonsInputBinding* touch = TouchButtons()) {
            touch->SetDisabled(false, false);
            touch->StopAttentionState();
        }
        race->ResumeRace();
        return;
    }
    // The player may have chosen another control scheme on the controls screen, so the touch
    // layout is set again from the active one before the lesson continues.
    bool fromDesigner = focusTag == _controlsTransition.FocusTag;
    if (focusTag != _ftueDialogueTransition.FocusTag && !fromDesigner) return;
    if (fromDesigner) {
        MenuState* menu = RaceScreenData::From(Application()).Menu;
        if (TouchButtonsInputBinding* touch = TouchButtons(); touch && menu && menu->ActiveControlScheme())
            touch->SetFromPreset(*menu->ActiveControlScheme());
    }
    AfterDialogue();
}

// Expects a race: OnFocusRegained, its caller, has already returned if there is none. The cases
// are tested in order, and the end of training comes before all others.
void FTUERaceTrainController::AfterDialogue() {
    RaceComponents* race = Race();
    MenuState::FTUERaceSession* session = Session();
    // A substring test, so several dialogues can end the training: if EndTrainingEventId were
    // "END", both "END" and "END_1" would match.
    if (mDisplayingEventId.find(EndTrainingEventId) != std::string::npos) {
        // Calls the race directly and not this class's FinishRace, which would follow
        // _endRaceTransition instead of going to the test.
        race->FinishRace();
        Transition(_testControllerTransition);
        return;
    }
    // On return from the controls screen AfterDialogue runs again with the same id.
    // SeenControlsIntro is true by then, so this branch is passed over and the lesson goes on
    // below; setting it before the transition prevents a loop.
    if (mDisplayingEventId == ShowControlsEventId && session && !session->SeenControlsIntro &&
        _controlsTransition.TypedToController) {
        session->SeenControlsIntro = true;
        _controlsTransition.TypedToController->ShowTutorial = true;
        Transition(_controlsTransition);
        return;
    }
    if (mIsShowingIntroduction) {
        mIsShowingIntroduction = false;
        if (RaceView* view = TypedView()) view->SetCanPause(true);
        if (TouchButtonsInputBinding* touch = TouchButtons()) touch->SetDisabled(false, false);
        if (session && session->CurrentEventIndex == 2) {
            // The timed event has no training: its introduction leads straight to the test.
            if (FTUERaceTestController* test = _testControllerTransition.TypedToController.TryGet())
                if (RaceConfig* config = race->RaceConfig())
                    test->SetReplayGhost(RaceScreenData::From(Application()).GhostStore, race->GhostRecorder,
                                         *config);
            // Started before the test screen opens. That screen restarts a race that is over and
            // resumes any other, so this start is kept.
            race->StartRace();
            Transition(_testControllerTransition);
        } else {
            // Must precede ShowView, which reads the race's stage to decide on the countdown.
            race->StartRace();
            ShowView();
        }
        return;
    }
    if (TouchButtonsInputBinding* touch = TouchButtons()) touch->SetDisabled(false, false);
    const EventDialogue* shown = nullptr;
    // The search runs to the end and keeps the last match, while OnRaceEvent takes the first, so
    // ids in this list need to be unique for both to mean the same dialogue.
    for (const EventDialogue& dialogue : _ftueDialogueEvents)
        if (dialogue.EventId == mDisplayingEventId) shown = &dialogue;
    // A dialogue that asks for no action has nothing to wait for, so the race resumes at once.
    if (!shown || shown->Action == InputAction::None) {
        race->ResumeRace();
        return;
    }
    // One action is asked for at a time, so at most one of the five flags is true and a single
    // button is highlighted.
    if (TouchButtonsInputBinding* touch = TouchButtons())
        touch->SetAttentionState(shown->Action == InputAction::Throttle, shown->Action == InputAction::Brake,
                                 shown->Action == InputAction::SteerLeft,
                                 shown->Action == InputAction::SteerRight,
                                 shown->Action == InputAction::Restart);
    if (HUDActionController* prompt = _HUDActionTransition.TypedToController.TryGet()) {
        prompt->RequiredInputAction = shown->Action;
        prompt->StringId = shown->InputActionStringId;
    }
    // The race is still paused here; OnFocusRegained resumes it when the prompt has been answered.
    ShowPrompt(_HUDActionTransition);
}

// The base class keeps the race handle until the transition is complete, so Behaviour() still
// finds the object whose callback has to be cleared.
void FTUERaceTrainController::OnBeforeTransitionOut() {
    if (RaceBehaviour* behaviour = Behaviour()) behaviour->OnRaceEventTrigger = nullptr;
    // The touch buttons belong to the view shared with the other race screens, so restart is made
    // usable again for whichever comes next.
    if (TouchButtonsInputBinding* touch = TouchButtons()) touch->SetRestartInteractable(true);
    FTUERaceController::OnBeforeTransitionOut();
}

void FTUERaceTrainController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    FTUERaceController::DeclareContentNeeds(needs);
    DeclareScreen(
        *this, needs,
        {&_testControllerTransition, &_ftueDialogueTransition, &_HUDActionTransition, &_controlsTransition});
    // Introductions and lessons have the same form and are walked together. The header and the
    // prompt text are optional, so empty ids are left out. Trigger events carry no text and need
    // nothing here.
    for (const auto* list : {&_introEvents, &_ftueDialogueEvents})
        for (const EventDialogue& dialogue : *list) {
            if (!dialogue.HeaderStringId.empty()) needs.String(dialogue.HeaderStringId);
            if (!dialogue.InputActionStringId.empty()) needs.String(dialogue.InputActionStringId);
            for (const std::string& id : dialogue.StringIds)
                needs.String(id);
        }
}

void FTUERaceTrainController::Describe(Engine::FieldTable<FTUERaceTrainController>& fields) {
    fields.Base<FTUERaceController>();
    fields.Add("IntroEventDelay", &FTUERaceTrainController::IntroEventDelay);
    fields.Add("_testControllerTransition", &FTUERaceTrainController::_testControllerTransition);
    fields.Add("_ftueDialogueTransition", &FTUERaceTrainController::_ftueDialogueTransition);
    fields.Add("_HUDActionTransition", &FTUERaceTrainController::_HUDActionTransition);
    fields.Add("_controlsTransition", &FTUERaceTrainController::_controlsTransition);
    fields.Add("_introEvents", &FTUERaceTrainController::_introEvents);
    fields.Add("_ftueDialogueEvents", &FTUERaceTrainController::_ftueDialogueEvents);
    fields.Add("_ftueTriggerEvents", &FTUERaceTrainController::_ftueTriggerEvents);
}

} // namespace Tandor
