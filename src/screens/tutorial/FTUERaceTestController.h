/// The tutorial's test race: the event's goal over the HUD, a ghost to race, tips after a run that
/// went wrong and, once, the advice to use the restart control. The finish decides pass or fail.
#pragma once

#include "screens/tutorial/FTUEEventParameters.h"
#include "screens/tutorial/FTUERaceController.h"
#include "screens/tutorial/HUDActionController.h"
#include "screens/tutorial/SubtitlesController.h"

namespace Tandor {

class FTUEGoalsOverlayController;
class GhostRecorder;
class RaceConfig;
namespace Ghosts {
class GhostFileService;
}

class FTUERaceTestController : public FTUERaceController {
public:
    using FTUERaceController::FTUERaceController;

    FTUEEventParameters _ftueParameters;
    SubtitlesTransition _ftueDialogueTransition;
    HUDActionTransition _HUDActionTransition;
    Engine::Handle<FTUEGoalsOverlayController> _FTUEOverlayController;
    std::string TipWallsStringId = "FTUE_TEST3_IF_COLLISION";
    std::string TipDriftZonesStringId = "FTUE_TEST3_IF_NODRIFT";
    std::string TipDriftAngleStringId = "FTUE_TEST3_IF_HARDDRIFT";
    std::string TipSteerAngleStringId = "FTUE_TEST3_IF_HARDSTEER";
    std::string TipTooSlowStringId = "FTUE_TEST3_IF_SLOW";
    std::string GhostName = "Ghost";

    /// Event k races the k-th fastest tutorial ghost, with a small head start in the first two.
    void SetReplayGhost(Ghosts::GhostFileService* ghostFileService, GhostRecorder& ghostRecorder,
                        const RaceConfig& raceConfig);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<FTUERaceTestController>& fields);

protected:
    void SetupRace() override;
    void OnTransitionInComplete() override;
    void OnFocusRegained(const std::string& focusTag) override;
    void OnTransitionBack() override;
    void OnRaceFinished() override;
    void OnRestartRace() override;
    void DoEvaluations() override;

private:
    void ShowGoalOverlay();
    void UpdateRaceSession();
    void EvaluateTips();
    void EvaluateRestartTutorial();
};

class FTUERaceTestTransition : public Vantle::UITransitionToProperties<FTUERaceTestController> {
public:
    static void Describe(Engine::FieldTable<FTUERaceTestTransition>& fields) {
        fields.Base<Vantle::UITransitionToProperties<FTUERaceTestController>>();
    }
};

} // namespace Tandor
