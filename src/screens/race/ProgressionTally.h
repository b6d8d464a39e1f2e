/// The clock of the post-race tally: walks a time down from the qualifying time to the session's
/// best, quickly over ground already earned, slowly where it pays, stopping on each medal crossed
/// and counting experience for every millisecond gained over the previous best.
#pragma once

#include "screens/race/ProgressionLineScale.h"

namespace Tandor {

class ProgressionTally {
public:
    /// Seconds to cross one medal segment, or the legends segment, with and without points.
    float PointsSegmentDuration = 1, NoPointsSegmentDuration = 0.5f;
    float PointsLegendsDuration = 3, NoPointsLegendsDuration = 1.5f;
    float XPPerMillisecond = 0.1f;

    struct Step {
        int AnimatedTime = 0;  ///< Milliseconds.
        int CrossedMedal = -1; ///< 0 bronze, 1 silver, 2 gold; -1 when none was crossed.
        bool MedalEarnedBefore = false;
        bool EarnedBefore = false; ///< The time reached was already the player's before.
        bool Done = false;
    };

    /// Times in milliseconds; a previous best at or below 0 means none.
    void Start(const ProgressionLineScale& scale, int sessionStartBest, int sessionBest);
    /// Moves on by one frame of `deltaTime` seconds; skipping jumps straight to the session best.
    Step Advance(float deltaTime, bool skip);

    void AddMedalPoints(int points) { mMedalXP += points; }
    /// Points so far at the animated time.
    int XPValue() const;
    int AnimatedTime() const { return mAnimatedTime; }
    bool Done() const { return mAnimatedTime <= mSessionBest; }

private:
    ProgressionLineScale mScale;
    int mStart = -1, mSessionBest = 0, mAnimatedTime = 0;
    int mMedalXP = 0;
};

} // namespace Tandor
