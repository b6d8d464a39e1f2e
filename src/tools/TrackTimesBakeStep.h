/// The bake step for the campaign's times: the autopilot races each track of the title data,
/// and its runs become the track's medal and qualifying times, skill-rating table, gold and record
/// ghosts; the tutorial track gets its three ghosts.
#pragma once

#include "tools/ContentPaths.h"

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

namespace Tandor::Tools {

/// What the runs on one track measured, in milliseconds.
struct MeasuredTrack {
    std::string Id;
    int TierIndex = 0; ///< 0 for the first tier, which forgives the most.
    int Record = 0;    ///< The fastest run.
    int Gold = 0;      ///< A typical good run: the middle one of the autopilot's variants.
    int Careful = 0;   ///< A careful first lap: no drifts, bends with room to spare.
    int Reckless = -1; ///< Never braking, scraping the walls; −1 when it never finished.
};

/// The times the title data takes from one track's runs.
struct TrackTimes {
    int QualifyingTime = 0;
    std::array<int, 3> MedalTimes{}; ///< Bronze, silver, gold.
    std::vector<int> SkillRatings;   ///< 100 rising entries, from the record to qualifying.
};

/// Medals from the runs: gold at the autopilot's typical run and never within 3 % of the record,
/// bronze at a careful first lap and never within 15 % of gold, silver between; qualifying far enough above
/// bronze that even a reckless run qualifies on the first tier. Every time rounds up to a tenth of a second.
TrackTimes TimesFor(const MeasuredTrack& run);

/// Writes <baked>/server/track-times.json, <baked>/ghosts/campaign/<track>.ghost (the record, the
/// track's legend), <baked>/ghosts/gold/<track>.ghost and <baked>/ghosts/tutorial/<k>.ghost.
/// Redone only when a track scene or the program changed. Throws std::runtime_error naming every
/// track the autopilot could not finish.
void BakeTrackTimes(const ContentPaths& paths, std::ostream& out);

} // namespace Tandor::Tools
