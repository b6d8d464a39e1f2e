/// What each tutorial test race asks of the player, and the thresholds of the tips given after a
/// run that fell short. Shared by the test race and its goal overlay.
#pragma once

#include "engine/core/fields/FieldTable.h"

#include <string>
#include <vector>

namespace Tandor {

struct FTUEEventParameters {
    std::string EventOneGoalStringId;
    int MaximumCollisions = 0; ///< Wall hits of a passing run of the first event.
    std::string EventTwoGoalStringId;
    int RequiredDriftZones = 0; ///< Drift zones of a passing run of the second event.
    std::string EventThreeGoalStringId;
    int TipThresholdWalls = 0;
    int TipThresholdDriftZones = 0;
    float TipThresholdDriftAngle = 0; ///< Degrees.
    float TipThresholdSteerDeceleration = 0;
    std::vector<int> MedalTimes; ///< ms: bronze, silver, gold; gold is the third event's target.
    std::string RestartTutorialHeaderStringId;
    std::string RestartInputActionStringId;
    std::vector<std::string> RestartTutorialStringIds;
    int RestartTutorialThreshold = 2; ///< Failed runs before the restart advice.

    /// The gold time in ms, or -1 when the medal times are short of it.
    int GoldTime() const { return MedalTimes.size() > 2 ? MedalTimes[2] : -1; }

    static void Describe(Engine::FieldTable<FTUEEventParameters>& fields);
};

} // namespace Tandor
