/*
 * Switches the banner between its hidden and expired looks by playing a clip and, for the expired
 * look, points the time text at the session's end; a handle that isn't set is skipped.
 */
#include "screens/race/RaceFinishedWidget.h"

#include "framework/ui/PlayablesController.h"
#include "screens/widgets/CountdownTimerText.h"

namespace Tandor {

void RaceFinishedWidget::Hide() {
    if (PlayablesController) PlayablesController->Play(HiddenAnimationName);
}

void RaceFinishedWidget::SetExpired(Engine::DateTime sessionEndTime) {
    if (SessionRemainingTime) SessionRemainingTime->SetTargetDateTimeUTC(sessionEndTime);
    if (PlayablesController) PlayablesController->Play(SessionExpiredAnimation);
}

void RaceFinishedWidget::Describe(Engine::FieldTable<RaceFinishedWidget>& fields) {
    fields.Add("SessionRemainingTime", &RaceFinishedWidget::SessionRemainingTime);
    fields.Add("PlayablesController", &RaceFinishedWidget::PlayablesController);
}

} // namespace Tandor
