/*
 * Keeps the mean frame length as total time over frame count, and inverts it on request: a mean of
 * 0.03 seconds reads as 33.
 */
#include "screens/race/AverageFPSTracker.h"

#include <cmath>

namespace Tandor {

void AverageFPSTracker::Record(float deltaTime) {
    mTotalTime += deltaTime;
    ++FramesRecorded;
    AverageFrameLength = mTotalTime / static_cast<float>(FramesRecorded);
}

void AverageFPSTracker::Reset() {
    mTotalTime = 0;
    FramesRecorded = 0;
    AverageFrameLength = 0;
}

int AverageFPSTracker::AverageFPS() const {
    if (AverageFrameLength == 0) return 0;
    float fps = 1.0f / AverageFrameLength;
    // A tiny mean can make the division infinite, and casting that to int is undefined.
    if (!std::isfinite(fps)) return 0;
    return static_cast<int>(std::trunc(fps));
}

} // namespace Tandor
