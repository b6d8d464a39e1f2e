#include "screens/race/RewardSplashController.h"

#include "engine/platform/Input.h"
#include "engine/ui/UIInputModule.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/PlayablesController.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/menu/selection/MenuData.h"
#include "screens/race/RaceScreenData.h"
#include "screens/race/RewardWidget.h"

#include <algorithm>
#include <fmt/format.h>

namespace Tandor {

void RewardSplashView::Setup(bool unlockedAllTracks) {
    if (_unlockedTracksController)
        _unlockedTracksController->Play(unlockedAllTracks ? UnlockedAllTracksShowAnimationState
                                                          : UnlockedAllTracksHideAnimationState);
}

void RewardSplashView::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Clip(UnlockedAllTracksHideAnimationState, "_unlockedTracksController")
        .Clip(UnlockedAllTracksShowAnimationState, "_unlockedTracksController");
}

void RewardSplashView::Describe(Engine::FieldTable<RewardSplashView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("RewardWidget", &RewardSplashView::RewardWidget);
    fields.Add("_unlockedTracksController", &RewardSplashView::_unlockedTracksController);
}

void RewardSplashController::OnBeforeTransitionIn() {
    mRewardIndex = 0;
    mShowingReward = false;
    RewardSplashView* view = TypedView();
    if (!view) return;
    RaceScreenData data = RaceScreenData::From(Application());
    view->Setup(data.Player && data.Title &&
                data.Player->CanUnlockAllTracks(data.Title->Parameters.TrackUnlockCurrencyCostCap));
    view->StartTask(ShowReward(0));
    MenuStrings::LocaliseView(view);
}

Engine::Task RewardSplashController::ShowReward(int index) {
    RewardSplashView* view = TypedView();
    if (!view || index < 0 || index >= static_cast<int>(Rewards.size())) co_return;
    mShowingReward = true;
    if (Tandor::RewardWidget* widget = view->RewardWidget.TryGet()) {
        widget->Consume();
        co_await Engine::WaitUntil([widget] { return widget->IsFinished(); });
        const Reward& reward = Rewards[static_cast<size_t>(index)];
        // A reward without its own picture shows the widget's own; asking the asset store for it
        // would only log a missing asset.
        auto sprite = [&](const char* kind) {
            return Engine::Handle<Engine::UISprite>(
                FindSprite(Application(),
                           fmt::format("{0}/{1}_{2}", Globals::UIRewardDataResourceKey, kind, reward.Id)));
        };
        widget->Setup(sprite("RewardSmall"), sprite("RewardLarge"), reward.Value, index > 0);
    }
    mShowingReward = false;
}

void RewardSplashController::OnUpdate() {
    if (mShowingReward) return;
    const Engine::Input& input = Engine::UISystem::Main().Input().Device();
    bool touched = std::any_of(input.Touches().begin(), input.Touches().end(),
                               [](const Engine::Touch& t) { return t.Phase == Engine::TouchPhase::Began; });
    if (!input.AnyKeyDown() && !touched) return;
    ++mRewardIndex;
    if (mRewardIndex >= static_cast<int>(Rewards.size())) {
        TransitionBack();
        return;
    }
    if (RewardSplashView* view = TypedView()) view->StartTask(ShowReward(mRewardIndex));
}

} // namespace Tandor
