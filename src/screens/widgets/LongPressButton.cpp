/*
 * Counts a hold down frame by frame while the button is pressed and has a listener of either kind,
 * and invokes the event when the count runs out. A frame in which either condition fails puts the
 * full duration back.
 */
#include "screens/widgets/LongPressButton.h"

#include "engine/scene/Time.h"

#include <algorithm>

namespace Tandor {

Engine::Event<>::ListenerId LongPressButton::AddLongPressListener(std::function<void()> callback) {
    ++mListenerCount;
    return _onLongPress.Add(std::move(callback));
}

void LongPressButton::RemoveLongPressListener(Engine::Event<>::ListenerId id) {
    _onLongPress.Remove(id);
    mListenerCount = std::max(mListenerCount - 1, 0);
}

void LongPressButton::AddEditorLongPressListener(std::function<void()> callback) {
    ++mEditorListeners;
    _onLongPress.Add(std::move(callback));
}

float LongPressButton::LongPressPercentageComplete() const {
    // With 0.5 seconds left of 2 this gives 0.75. Once the event has fired nothing is left, so the
    // result drops to 0 rather than staying at 1.
    if (mPressedDurationRemaining <= 0 || _longPressDuration <= 0) return 0;
    return 1 - mPressedDurationRemaining / _longPressDuration;
}

void LongPressButton::Update() {
    Button::Update();
    if (State() == States::Pressed && IsHandlingLongPress()) {
        if (mPressedDurationRemaining > 0) {
            mPressedDurationRemaining -= Engine::Time::DeltaTime();
            // Stays at or below zero until released, so one hold raises one event.
            if (mPressedDurationRemaining <= 0) _onLongPress.Invoke();
        }
    } else {
        mPressedDurationRemaining = _longPressDuration;
    }
}

void LongPressButton::Describe(Engine::FieldTable<LongPressButton>& fields) {
    fields.Base<Engine::Button>();
    fields.Add("LongPressDuration", &LongPressButton::_longPressDuration);
}

} // namespace Tandor
