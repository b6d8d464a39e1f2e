/*
 * Draws one level cell and animates it from unlit to lit and from one fill to another. Setup puts
 * the cell straight into its end state, choosing the fill and the content clip by comparing the
 * cell's level with the player's. AnimateIn then goes by the clip Setup left active, and AnimateTo
 * starts from the fill Setup kept, so both need a Setup first.
 */
#include "screens/race/DriverLevelPanelWidget.h"

#include "engine/core/Mathf.h"
#include "engine/scene/Time.h"
#include "engine/ui/UIImage.h"
#include "framework/ui/PlayablesController.h"
#include "screens/menu/selection/MenuData.h"
#include "screens/widgets/LocalisedText.h"

#include <algorithm>

namespace Tandor {

void DriverLevelPanelWidget::Tier::Describe(Engine::FieldTable<Tier>& fields) {
    fields.Add("Sprite", &Tier::Sprite);
    fields.Add("Color", &Tier::Color);
}

void DriverLevelPanelWidget::ShowFill(float fill) {
    if (_fillImage) _fillImage->FillAmount = fill;
}

void DriverLevelPanelWidget::Setup(int level, int playerCurrentLevel, float currentLevelFill, int rewardTier,
                                   const Engine::Handle<Engine::UISprite>& rewardSprite,
                                   const std::string& rewardText) {
    if (_levelText) _levelText->SetParameter(static_cast<float>(level), 0);
    // Odd levels take the up state and even ones the down state, so neighbouring cells alternate:
    // 4 is down, 5 is up.
    if (_directionPlayablesController)
        _directionPlayablesController->Play(level % 2 != 0 ? UpAnimationState : DownAnimationState);

    // With the player at level 5 and a fill of 0.4, cell 4 shows 1, cell 5 shows 0.4 and cell 6
    // shows 0.
    mCurrentFill = level == playerCurrentLevel  ? Engine::Mathf::Clamp01(currentLevelFill)
                   : level < playerCurrentLevel ? 1.0f
                                                : 0.0f;
    ShowFill(mCurrentFill);

    // A tier outside _tiers, an empty text or a missing sprite drops the whole reward. The range
    // check is also what makes the index into _tiers valid below; DriverWidget passes -1 for a
    // level without a reward.
    mShowsReward = rewardTier >= 0 && rewardTier < static_cast<int>(_tiers.size()) && !rewardText.empty() &&
                   static_cast<bool>(rewardSprite);
    if (mShowsReward) {
        const Tier& tier = _tiers[static_cast<size_t>(rewardTier)];
        if (_rewardText) _rewardText->SetLocalisedText(rewardText);
        if (_rewardLevelText) _rewardLevelText->SetParameter(static_cast<float>(level), 0);
        ShowSprite(_rewardImage.TryGet(), rewardSprite.TryGet());
        if (_rewardTierImage) _rewardTierImage->Sprite = tier.Sprite;
        if (_rewardTierBackgroundImage) _rewardTierBackgroundImage->TintColor = tier.Color.GetColor();
    } else if (_rewardImage) {
        // Strip cells are reused as it scrolls: a level without a reward shows none.
        _rewardImage->Sprite = nullptr;
        _rewardImage->TintColor = Engine::Color::Clear();
    }

    // The player's own level counts as active, so only levels above it are drawn unlit.
    bool inactive = level > playerCurrentLevel;
    const char* content = mShowsReward
                              ? (inactive ? InactiveRewardAnimationState : ActiveRewardAnimationState)
                              : (inactive ? InactiveLevelAnimationState : ActiveLevelAnimationState);
    // Set-up shows the end state at once; only the animations below move.
    for (auto* player : {&_directionPlayablesController, &_contentPlayablesController}) {
        if (!*player) continue;
        // The direction clip was started above, so for that player the loop only jumps to the end.
        if (player == &_contentPlayablesController) (*player)->Play(content);
        if (const auto* clip = (*player)->ActiveClip()) (*player)->SetTime(clip->Duration());
    }
}

Engine::Task DriverLevelPanelWidget::AnimateIn() {
    if (!_contentPlayablesController) co_return;
    // A std::string, so the comparisons below match the text and not the pointers. A lit cell
    // matches neither name, and nor does one whose transition has already been played, so a second
    // call does nothing.
    std::string clip = _contentPlayablesController->ActiveClipName();
    const char* transition = clip == InactiveLevelAnimationState ? InactiveToActiveTransitionAnimation
                             : clip == InactiveRewardAnimationState
                                 ? InactiveToActiveRewardTransitionAnimation
                                 : nullptr;
    if (!transition) co_return;
    Engine::Handle<Vantle::PlayablesController> player = _contentPlayablesController;
    player->Play(transition);
    // The copied handle lets the wait end if the clip player is destroyed before the clip is over.
    co_await Engine::WaitUntil([player] { return !player || player->IsFinished(); });
}

Engine::Task DriverLevelPanelWidget::AnimateTo(float targetFill, float duration) {
    float from = mCurrentFill;
    float time = 0;
    // A duration of zero or less skips the loop, and with it the division by duration, and goes
    // straight to the end fill.
    while (duration > 0 && time < duration) {
        co_await Engine::NextFrame();
        // Capped so that the last step lands exactly on the target: at 0.49 of 0.5 seconds, a
        // frame of 0.02 gives 0.5 and a ratio of 1.
        time = std::min(time + Engine::Time::DeltaTime(), duration);
        ShowFill(Engine::Mathf::Lerp(from, targetFill, time / duration));
    }
    // The kept fill changes only here, so CurrentFill gives the old value while the bar moves.
    // From 0.8 with a target of 0.3 it stays 0.8.
    mCurrentFill = std::max(mCurrentFill, targetFill);
    ShowFill(mCurrentFill);
}

void DriverLevelPanelWidget::Describe(Engine::FieldTable<DriverLevelPanelWidget>& fields) {
    fields.Add("_directionPlayablesController", &DriverLevelPanelWidget::_directionPlayablesController);
    fields.Add("_contentPlayablesController", &DriverLevelPanelWidget::_contentPlayablesController);
    fields.Add("_rewardText", &DriverLevelPanelWidget::_rewardText);
    fields.Add("_rewardLevelText", &DriverLevelPanelWidget::_rewardLevelText);
    fields.Add("_levelText", &DriverLevelPanelWidget::_levelText);
    fields.Add("_fillImage", &DriverLevelPanelWidget::_fillImage);
    fields.Add("_rewardImage", &DriverLevelPanelWidget::_rewardImage);
    fields.Add("_rewardTierImage", &DriverLevelPanelWidget::_rewardTierImage);
    fields.Add("_rewardTierBackgroundImage", &DriverLevelPanelWidget::_rewardTierBackgroundImage);
    fields.Add("_tiers", &DriverLevelPanelWidget::_tiers);
}

} // namespace Tandor
