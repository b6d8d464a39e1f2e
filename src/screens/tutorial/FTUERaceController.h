/// What the tutorial's training and test races share: the race set-up under the HUD, restarts by
/// the restart control or after leaving the road, the pause, and the drift tips shown over the
/// race when a drift zone goes wrong.
#pragma once

#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIViewController.h"
#include "screens/race/MainCameraView.h"
#include "screens/race/RaceView.h"
#include "screens/tutorial/FTUERules.h"

#include <string>
#include <vector>

namespace Tandor {

class GenericErrorOverlayController;
class RaceBehaviour;
class RaceComponents;

class FTUERaceController : public Vantle::UIViewControllerOf<RaceView>, public Vantle::IContentNeeds {
public:
    explicit FTUERaceController(std::string name = {});

    Vantle::UITransitionProperties _endRaceTransition;
    Vantle::UITransitionProperties _pauseTransition;
    Engine::Handle<GenericErrorOverlayController> _genericErrorOverlayController; ///< Shows the tips.
    std::vector<std::string> _enableEvents;  ///< Trigger objects switched on for this race.
    std::vector<std::string> _disableEvents; ///< Then these switched off.
    std::string TipDriftTooLateStringId = "FTUE_TEST2_IF_DRIFTTOOLATE";
    std::string TipDriftTooEarlyStringId = "FTUE_TEST2_IF_DRIFTTOOEARLY";
    std::string TipDriftCollisionStringId = "FTUE_TEST2_IF_DRIFTCOLLISION";
    // The drift failures of each kind already told in this run.
    int mLastDriftLateCount = 0;
    int mLastDriftEarlyCount = 0;
    int mLastDriftCollisionCount = 0;
    bool mOverlayPending = false;

    RaceComponents* Race() const { return mRaceComponents.TryGet(); }
    RaceBehaviour* Behaviour() const;
    MenuState::FTUERaceSession* Session() const;

    void RestartRace();
    void HandleRestart();
    void FinishRace();

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<FTUERaceController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override;
    void OnTransitionOutComplete() override;
    void OnUpdate() override;
    void HandleTransitionBack() override;
    void OnBeforeFocusLost() override;

    virtual void SetupRace() {}
    virtual void OnTransitionBack() {}
    virtual void OnRaceFinished() {}
    virtual void OnRestartRace() {
        mLastDriftLateCount = mLastDriftEarlyCount = mLastDriftCollisionCount = 0;
    }
    virtual void DoEvaluations() {}

    void SetupView(std::span<const int> medalTimes, bool allowRestart);
    /// Shows the race view, with its countdown while the race is counting down.
    void ShowView();
    void ShowTip(const std::string& stringId);
    bool TipOverlayHidden() const;
    void EvaluateDriftFailure();
    TouchButtonsInputBinding* TouchButtons() const;
    /// Runs an input prompt over the race. The prompt waits for a press of the race's own
    /// buttons (or their keys), so they stay live under it, all but pause.
    void ShowPrompt(const Vantle::UITransitionProperties& prompt);
    /// The prompt has been answered: pause works again.
    void PromptAnswered();

private:
    bool mPromptShowing = false;
    Engine::Handle<RaceComponents> mRaceComponents;
    MainCameraView mCamera;
    uint64_t mPauseListener = 0;
};

} // namespace Tandor
