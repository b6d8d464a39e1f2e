/// Where a lap time sits on the post-race time line: slow times to the left, from the qualifying
/// time through bronze, silver and gold to the track's fastest time at the right.
#pragma once

#include <array>

namespace Tandor {

struct ProgressionLineScale {
    int QualifyingTime = 0;          ///< Milliseconds.
    std::array<int, 3> MedalTimes{}; ///< Bronze, silver, gold in milliseconds.
    int FastestTrackTime = 0;        ///< Milliseconds.

    /// Layout units along the line: the right edge of the qualifying cap, the left and right
    /// edges of each medal's rectangle, the left edge of the legends cap.
    float QualifyCapRight = 0;
    std::array<float, 3> MedalLeft{}, MedalRight{};
    float TrackLegendsLeft = 0;

    float XOffsetForTime(int time) const;
    /// 0 is the left end of the scroll view, 1 the right.
    float ScrollPositionForTime(int time, bool hasClaimed) const;
};

} // namespace Tandor
