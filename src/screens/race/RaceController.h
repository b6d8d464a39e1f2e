/// The screen of one race of a session: it points the touch controls at the local car, chooses the
/// ghost, starts or resumes the race under the HUD, applies the session's rules every frame and, at
/// the end, records the run and moves on to the results.
#pragma once

#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIViewController.h"
#include "screens/race/MainCameraView.h"
#include "screens/race/RaceSessionRules.h"
#include "screens/race/RaceView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tandor {

class GhostRecorder;
class MissionProgressOverlayController;
class RaceComponents;
class RaceConfig;
struct RaceScreenData;

class RaceController : public Vantle::UIViewControllerOf<RaceView>, public Vantle::IContentNeeds {
public:
    using UIViewControllerOf<RaceView>::UIViewControllerOf;

    Vantle::UITransitionProperties _pauseTransition;
    Vantle::UITransitionProperties _raceResultsTransition;
    Engine::Handle<MissionProgressOverlayController> _missionProgressOverlayController;

    bool TicketExpired = false;
    bool ExitRace = false;
    std::vector<int> MedalTimes; ///< Bronze, silver, gold in ms.
    int QualifyingTime = -1;     ///< ms.
    std::string GoldMedalGhostNameStringId = "GHOST_GOLD_NAME";
    std::string PersonalBestGhostNameStringId = "GHOST_PERSONAL_BEST_NAME";

    RaceComponents* Race() const { return mRaceComponents.TryGet(); }

    void RestartRace();
    void RestartActiveRace();
    void HandleRestart();
    void FinishRace();
    void UpdateEventSummary();
    void UpdateRaceTimings();
    /// Shows the missions whose race progress moved on since it was last shown; saves the menu
    /// state either way.
    void EvaluateShowMissionProgressOverlay();
    /// Chooses the ghost the run is raced against from the track's loaded ghosts.
    void SetReplayGhost(GhostRecorder& ghostRecorder, const RaceConfig& raceConfig);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<RaceController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override;
    void OnTransitionOutComplete() override;
    void OnUpdate() override;
    void HandleTransitionBack() override;

private:
    RaceSessionRules::Frame ReadFrame() const;
    void Pause();

    Engine::Handle<RaceComponents> mRaceComponents;
    bool mPausing = false;
    MainCameraView mCamera;
    uint64_t mPauseListener = 0;
};

} // namespace Tandor
