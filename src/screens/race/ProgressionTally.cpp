/*
 * Each Advance picks a speed from the segment the clock is in and from whether the previous best
 * is already passed, then cuts the move short at that best or at a medal. Start must run first,
 * since it sets the scale and bounds that Advance and XPValue read.
 */
#include "screens/race/ProgressionTally.h"

#include <algorithm>
#include <cmath>

namespace Tandor {

void ProgressionTally::Start(const ProgressionLineScale& scale, int sessionStartBest, int sessionBest) {
    mScale = scale;
    mStart = sessionStartBest;
    mSessionBest = std::max(sessionBest, 0);
    mAnimatedTime = scale.QualifyingTime;
    mMedalXP = 0;
}

ProgressionTally::Step ProgressionTally::Advance(float deltaTime, bool skip) {
    const auto& m = mScale.MedalTimes;
    const int frameStart = mAnimatedTime;
    Step step;
    if (Done()) {
        step.AnimatedTime = mAnimatedTime;
        step.Done = true;
        return step;
    }

    bool paying = mStart <= 0 || frameStart <= mStart;
    float duration;
    int length;
    if (frameStart > m[0])
        length = mScale.QualifyingTime - m[0];
    else if (frameStart > m[1])
        length = m[0] - m[1];
    else if (frameStart > m[2])
        length = m[1] - m[2];
    else
        length = m[2] - mScale.FastestTrackTime;
    if (frameStart > m[2])
        duration = paying ? PointsSegmentDuration : NoPointsSegmentDuration;
    else
        duration = paying ? PointsLegendsDuration : NoPointsLegendsDuration;

    float speed = std::max(duration > 0 ? static_cast<float>(length) / (duration * 1000) : 0.25f, 0.25f);
    // At the slowest speed a frame under 4 ms would move less than a millisecond and the tally
    // would never end; every frame moves at least one.
    int drop = std::max(static_cast<int>(std::trunc(speed * deltaTime * 1000)), 1);
    mAnimatedTime = std::max(frameStart - drop, mSessionBest);
    // Landing exactly on the previous best makes the next frame begin as a paying one, with the
    // paying duration.
    if (mStart > 0 && frameStart > mStart && mAnimatedTime < mStart) mAnimatedTime = mStart;
    if (skip) mAnimatedTime = mSessionBest;

    for (int i = 0; i < 3; ++i) {
        // Medal times fall from bronze to gold, so a long or skipped frame stops at the first one
        // passed and leaves the rest to later calls. The strict test keeps a medal just reached
        // from matching again.
        if (m[i] < frameStart && m[i] >= mAnimatedTime) {
            step.CrossedMedal = i;
            // A best exactly on the medal time had that medal already.
            step.MedalEarnedBefore = mStart > 0 && mStart <= m[i];
            mAnimatedTime = m[i];
            break;
        }
    }
    step.EarnedBefore = mStart > 0 && mStart < mAnimatedTime;
    step.AnimatedTime = mAnimatedTime;
    step.Done = Done();
    return step;
}

int ProgressionTally::XPValue() const {
    // With a best of 60000 and the clock at 58495, 1505 ms at the default rate give floor(150.5) =
    // 150.
    int previous = mStart > 0 ? mStart : mScale.QualifyingTime;
    int xp = mMedalXP;
    if (mAnimatedTime < previous)
        xp += static_cast<int>(std::floor(XPPerMillisecond * static_cast<float>(previous - mAnimatedTime)));
    return xp;
}

} // namespace Tandor
