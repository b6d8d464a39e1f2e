/// The tutorial's training race: trigger objects along the track pause it for a line of advice
/// and a prompt for the control it is about, or slow time for a moment. The event's introduction
/// plays two seconds into the countdown, and the training's end leads to the test race.
#pragma once

#include "screens/tutorial/ControlSchemeDesignerController.h"
#include "screens/tutorial/FTUERaceController.h"
#include "screens/tutorial/FTUERaceTestController.h"
#include "screens/tutorial/HUDActionController.h"
#include "screens/tutorial/SubtitlesController.h"

namespace Tandor {

class FTUERaceTrainController : public FTUERaceController {
public:
    struct EventDialogue {
        std::string EventId;
        std::string HeaderStringId;
        std::vector<std::string> StringIds;
        std::string InputActionStringId;
        HUDActionController::InputAction Action = HUDActionController::InputAction::None;
        static void Describe(Engine::FieldTable<EventDialogue>& fields);
    };
    struct EventTrigger {
        std::string EventId;
        bool PauseOnTrigger = false;
        float TimeDilationTime = 0; ///< Seconds; 0 for none.
        float TimeDilationFrom = 0;
        float TimeDilationTo = 0;
        static void Describe(Engine::FieldTable<EventTrigger>& fields);
    };

    static constexpr const char* EndTrainingEventId = "Event_EndTraining";
    static constexpr const char* ShowControlsEventId = "Event_DriftIntroduction";

    using FTUERaceController::FTUERaceController;

    float IntroEventDelay = 2; ///< Seconds into the countdown.
    FTUERaceTestTransition _testControllerTransition;
    SubtitlesTransition _ftueDialogueTransition;
    HUDActionTransition _HUDActionTransition;
    ControlSchemeDesignerTransition _controlsTransition;
    std::vector<EventDialogue> _introEvents; ///< One per event.
    std::vector<EventDialogue> _ftueDialogueEvents;
    std::vector<EventTrigger> _ftueTriggerEvents;
    std::string mDisplayingEventId;
    bool mIsShowingIntroduction = false;
    bool mShowIntroEvent = false;

    /// A trigger object the car touched.
    void OnRaceEvent(const std::string& eventId);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<FTUERaceTrainController>& fields);

protected:
    void SetupRace() override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override;
    void OnFocusRegained(const std::string& focusTag) override;
    void OnUpdate() override;
    void OnRestartRace() override;
    void DoEvaluations() override { EvaluateDriftFailure(); }

private:
    void TransitionToEvent(const EventDialogue& dialogue);
    void AfterDialogue();
};

} // namespace Tandor
