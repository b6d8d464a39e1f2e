/// Counts how long sign-in has waited for the player's game data and says, once, when the wait
/// has run out.
#pragma once

namespace Tandor {

class DataWaitTimer {
public:
    int TimeoutSeconds = 5; ///< Above 0.

    void Start() {
        mElapsed = 0;
        mWaiting = true;
    }
    void Stop() { mWaiting = false; }
    bool Waiting() const { return mWaiting; }
    float Elapsed() const { return mElapsed; } ///< Seconds of unscaled time.

    /// Adds a frame's unscaled seconds; true on the one frame that reaches the limit, which also
    /// ends the wait. Reaching it exactly counts: frames of a fixed length land on whole seconds.
    bool Advance(float unscaledSeconds) {
        if (!mWaiting) return false;
        float before = mElapsed;
        mElapsed += unscaledSeconds;
        const float limit = float(TimeoutSeconds);
        if (before < limit && mElapsed >= limit) {
            mWaiting = false;
            return true;
        }
        return false;
    }

private:
    float mElapsed = 0;
    bool mWaiting = false;
};

} // namespace Tandor
