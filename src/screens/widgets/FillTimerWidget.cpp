/*
 * Draws the time left until a deadline as a fill amount and a state clip. Setup passes the
 * deadline to the countdown text, which is then the source of the remaining time. UpdateAnimation
 * draws from that value and stores it, and ComponentUpdate compares against the stored value to
 * decide when to draw again.
 */
#include "screens/widgets/FillTimerWidget.h"

#include "engine/core/Mathf.h"
#include "engine/ui/UIImage.h"
#include "framework/ui/PlayablesController.h"
#include "screens/widgets/CountdownTimerText.h"

#include <cmath>

namespace Tandor {

// Without a countdown text the time left reads as 0, which UpdateAnimation shows as expired.
double FillTimerWidget::Remaining() const {
    return _timerText ? _timerText->TimeReminaing().TotalSeconds() : 0;
}

void FillTimerWidget::Setup(Engine::DateTime expireDateTimeUTC) {
    if (_timerText) _timerText->SetTargetDateTimeUTC(expireDateTimeUTC);
    UpdateAnimation(float(Remaining()));
}

void FillTimerWidget::UpdateAnimation(float secondsRemaining) {
    if (_proceduralImage)
        _proceduralImage->FillAmount =
            _maximumDurationSeconds > 0
                ? Engine::Mathf::Clamp01(float(secondsRemaining / _maximumDurationSeconds))
                : 0;
    mLastUpdateSecondsRemaining = secondsRemaining;
    // The tests run from the shortest limit up, so the most urgent look wins. With the default
    // limits 1200 gives alert, 2400 warning and 7200 idle; exactly 1800 is still warning.
    const std::string& clip = secondsRemaining <= 0                         ? ExpiredAnimationState
                              : secondsRemaining < _alertRemainingSeconds   ? AlertAnimationState
                              : secondsRemaining < _warningRemainingSeconds ? WarningAnimationState
                                                                            : IdleAnimationState;
    if (_playablesController && _playablesController->ActiveClipName() != clip)
        _playablesController->Play(clip);
}

void FillTimerWidget::ComponentUpdate() {
    if (_maximumDurationSeconds <= 0) return;
    double remaining = Remaining();
    // The absolute difference also catches a deadline that was moved later.
    if (std::fabs(remaining - mLastUpdateSecondsRemaining) > UpdateSecondsInterval)
        UpdateAnimation(float(remaining));
}

void FillTimerWidget::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    for (const std::string* clip :
         {&IdleAnimationState, &WarningAnimationState, &AlertAnimationState, &ExpiredAnimationState})
        needs.Clip(*clip, "PlayablesController");
}

void FillTimerWidget::Describe(Engine::FieldTable<FillTimerWidget>& fields) {
    fields.Add("MaximumDurationSeconds", &FillTimerWidget::_maximumDurationSeconds);
    fields.Add("WarningRemainingSeconds", &FillTimerWidget::_warningRemainingSeconds);
    fields.Add("AlertRemainingSeconds", &FillTimerWidget::_alertRemainingSeconds);
    fields.Add("PlayablesController", &FillTimerWidget::_playablesController);
    fields.Add("TimerText", &FillTimerWidget::_timerText);
    fields.Add("ProceduralImage", &FillTimerWidget::_proceduralImage);
}

} // namespace Tandor
