/// A button that also raises an event when it is held down long enough; its ordinary click
/// still works as before.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/ui/widgets/Button.h"

#include <functional>

namespace Tandor {

class LongPressButton : public Engine::Button {
public:
    /// Listeners bound in content count as handling long presses; code adds its own below.
    Engine::Event<> _onLongPress;

    Engine::Event<>::ListenerId AddLongPressListener(std::function<void()> callback);
    void RemoveLongPressListener(Engine::Event<>::ListenerId id);
    bool IsHandlingLongPress() const { return mListenerCount > 0 || mEditorListeners > 0; }
    /// 0 to 1 of the current hold.
    float LongPressPercentageComplete() const;
    float LongPressDuration() const { return _longPressDuration; }
    void SetLongPressDuration(float seconds) { _longPressDuration = seconds; }
    /// For listeners that content binds: they hold the button in long-press mode.
    void AddEditorLongPressListener(std::function<void()> callback);

    static void Describe(Engine::FieldTable<LongPressButton>& fields);

protected:
    void Update() override;

private:
    float _longPressDuration = 2;         ///< Seconds held before the event.
    float mPressedDurationRemaining = -1; ///< Seconds of the current hold left.
    int mListenerCount = 0;
    int mEditorListeners = 0;
};

} // namespace Tandor
