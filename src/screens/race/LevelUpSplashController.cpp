/*
 * Shows the level reached and plays the reveal of its reward if it has one. On entry the
 * controller looks the level up in the title data and passes the result to the view's Setup, which
 * fills the widgets and starts Animate as a task. Animate then waits for the view's own animation
 * before it plays the reward transition.
 */
#include "screens/race/LevelUpSplashController.h"

#include "engine/scene/Time.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISprite.h"
#include "framework/ui/PlayablesController.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/race/RaceScreenData.h"
#include "screens/widgets/LocalisedText.h"

namespace Tandor {

void LevelUpSplashView::Tier::Describe(Engine::FieldTable<Tier>& fields) {
    fields.Add("Sprite", &Tier::Sprite);
    fields.Add("Color", &Tier::Color);
}

void LevelUpSplashView::Setup(int level, int rewardTier, const Engine::UISprite* rewardSprite,
                              const std::string& rewardText) {
    if (_levelText) _levelText->SetParameter(static_cast<float>(level), 0);
    // Holds the reward part in its idle state until Animate gets to the transition.
    if (_rewardPlayablesController) _rewardPlayablesController->Play(IdleStateAnimationName);
    // The sign is tested before the cast, since -1, meaning no tier, would become a huge index. A
    // tier past the end of _tiers or an empty text also means no reward is shown.
    mShowsReward = rewardTier >= 0 && static_cast<size_t>(rewardTier) < _tiers.size() && !rewardText.empty();
    if (mShowsReward) {
        const Tier& tier = _tiers[static_cast<size_t>(rewardTier)];
        if (_rewardText) _rewardText->SetLocalisedText(rewardText);
        // The controller below passes a null sprite, so the image then keeps the one it already
        // has.
        if (_rewardImage && rewardSprite) _rewardImage->Sprite = const_cast<Engine::UISprite*>(rewardSprite);
        if (_rewardTierImage && tier.Sprite) _rewardTierImage->Sprite = tier.Sprite;
        if (_rewardTierBackgroundImage) _rewardTierBackgroundImage->TintColor = tier.Color;
    }
    // An earlier run is stopped first, or two tasks would drive the same playables after a second
    // Setup.
    if (mCoroutine) StopTask(mCoroutine);
    mCoroutine = StartTask(Animate(mShowsReward));
}

Engine::Task LevelUpSplashView::Animate(bool showReward) {
    // Lets a frame pass, so IsFinished isn't asked in the same frame as Setup.
    co_await Engine::NextFrame();
    if (Vantle::PlayablesController* own = Playables())
        co_await Engine::WaitUntil([own] { return own->IsFinished(); });
    co_await Engine::WaitSeconds(_animationStartDelay);
    if (!_rewardPlayablesController) co_return;
    _rewardPlayablesController->Play(RewardTransitionAnimationName);
    co_await Engine::WaitUntil([this] { return _rewardPlayablesController->IsFinished(); });
    // The transition is resumed only for a reward; without one it stays where it was when
    // IsFinished came true.
    if (showReward) _rewardPlayablesController->Director().Resume();
}

void LevelUpSplashView::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Clip(IdleStateAnimationName, "_rewardPlayablesController")
        .WaitsOn(RewardTransitionAnimationName, "_rewardPlayablesController");
}

void LevelUpSplashView::Describe(Engine::FieldTable<LevelUpSplashView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("ContinueButton", &LevelUpSplashView::ContinueButton);
    fields.Add("_animationStartDelay", &LevelUpSplashView::_animationStartDelay);
    fields.Add("_rewardPlayablesController", &LevelUpSplashView::_rewardPlayablesController);
    fields.Add("_levelText", &LevelUpSplashView::_levelText);
    fields.Add("_rewardText", &LevelUpSplashView::_rewardText);
    fields.Add("_rewardImage", &LevelUpSplashView::_rewardImage);
    fields.Add("_rewardTierImage", &LevelUpSplashView::_rewardTierImage);
    fields.Add("_rewardTierBackgroundImage", &LevelUpSplashView::_rewardTierBackgroundImage);
    fields.Add("_tiers", &LevelUpSplashView::_tiers);
}

void LevelUpSplashController::OnBeforeTransitionIn() {
    RaceScreenData data = RaceScreenData::From(Application());
    LevelUpSplashView* view = TypedView();
    if (!view) return;
    // Without player data the splash falls back to level 1.
    int level = data.Player ? data.Player->Level : 1;
    int tier = -1;
    std::string text;
    if (data.Title) {
        if (auto at = data.Title->TierRewardLevels.find(level); at != data.Title->TierRewardLevels.end()) {
            // Raised only when the reached level has a tier reward, and not cleared by this
            // controller.
            if (data.Menu) data.Menu->ChallengesMenuState.PendingTierUnlock = true;
            tier = at->second.TierIndex;
            text = at->second.LocalisedText;
        }
    }
    view->Setup(level, tier, nullptr, text);
    MenuStrings::LocaliseView(view);
}

void LevelUpSplashController::OnTransitionInComplete() {
    if (LevelUpSplashView* view = TypedView())
        mButtons.Listen(view->ContinueButton, [this] { TransitionBack(); });
}

} // namespace Tandor
