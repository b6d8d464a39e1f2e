/*
 * Reads the pressed flags of five touch buttons as steering, throttle, brake and restart values,
 * and passes state changes back to the buttons. The readers only need a button to be set, since
 * each button keeps its own flag up to date; the state setters also skip a button that is switched
 * off or inactive. SetFromPreset takes over a player's layout: it places four containers and
 * chooses automatic throttle, which switches off the accelerator's touch area.
 */
#include "race/touch/TouchButtonsInputBinding.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "race/touch/TouchButton.h"
#include "race/touch/UserTouchInputControlScheme.h"

namespace Tandor {

bool TouchButtonsInputBinding::Held(const Engine::Handle<TouchButton>& button) {
    return button && button->Pressed();
}

bool TouchButtonsInputBinding::Live(const Engine::Handle<TouchButton>& button) {
    // The handle is tested first because the other two tests go through it. An enabled button
    // under an inactive parent does not count as live.
    return button && button->ComponentEnabled() && button->GetSceneObject().ActiveInHierarchy();
}

float TouchButtonsInputBinding::Steering() const {
    if (Held(_steerLeftButton)) return -1;
    if (Held(_steerRightButton)) return 1;
    return 0;
}

float TouchButtonsInputBinding::Throttle() const {
    // Automatic throttle does not yield to the brake: with the brake held, this still returns 1
    // while Brake returns 1 beside it, and weighing the two is left to the caller.
    if (_autoAccelerate) return 1;
    return Held(_acceleratorButton) ? 1.0f : 0.0f;
}

float TouchButtonsInputBinding::Brake() const {
    return Held(_brakeButton) ? 1.0f : 0.0f;
}

bool TouchButtonsInputBinding::Restart() const {
    return Held(_restartButton);
}

void TouchButtonsInputBinding::Start() {
    // Matches the accelerator's touch area to the initial setting; SetFromPreset does the same
    // again when a layout changes it.
    if (_acceleratorButton) _acceleratorButton->SetActive(!_autoAccelerate);
}

void TouchButtonsInputBinding::ApplyRect(Engine::RectTransform& container,
                                         const UserTouchInputControlScheme::Rect& rect) {
    // With the pivot at the lower-left corner and both anchors on the parent's centre, the
    // anchored position is the offset from that centre to the corner. X -300, Y -200, Width 150
    // and Height 100 cover -300 to -150 across and -200 to -100 upwards.
    container.Pivot = {0, 0};
    container.AnchorMin = {0.5f, 0.5f};
    container.AnchorMax = {0.5f, 0.5f};
    // Sizes are set against the current anchors, so the anchors have to be in place first.
    container.SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, rect.Width);
    container.SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, rect.Height);
    container.AnchoredPosition = {rect.X, rect.Y};
}

void TouchButtonsInputBinding::SetFromPreset(const UserTouchInputControlScheme& layout) {
    // Stored first because the next line reads it back. Each handle below is tested by itself, so
    // one unset container does not keep the others from being placed.
    _autoAccelerate = layout.AutoAccelerate;
    if (_acceleratorButton) _acceleratorButton->SetActive(!_autoAccelerate);
    if (_steerLeftButtonContainer) ApplyRect(*_steerLeftButtonContainer, layout.Left);
    if (_steerRightButtonContainer) ApplyRect(*_steerRightButtonContainer, layout.Right);
    if (_brakeButtonContainer) ApplyRect(*_brakeButtonContainer, layout.Brake);
    if (_acceleratorButtonContainer) ApplyRect(*_acceleratorButtonContainer, layout.Accelerator);
}

void TouchButtonsInputBinding::ForEachLive(const std::function<void(TouchButton&)>& f) const {
    for (const Engine::Handle<TouchButton>* button :
         {&_restartButton, &_brakeButton, &_acceleratorButton, &_steerLeftButton, &_steerRightButton})
        if (Live(*button)) f(**button);
}

void TouchButtonsInputBinding::SetRestartInteractable(bool interactable) {
    // A change sent while the button is not live is dropped, not kept for later: a button shown
    // afterwards stays in its earlier state until told again.
    if (Live(_restartButton)) _restartButton->SetInteractable(interactable);
}

void TouchButtonsInputBinding::SetDisabled(bool disabled, bool showReminder) {
    // Restart is handled apart from the loop because it never plays the reminder; when it comes
    // back it goes straight to its resting look.
    if (Live(_restartButton)) _restartButton->SetDisabled(disabled, false);
    for (const Engine::Handle<TouchButton>* button :
         {&_brakeButton, &_acceleratorButton, &_steerLeftButton, &_steerRightButton})
        if (Live(*button)) (*button)->SetDisabled(disabled, showReminder);
}

void TouchButtonsInputBinding::SetAttentionState(bool accelerator, bool brake, bool left, bool right,
                                                 bool restart) {
    const std::pair<const Engine::Handle<TouchButton>*, bool> wanted[] = {{&_acceleratorButton, accelerator},
                                                                          {&_brakeButton, brake},
                                                                          {&_steerLeftButton, left},
                                                                          {&_steerRightButton, right},
                                                                          {&_restartButton, restart}};
    // A false flag is skipped and not passed on, so calls add up: one for the accelerator and a
    // second for the brake put both into attention.
    for (auto [button, on] : wanted)
        if (on && Live(*button)) (*button)->SetAttentionState(true);
}

void TouchButtonsInputBinding::StopAttentionState() {
    ForEachLive([](TouchButton& button) { button.SetAttentionState(false); });
}

void TouchButtonsInputBinding::SetExpiredState() {
    if (Live(_restartButton)) _restartButton->SetAttentionState(true);
}

void TouchButtonsInputBinding::Describe(Engine::FieldTable<TouchButtonsInputBinding>& fields) {
    fields.Add("_autoAccelerate", &TouchButtonsInputBinding::_autoAccelerate);
    fields.Add("_restartButton", &TouchButtonsInputBinding::_restartButton);
    fields.Add("_brakeButton", &TouchButtonsInputBinding::_brakeButton);
    fields.Add("_acceleratorButton", &TouchButtonsInputBinding::_acceleratorButton);
    fields.Add("_steerLeftButton", &TouchButtonsInputBinding::_steerLeftButton);
    fields.Add("_steerRightButton", &TouchButtonsInputBinding::_steerRightButton);
    fields.Add("_brakeButtonContainer", &TouchButtonsInputBinding::_brakeButtonContainer);
    fields.Add("_acceleratorButtonContainer", &TouchButtonsInputBinding::_acceleratorButtonContainer);
    fields.Add("_steerLeftButtonContainer", &TouchButtonsInputBinding::_steerLeftButtonContainer);
    fields.Add("_steerRightButtonContainer", &TouchButtonsInputBinding::_steerRightButtonContainer);
}

} // namespace Tandor
