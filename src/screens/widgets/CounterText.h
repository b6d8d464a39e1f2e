/// Counts a number towards a target over a time and writes it into one placeholder of a
/// localised text: scores and coins that roll up.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Handle.h"
#include "framework/ui/UIViewComponent.h"

namespace Tandor {

class LocalisedText;

class CounterText : public Vantle::UIViewComponent {
public:
    Engine::Handle<LocalisedText> _text;
    int _parameterIndex = 0;
    float _defaultDuration = 2; ///< Seconds.
    int _decimals = 0;

    float Value() const { return mValue; }
    /// Rounded to the decimals, ties to even.
    void SetValue(float value);

    void SnapTo(float targetValue);
    void CountTo(float targetValue) { CountToFrom(targetValue, mInitialValue, _defaultDuration); }
    void CountTo(float targetValue, float duration) { CountToFrom(targetValue, mInitialValue, duration); }
    void CountToFrom(float targetValue, float initialValue) {
        CountToFrom(targetValue, initialValue, _defaultDuration);
    }
    void CountToFrom(float targetValue, float initialValue, float duration);

    static void Describe(Engine::FieldTable<CounterText>& fields);

protected:
    void ComponentUpdate() override;

private:
    void Write();

    float mCurrentTime = 0; ///< Seconds into the count.
    float mDuration = 1;    ///< Seconds.
    float mTargetValue = 0, mInitialValue = 0, mValue = 0;
};

} // namespace Tandor
