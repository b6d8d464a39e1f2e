#include "screens/race/RewardWidget.h"

#include "engine/ui/UIImage.h"
#include "framework/ui/PlayablesController.h"
#include "screens/widgets/LocalisedText.h"

namespace Tandor {

void RewardWidget::Setup(Engine::Handle<Engine::UISprite> icon, Engine::Handle<Engine::UISprite> thumbnail,
                         int rewardAmount, bool replace) {
    if (_iconImage) _iconImage->Sprite = std::move(icon);
    if (_thumbnailImage) _thumbnailImage->Sprite = std::move(thumbnail);
    if (_valueText) _valueText->SetParameter(static_cast<float>(rewardAmount), 0);
    if (_playablesController)
        _playablesController->Play(replace ? TransitionReplaceAnimation : IdleStateAnimation);
}

void RewardWidget::Consume() {
    if (_playablesController) _playablesController->Play(ConsumeStateAnimation);
}

bool RewardWidget::IsFinished() const {
    return !_playablesController || _playablesController->IsFinished();
}

void RewardWidget::Describe(Engine::FieldTable<RewardWidget>& fields) {
    fields.Add("_playablesController", &RewardWidget::_playablesController);
    fields.Add("_valueText", &RewardWidget::_valueText);
    fields.Add("_iconImage", &RewardWidget::_iconImage);
    fields.Add("_thumbnailImage", &RewardWidget::_thumbnailImage);
}

} // namespace Tandor
