/*
 * Shows the daily points balance as text and as a bar that moves towards it. Setup writes the new
 * text at once and gives mCounter its target; Update then steps the counter frame by frame and
 * copies its fill to the slider.
 */
#include "screens/menu/missions/DailyMissionRewardWidget.h"

#include "engine/scene/Time.h"
#include "engine/ui/widgets/Slider.h"
#include "framework/ui/PlayablesController.h"
#include "screens/widgets/LocalisedText.h"

namespace Tandor {

void DailyMissionRewardWidget::Setup(int dailyPointsBalance, int dailyPointsTarget) {
    if (_progressionText)
        _progressionText->SetParameters({float(dailyPointsBalance), float(dailyPointsTarget)});
    // The balance is compared with what the counter holds before SetTarget runs, so an unchanged
    // balance stays idle and a different one flashes.
    if (_playablesController)
        _playablesController->Play(dailyPointsBalance == mCounter.Current() ? IdleStateAnimation
                                                                            : TransitionFlashAnimation);
    mCounter.AnimationDuration = _animationDuration;
    mCounter.SetTarget(dailyPointsBalance, dailyPointsTarget);
    ShowFill();
}

// Redraws the bar from the given balance at once; the text and clip are left as they were.
void DailyMissionRewardWidget::ResetWidget(int dailyPointsBalance) {
    mCounter.Reset(dailyPointsBalance);
    ShowFill();
}

void DailyMissionRewardWidget::ShowFill() {
    if (_slider) _slider->SetValue(mCounter.Fill());
}

void DailyMissionRewardWidget::Update() {
    // At the target the slider is not written again, so a resting bar costs only this test.
    if (mCounter.IsAtTarget()) return;
    // The counter keeps the fraction of a point between frames, so a slow bar still arrives.
    mCounter.Step(Engine::Time::DeltaTime());
    ShowFill();
}

void DailyMissionRewardWidget::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Clip(IdleStateAnimation, "_playablesController")
        .Clip(TransitionFlashAnimation, "_playablesController");
}

void DailyMissionRewardWidget::Describe(Engine::FieldTable<DailyMissionRewardWidget>& fields) {
    fields.Add("_animationDuration", &DailyMissionRewardWidget::_animationDuration);
    fields.Add("_playablesController", &DailyMissionRewardWidget::_playablesController);
    fields.Add("_progressionText", &DailyMissionRewardWidget::_progressionText);
    fields.Add("_slider", &DailyMissionRewardWidget::_slider);
}

} // namespace Tandor
