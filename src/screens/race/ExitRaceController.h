/// The end of a race session, shared by the post-race and recovered-session screens: a heartbeat,
/// then "ExitRace" on the server, the rewards into the menu state, a refresh of the player's track
/// and race data, and then the tally and cash-out of the post-race view.
#pragma once

#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIViewController.h"
#include "screens/race/ButtonListeners.h"
#include "screens/race/LevelUpSplashController.h"
#include "screens/race/PostRaceView.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tandor {

class ConnectivityErrorOverlayController;
class GenericErrorOverlayController;
class MenuState;
struct RewardResult;

class ExitRaceController : public Vantle::UIViewControllerOf<PostRaceView>, public Vantle::IContentNeeds {
public:
    using UIViewControllerOf<PostRaceView>::UIViewControllerOf;

    Engine::Handle<GenericErrorOverlayController> _genericErrorOverlayController;
    Engine::Handle<ConnectivityErrorOverlayController> _connectivityErrorOverlayController;
    LevelUpSplashTransition _levelUpSplashTransition;
    std::vector<int> MedalTimes; ///< ms.
    int QualifyingTime = -1;     ///< ms.
    std::string NetworkErrorStringId = "CONNECTION_ERROR";

    bool HasSessionEnded() const { return mSessionEnded; }
    bool TicketActive() const { return mTicketActive; }

    void EndRaceSession();
    void EndRaceSessionCompleted();
    void BeginTally();
    void BeginCashout();
    void ExitTransition() { OnExit(); }
    void OnSubmitResultsComplete(const std::optional<RewardResult>& result);
    /// The player event "player_race_summary" with the session's frame timings; sent in the
    /// background, a few times over if the service is busy, and never shown to the player.
    void SendRaceSummaryTelemetry(const MenuState& menuState);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<ExitRaceController>& fields);

protected:
    /// Leaves the screen once the session is over.
    virtual void OnExit() = 0;
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override;
    void OnTransitionOutComplete() override;
    void OnFocusRegained(const std::string& focusTag) override;
    void OnUpdate() override;
    void HandleTransitionBack() override { EndRaceSession(); }

    void ShowConnectivityOverlay(float seconds);
    void ResolveConnectivityOverlay(bool success, const std::string& errorStringId);
    void RefreshUserData();

    ButtonListeners mButtons;
    bool mTicketActive = false;
    bool mSessionEnded = false;
    int mSessionStartPersonalBest = -1;
    int mSessionPersonalBest = -1;

private:
    Engine::Task SubmitResults();
    uint64_t mLevelUpListener = 0;
};

} // namespace Tandor
