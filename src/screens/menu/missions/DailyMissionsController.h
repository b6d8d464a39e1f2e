/// The daily missions screen: the day's missions with the progress made since the player last
/// looked, claims sent in batches (one call on its way at a time), the daily-points bar and the
/// reward splash for what the claims won.
#pragma once
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "framework/content/ContentNeeds.h"
#include "framework/data/IDatabaseSubscriber.h"
#include "framework/ui/UIViewController.h"
#include "gamedata/Globals.h"
#include "screens/menu/missions/DailyMissionsView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tandor {

class GenericErrorOverlayController;
class PlayerData;

/// A screen that shows rewards won: the rewards are handed to it before it opens.
class IRewardSplashTarget {
public:
    virtual ~IRewardSplashTarget() = default;
    virtual void SetRewards(std::vector<Reward> rewards) = 0;
};

class DailyMissionsController : public Vantle::UIViewControllerOf<DailyMissionsView>,
                                public Vantle::IDatabaseSubscriber,
                                public Vantle::IContentNeeds {
public:
    static constexpr const char* NetworkErrorStringId = "CONNECTION_ERROR";

    explicit DailyMissionsController(std::string name = {});
    ~DailyMissionsController() override;

    Vantle::UITransitionProperties _dailyMissionsTutorialTransition;
    Vantle::UITransitionProperties _rewardSplashTransition;
    Engine::Handle<GenericErrorOverlayController> _genericErrorOverlayController;
    std::optional<std::vector<std::string>> mMissions; ///< Unique ids in the order shown.
    std::vector<Reward> mUnseenRewards;
    bool mProcessingClaimQueue = false;
    std::vector<std::string> mClaimQueue;

    void OnDatabaseRefresh(Vantle::Database& database) override;
    void SetupCells(VIPLevels playerVIPLevel);
    void RefreshCells();
    void SetupReward(const Reward& currentDailyReward, bool replace);
    void OnClaimMission(int cellIndex);
    void OnInfoPressed();
    void OnClosePressed();

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<DailyMissionsController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnFocusRegained(const std::string& focusTag) override;
    void OnBeforeTransitionOut() override;
    void OnTransitionOutComplete() override;
    void OnUpdate() override;

private:
    Engine::Task ProcessClaimQueue();
    void ShowError(const std::string& stringId);
    void Unsubscribe();
    void Unlink();

    /// A handle: the player data may go before this screen does, as when the game shuts down.
    Engine::Handle<PlayerData> mSubscribed;
    Engine::TaskHandle mClaimTask;
    struct Links {
        Engine::Event<>::ListenerId Info = 0, Close = 0;
        Engine::Event<int>::ListenerId Claim = 0;
    } mLinks;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace Tandor
