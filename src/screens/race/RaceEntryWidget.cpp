/*
 * Runs the ticket timer as a small state machine. Setup chooses the starting look from the entry,
 * and ComponentUpdate then takes a running timer through the attention look to the expired one
 * while it drains the bar. The mExpired and mAttention flags keep a clip from being started again
 * on every update.
 */
#include "screens/race/RaceEntryWidget.h"

#include "engine/core/Mathf.h"
#include "engine/ui/widgets/Slider.h"
#include "framework/ui/PlayablesController.h"
#include "screens/widgets/CountdownTimerText.h"

namespace Tandor {

void RaceEntryWidget::Play(const char* clip) {
    if (Playables) Playables->Play(clip);
}

void RaceEntryWidget::SetBar(float value) {
    if (Slider) Slider->SetValue(value, false);
}

void RaceEntryWidget::Setup(const RaceEntryTicket* entry) {
    mExpired = false;
    mAttention = false;
    if (!entry) {
        SetDisabled();
        return;
    }
    // A closed entry takes the snap clip at once; a ticket that runs out on screen plays the
    // longer-named Expired clip from ComponentUpdate instead.
    if (!entry->IsOpen) {
        SetExpired(true);
        return;
    }
    Play(ActiveAnimationName);
    if (TimeRemaining) TimeRemaining->SetTargetDateTimeUTC(entry->CloseTime);
    mTicketDurationTime = entry->TicketDuration;
}

void RaceEntryWidget::SetDisabled() {
    mExpired = true;
    SetBar(0);
    Play(DisabledAnimationName);
}

void RaceEntryWidget::SetExpired(bool snap) {
    mExpired = true;
    SetBar(0);
    Play(snap ? ExpiredSnapAnimationName : ExpiredAnimationName);
}

void RaceEntryWidget::SetAttention() {
    mAttention = true;
    Play(AttentionAnimationName);
}

void RaceEntryWidget::ComponentUpdate() {
    if (mExpired || !TimeRemaining) return;
    double secondsLeft = TimeRemaining->TimeReminaing().TotalSeconds();
    if (secondsLeft <= 0) {
        SetExpired(false);
        return;
    }
    if (!mAttention && secondsLeft <= TicketAttentionTime) SetAttention();
    // The bar shows the share of the ticket still left: with a 120-second ticket and 30 seconds to
    // go it stands at 30 / 120 = 0.25.
    SetBar(Engine::Mathf::InverseLerp(0, mTicketDurationTime, static_cast<float>(secondsLeft)));
}

void RaceEntryWidget::Describe(Engine::FieldTable<RaceEntryWidget>& fields) {
    fields.Add("TimeRemaining", &RaceEntryWidget::TimeRemaining);
    fields.Add("Slider", &RaceEntryWidget::Slider);
    fields.Add("Playables", &RaceEntryWidget::Playables);
    fields.Add("TicketAttentionTime", &RaceEntryWidget::TicketAttentionTime);
}

} // namespace Tandor
