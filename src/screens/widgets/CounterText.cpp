/*
 * Interpolates from mInitialValue to mTargetValue over mDuration, rounding each value before it
 * goes into the text. A count is running while mCurrentTime is below mDuration.
 */
#include "screens/widgets/CounterText.h"

#include "engine/core/Mathf.h"
#include "engine/scene/Time.h"
#include "screens/widgets/LocalisedText.h"

#include <cmath>

namespace Tandor {

void CounterText::SetValue(float value) {
    double scale = std::pow(10.0, _decimals);
    // With one decimal, 2.25 becomes 22.5, rounds to 22 and gives 2.2.
    mValue = float(std::nearbyint(double(value) * scale) / scale);
}

void CounterText::Write() {
    if (_text) _text->SetParameter(mValue, _parameterIndex);
}

void CounterText::SnapTo(float targetValue) {
    mTargetValue = mInitialValue = targetValue;
    // Time equal to the duration marks the count as over, so ComponentUpdate leaves the value
    // alone.
    mCurrentTime = mDuration;
    SetValue(targetValue);
    Write();
}

void CounterText::CountToFrom(float targetValue, float initialValue, float duration) {
    mTargetValue = targetValue;
    mInitialValue = initialValue;
    mCurrentTime = 0;
    mDuration = duration;
    SetValue(initialValue);
    Write();
}

void CounterText::ComponentUpdate() {
    if (!(mCurrentTime < mDuration)) return;
    mCurrentTime += Engine::Time::DeltaTime();
    if (mDuration > mCurrentTime) {
        SetValue(Engine::Mathf::Lerp(mInitialValue, mTargetValue, mCurrentTime / mDuration));
    } else {
        // The target is set directly, so overshooting the time does no harm, and a later CountTo
        // starts from it.
        SetValue(mTargetValue);
        mInitialValue = mTargetValue;
    }
    Write();
}

void CounterText::Describe(Engine::FieldTable<CounterText>& fields) {
    fields.Add("Text", &CounterText::_text);
    fields.Add("ParameterIndex", &CounterText::_parameterIndex);
    fields.Add("DefaultDuration", &CounterText::_defaultDuration);
    fields.Add("Decimals", &CounterText::_decimals);
}

} // namespace Tandor
