/*
 * Keeps one running clock and reports the widgets whose start or end the latest step crossed;
 * Start() resets it for each run.
 */
#include "screens/race/MissionOverlaySchedule.h"

namespace Tandor {

void MissionOverlaySchedule::Start(int widgetCount) {
    mDurationShown = 0;
    mDisplayingWidgetCount = widgetCount < 0 ? 0 : widgetCount;
}

bool MissionOverlaySchedule::Advance(float deltaTime, const std::function<void(int)>& show,
                                     const std::function<void(int)>& hide) {
    float t0 = mDurationShown;
    float t1 = t0 + deltaTime;
    mDurationShown = t1;
    for (int i = 0; i < mDisplayingWidgetCount; ++i) {
        float start = MissionStagger * static_cast<float>(i);
        float end = start + ShowDuration;
        if (t1 > start && start >= t0) {
            if (show) show(i);
        } else if (t1 >= end && end > t0) {
            if (hide) hide(i);
        }
    }
    // Three widgets at the default times: the last ends at 3.5 s, and this turns true past 4.25 s.
    return t1 > MissionStagger * static_cast<float>(mDisplayingWidgetCount) + ShowDuration;
}

} // namespace Tandor
