/*
 * Shows the gameplay settings and keeps the value texts in step with their sliders. OnCreated
 * attaches the view's own listeners, and Setup puts in the stored values on each entry of the tab.
 * Both turn the ghost offset into seconds through GhostOffsetSeconds, so the text reads the same
 * whether the value was loaded or dragged.
 */
#include "screens/menu/options/GameplayOptionsView.h"

#include <cmath>

namespace Tandor {

float GameplayOptionsView::GhostOffsetSeconds(float millis) {
    // nearbyint follows the current rounding mode, which is to the nearest, halves to even.
    return float(std::nearbyint(millis * 0.1f)) * 0.01f;
}

void GameplayOptionsView::OnCreated() {
    Vantle::UIView::OnCreated();
    // The value texts follow their sliders on their own.
    if (VolumeSlider)
        VolumeSlider->ValueChanged.Add(*this, [this](float value) {
            // The text is tested at each change, not when the listener is added, so a view without
            // it still works.
            if (_volumeValueText) _volumeValueText->SetParameter(value, 0);
        });
    if (GhostOffsetSlider)
        GhostOffsetSlider->ValueChanged.Add(*this, [this](float value) {
            if (_ghostOffsetValueText) _ghostOffsetValueText->SetParameter(GhostOffsetSeconds(value), 0);
        });
}

void GameplayOptionsView::Setup(float volume, int ghostOffsetMillis, std::vector<std::string> tiersStrings,
                                int selectedTier, int units, bool isVIP) {
    if (VolumeSlider) VolumeSlider->SetValue(volume, false);
    // Written directly, so the text is right on entry without relying on the slider to report the
    // value.
    if (_volumeValueText) _volumeValueText->SetParameter(volume, 0);
    if (GhostOffsetSlider) {
        GhostOffsetSlider->SetValue(float(ghostOffsetMillis), false);
        // Without VIP the stored offset is still shown, but the slider cannot be moved.
        GhostOffsetSlider->SetInteractable(isVIP);
    }
    if (_ghostOffsetValueText)
        _ghostOffsetValueText->SetParameter(GhostOffsetSeconds(float(ghostOffsetMillis)), 0);
    if (TiersWidget) TiersWidget->Setup(std::move(tiersStrings), selectedTier);
    // Only 1 switches the toggle on; any other value counts as metric.
    if (UnitSystemToggle) UnitSystemToggle->SetInitialState(units == 1);
    if (_ghostOffsetPlayable) _ghostOffsetPlayable->Play(isVIP ? IdleAnimationState : LockedAnimationState);
    // The badge tells a player without VIP that the setting needs it.
    if (_vipBadge) _vipBadge->Play(isVIP ? VIPNoneAnimationState : VIPBothAnimationState);
}

void GameplayOptionsView::Describe(Engine::FieldTable<GameplayOptionsView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("ControlsButton", &GameplayOptionsView::ControlsButton);
    fields.Add("VolumeSlider", &GameplayOptionsView::VolumeSlider);
    fields.Add("GhostOffsetSlider", &GameplayOptionsView::GhostOffsetSlider);
    fields.Add("UnitSystemToggle", &GameplayOptionsView::UnitSystemToggle);
    fields.Add("TiersWidget", &GameplayOptionsView::TiersWidget);
    fields.Add("_ghostOffsetPlayable", &GameplayOptionsView::_ghostOffsetPlayable);
    fields.Add("_vipBadge", &GameplayOptionsView::_vipBadge);
    fields.Add("_volumeValueText", &GameplayOptionsView::_volumeValueText);
    fields.Add("_ghostOffsetValueText", &GameplayOptionsView::_ghostOffsetValueText);
}

} // namespace Tandor
