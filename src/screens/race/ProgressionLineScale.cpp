#include "screens/race/ProgressionLineScale.h"

#include "engine/core/Mathf.h"

namespace Tandor {

namespace {

// Times run the other way to offsets (faster is further right), so each segment maps its slow end
// to its left edge. Equal ends (a record on the gold time) put the time at the segment's start.
float Along(int time, int slow, int fast, float left, float right) {
    float t = Engine::Mathf::InverseLerp(static_cast<float>(slow), static_cast<float>(fast),
                                         static_cast<float>(time));
    return Engine::Mathf::Lerp(left, right, t);
}

} // namespace

float ProgressionLineScale::XOffsetForTime(int time) const {
    const auto& m = MedalTimes;
    if (time <= 0 || time > QualifyingTime) return 0;
    if (time > m[0]) return Along(time, QualifyingTime, m[0], QualifyCapRight, MedalLeft[0]);
    if (time > m[1]) return Along(time, m[0], m[1], MedalRight[0], MedalLeft[1]);
    if (time > m[2]) return Along(time, m[1], m[2], MedalRight[1], MedalLeft[2]);
    return Along(time, m[2], FastestTrackTime, MedalRight[2], TrackLegendsLeft);
}

float ProgressionLineScale::ScrollPositionForTime(int time, bool hasClaimed) const {
    const auto& m = MedalTimes;
    if (time < 0) return 0;
    if (time > m[2]) return time > m[1] ? 0.0f : 1.0f;
    if (!hasClaimed) return 1;
    return 0.9f + 0.1f * Engine::Mathf::InverseLerp(static_cast<float>(m[2]),
                                                    static_cast<float>(FastestTrackTime),
                                                    static_cast<float>(time));
}

} // namespace Tandor
