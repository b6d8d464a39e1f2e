/// A running average of frame lengths, from which the benchmark picks the game's quality level.
#pragma once

namespace Tandor {

class AverageFPSTracker {
public:
    float AverageFrameLength = 0; ///< Seconds.
    int FramesRecorded = 0;

    void Record(float deltaTime); ///< Seconds.
    void Reset();
    /// Whole frames a second, truncated; 0 before any time was recorded.
    int AverageFPS() const;

private:
    float mTotalTime = 0; ///< Seconds.
};

} // namespace Tandor
