/// The splash of claimed rewards: one reward at a time, each press swaps in the next, and the last
/// press closes it. It also says when the player's track currency now opens every track.
#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIAnimatedView.h"
#include "framework/ui/UIViewController.h"
#include "gamedata/Globals.h"
#include "screens/menu/missions/DailyMissionsController.h"

#include <vector>

namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class RewardWidget;

class RewardSplashView : public Vantle::UIAnimatedView, public Vantle::IContentNeeds {
public:
    static constexpr const char* UnlockedAllTracksHideAnimationState = "Hide";
    static constexpr const char* UnlockedAllTracksShowAnimationState = "Show";

    Engine::Handle<Tandor::RewardWidget> RewardWidget;
    Engine::Handle<Vantle::PlayablesController> _unlockedTracksController;

    void Setup(bool unlockedAllTracks);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<RewardSplashView>& fields);
};

class RewardSplashController : public Vantle::UIViewControllerOf<RewardSplashView>,
                               public IRewardSplashTarget,
                               public Vantle::IContentNeeds {
public:
    using UIViewControllerOf<RewardSplashView>::UIViewControllerOf;

    std::vector<Reward> Rewards;

    void SetRewards(std::vector<Reward> rewards) override { Rewards = std::move(rewards); }
    int RewardIndex() const { return mRewardIndex; }
    bool ShowingReward() const { return mShowingReward; }

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override { needs.Screen(Name); }
    static void Describe(Engine::FieldTable<RewardSplashController>& fields) {
        fields.Base<Vantle::UIViewControllerOf<RewardSplashView>>();
    }

protected:
    void OnBeforeTransitionIn() override;
    void OnUpdate() override;
    void OnTransitionOutComplete() override { Rewards.clear(); }

private:
    Engine::Task ShowReward(int index);

    int mRewardIndex = 0;
    bool mShowingReward = false;
};

/// The transition that opens the reward splash.
using RewardSplashTransition = Vantle::UITransitionToProperties<RewardSplashController>;

} // namespace Tandor
