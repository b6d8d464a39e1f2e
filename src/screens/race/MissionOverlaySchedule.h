/// When each widget of the mission progress overlay comes and goes: one after another, a stagger
/// apart, each for a fixed time, and the whole overlay done once the last has gone.
#pragma once

#include <functional>

namespace Tandor {

class MissionOverlaySchedule {
public:
    float ShowDuration = 2;       ///< Seconds each widget stays.
    float MissionStagger = 0.75f; ///< Seconds between one widget and the next.

    void Start(int widgetCount);
    /// Moves the clock on by `deltaTime` seconds and reports the widgets that appear and go in
    /// that step. True once the overlay should close.
    bool Advance(float deltaTime, const std::function<void(int)>& show, const std::function<void(int)>& hide);

    float DurationShown() const { return mDurationShown; }
    int WidgetCount() const { return mDisplayingWidgetCount; }

private:
    float mDurationShown = 0; ///< Seconds.
    int mDisplayingWidgetCount = 0;
};

} // namespace Tandor
