#include "screens/menu/missions/DailyPointsCounter.h"

#include <algorithm>
#include <cmath>

namespace Tandor {

float DailyPointsCounter::Fill() const {
    if (mMaximumBalance <= 0) return mCurrentBalance > 0 ? 1.f : 0.f;
    return std::clamp(float(mCurrentBalance) / float(mMaximumBalance), 0.f, 1.f);
}

void DailyPointsCounter::Step(float seconds) {
    if (mCurrentBalance == mTargetBalance) return;
    if (mMaximumBalance <= 0 || AnimationDuration <= 0 || !(seconds > 0)) {
        // Nothing sensible to animate over: show the balance.
        mCurrentBalance = mTargetBalance;
        mCarry = 0;
        return;
    }
    mCarry += seconds * float(mMaximumBalance) / AnimationDuration;
    const float whole = std::floor(mCarry);
    mCarry -= whole;
    int steps = int(std::min(whole, float(2 * mMaximumBalance + 2)));
    // A target below the shown value means the balance passed the daily target: run to the end
    // of the bar, then on from the start.
    if (mTargetBalance < mCurrentBalance) {
        const int toEnd = mMaximumBalance - mCurrentBalance;
        if (steps <= toEnd) {
            mCurrentBalance += steps;
            return;
        }
        steps -= std::max(toEnd, 0);
        mCurrentBalance = 0;
    }
    mCurrentBalance = std::min(mCurrentBalance + steps, mTargetBalance);
    if (mCurrentBalance == mTargetBalance) mCarry = 0;
}

} // namespace Tandor
