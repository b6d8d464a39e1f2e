#include "screens/menu/missions/DailyPointsCounter.h"

#include <algorithm>
#include <cmath>

namespace Tandor {

float DailyPointsCounter::Fill() const {
    if (mMaximum <= 0) return mCurrent > 0 ? 1.f : 0.f;
    return std::clamp(float(mCurrent) / float(mMaximum), 0.f, 1.f);
}

void DailyPointsCounter::Step(float seconds) {
    if (mCurrent == mTarget) return;
    if (mMaximum <= 0 || AnimationDuration <= 0 || !(seconds > 0)) {
        // Nothing sensible to animate over: show the balance.
        mCurrent = mTarget;
        mCarry = 0;
        return;
    }
    mCarry += seconds * float(mMaximum) / AnimationDuration;
    const float whole = std::floor(mCarry);
    mCarry -= whole;
    int steps = int(std::min(whole, float(2 * mMaximum + 2)));
    // A target below the shown value means the balance passed the daily target: run to the end
    // of the bar, then on from the start.
    if (mTarget < mCurrent) {
        const int toEnd = mMaximum - mCurrent;
        if (steps <= toEnd) {
            mCurrent += steps;
            return;
        }
        steps -= std::max(toEnd, 0);
        mCurrent = 0;
    }
    mCurrent = std::min(mCurrent + steps, mTarget);
    if (mCurrent == mTarget) mCarry = 0;
}

} // namespace Tandor
