/*
 * Turns raw touches into a held flag, and drives the button's clips, image alpha and optional
 * follow-the-finger placement. FixedUpdate feeds Poll, which asks HitTest whether a touch lies in
 * the touch area and compares the answer with the previous tick to catch the moment of pressing.
 * The setters change the interactable and disabled flags, which gate the next poll and must both
 * allow a press, and start the matching clip at once.
 */
#include "race/touch/TouchButton.h"

#include "engine/core/Mathf.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInputModule.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/PlayablesController.h"
#include "framework/ui/RectUtils.h"

namespace Tandor {

void TouchButton::Play(const std::string& clip) {
    // A view that is away keeps its looks switched off.
    if (_playablesController && _playablesController->Enabled()) _playablesController->Play(clip);
}

void TouchButton::PlayResting() {
    Play(mInteractable ? IdleAnimation : DisabledInteractionAnimation);
}

// Switches the touch area's object; while that is inactive HitTest reports no press. Clearing the
// previous-tick flag lets a finger already resting there count as a new press.
void TouchButton::SetActive(bool active) {
    mWasPressed = false;
    if (_touchArea) _touchArea->GetSceneObject().SetActive(active);
}

void TouchButton::SetInteractable(bool interactable) {
    mInteractable = interactable;
    PlayResting();
}

void TouchButton::SetDisabled(bool disabled, bool showReminder) {
    mDisabled = disabled;
    // Disabling wins over the reminder, which can only play when the button comes back.
    if (disabled)
        Play(DisabledAnimation);
    else if (showReminder)
        Play(ReminderAnimation);
    else
        PlayResting();
}

void TouchButton::SetAttentionState(bool attention) {
    if (attention)
        Play(AttentionAnimation);
    else
        PlayResting();
}

void TouchButton::EnableComponent() {
    SetEnabled(true);
    mPressed = false;
    mWasPressed = false;
}

void TouchButton::DisableComponent() {
    SetEnabled(false);
    // Dropped here so that Pressed reads false at once, without waiting for another poll.
    mPressed = false;
    mWasPressed = false;
}

bool TouchButton::HitTest(const Engine::Input& input) {
    if (!_touchArea || !_touchArea->GetSceneObject().ActiveInHierarchy()) return false;
    bool hit = false;
    for (const Engine::Touch& touch : input.Touches()) {
        // A finger that has just lifted can still be in the list, but it no longer holds the
        // button.
        if (touch.Phase == Engine::TouchPhase::Ended || touch.Phase == Engine::TouchPhase::Canceled) continue;
        if (!_touchArea->ContainsScreenPoint(touch.Position)) continue;
        hit = true;
        // The loop goes on after a hit, so with two fingers inside the area the later one in the
        // list sets the position.
        mCurrentTouchPosition = _touchArea->ScreenToLocal(touch.Position);
    }
    return hit;
}

void TouchButton::Poll(const Engine::Input& input, float deltaTime) {
    if (!mDisabled && mInteractable) {
        mPressed = HitTest(input);
        // Runs on the tick a press begins: held for three ticks in a row, the button starts this
        // clip once.
        if (mPressed && !mWasPressed) Play(TouchedAnimation);
        if (mPressed && _moveToTouchPosition && _imageContainer) {
            _imageContainer->AnchoredPosition = mCurrentTouchPosition;
            if (_repositionBounds)
                Vantle::RectTransformUtils::ClampToBounds(*_imageContainer, *_repositionBounds);
        }
        if (_buttonImage) {
            Engine::Color color = _buttonImage->TintColor;
            // The velocity member carries the smoothing from one poll to the next, so it must not
            // be reset between them.
            color.a = Engine::Mathf::SmoothDamp(color.a, mPressed ? _pressedOpacity : _idleOpacity,
                                                mButtonOpacityVelocity, _opacityVelocity, deltaTime);
            _buttonImage->TintColor = color;
        }
    } else {
        // A blocked button drops its press even with the finger still down. Once unblocked, that
        // same finger counts as a new press and plays the touched clip.
        mPressed = false;
    }
    mWasPressed = mPressed;
}

void TouchButton::FixedUpdate() {
    Poll(Engine::UISystem::Main().Input().Device(), Engine::Time::DeltaTime());
}

// Names every clip field that Play can be given, so a new clip belongs here as well as in
// Describe.
void TouchButton::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    for (const std::string* clip : {&IdleAnimation, &TouchedAnimation, &DisabledInteractionAnimation,
                                    &DisabledAnimation, &AttentionAnimation, &ReminderAnimation})
        needs.Clip(*clip, "_playablesController");
}

void TouchButton::Describe(Engine::FieldTable<TouchButton>& fields) {
    fields.Add("_playablesController", &TouchButton::_playablesController);
    fields.Add("_buttonImage", &TouchButton::_buttonImage);
    fields.Add("_touchArea", &TouchButton::_touchArea);
    fields.Add("_imageContainer", &TouchButton::_imageContainer);
    fields.Add("_repositionBounds", &TouchButton::_repositionBounds);
    fields.Add("_idleOpacity", &TouchButton::_idleOpacity);
    fields.Add("_pressedOpacity", &TouchButton::_pressedOpacity);
    fields.Add("_opacityVelocity", &TouchButton::_opacityVelocity);
    fields.Add("_moveToTouchPosition", &TouchButton::_moveToTouchPosition);
    fields.Add("IdleAnimation", &TouchButton::IdleAnimation);
    fields.Add("TouchedAnimation", &TouchButton::TouchedAnimation);
    fields.Add("DisabledInteractionAnimation", &TouchButton::DisabledInteractionAnimation);
    fields.Add("DisabledAnimation", &TouchButton::DisabledAnimation);
    fields.Add("AttentionAnimation", &TouchButton::AttentionAnimation);
    fields.Add("ReminderAnimation", &TouchButton::ReminderAnimation);
}

} // namespace Tandor
