/*
 * Turns a raw leaderboard row into what a screen can show. Construction settles which name is
 * visible, and ProcessResults then works out medals, ratings and level from the row's track
 * statistics. That second step looks tracks up in the tier lists that
 * TitleData::DeriveAfterRefresh builds, so it has to run after them; with empty lists every
 * statistic is skipped.
 */
#include "gamedata/title/LeaderboardResult.h"

#include "gamedata/title/TitleData.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tandor {

LeaderboardResult::LeaderboardResult(LeaderboardEntry entry, const std::string& displayName, bool isFriend)
    : mEntry(std::move(entry)) {
    if (!displayName.empty()) {
        DisplayNameSafe = displayName;
        return;
    }
    auto tagged = [&](const char* tag) {
        return std::find(mEntry.ProfileTags.begin(), mEntry.ProfileTags.end(), tag) !=
               mEntry.ProfileTags.end();
    };
    // A name under review stays visible to friends, while a banned or empty one gives way to the
    // placeholder for them too.
    bool hide = (tagged(Globals::Tag_DisplayNameReview) && !isFriend) ||
                tagged(Globals::Tag_DisplayNameBan) || mEntry.DisplayName.empty();
    DisplayNameSafe = hide ? PlaceholderName(mEntry.Id) : mEntry.DisplayName;
}

std::string LeaderboardResult::PlaceholderName(const std::string& playerId) {
    return fmt::format(SafeNameFormat, playerId.substr(0, 5));
}

PlayerData::TierResult& LeaderboardResult::GetOrCreateTierResult(const std::string& tierId, int tracksCount) {
    // An existing result is returned untouched, so tracksCount matters only on the first call for
    // a tier; a negative count gives empty lists.
    auto [it, added] = TierResults.try_emplace(tierId);
    if (added) {
        size_t count = size_t(std::max(0, tracksCount));
        it.value().Medals.assign(count, Medal::None);
        it.value().SkillRatings.assign(count, -1);
    }
    return it.value();
}

void LeaderboardResult::ProcessResults(const TitleData& titleData) {
    TierResults.clear();
    MedalTally = {0, 0, 0};
    int sum = 0, count = 0;
    for (const auto& [name, value] : mEntry.ProfileStatistics) {
        // Statistics whose name is not a track id are passed over here.
        const TitleData::Track* track = titleData.FindTrack(name);
        if (!track) continue;
        const TitleData::Tier* tier = titleData.FindTier(track->TierId);
        if (!tier) continue;
        auto position = std::find(tier->Tracks.begin(), tier->Tracks.end(), name);
        if (position == tier->Tracks.end()) continue;
        // The place in the tier's track list is also the slot in both result vectors, which are
        // sized from that list.
        size_t index = size_t(position - tier->Tracks.begin());
        PlayerData::TierResult& result = GetOrCreateTierResult(tier->Id, int(tier->Tracks.size()));
        int time = Globals::LeaderboardTimeToRaceTime(value);
        if (const std::vector<int>* table = titleData.FindSkillRatings(name)) {
            int rating = TitleData::CalculateTrackSkillRating(*table, time);
            if (rating >= 0) {
                result.SkillRatings[index] = rating;
                sum += rating;
                ++count;
            }
        } else {
            result.SkillRatings[index] = -1;
        }
        Medal medal = track->MedalForTime(time);
        result.Medals[index] = medal;
        if (medal != Medal::None) ++MedalTally[size_t(medal)];
    }
    // Tiers without any time still get an entry, filled with Medal::None and -1.
    for (const auto& [id, tier] : titleData.Tiers)
        GetOrCreateTierResult(id, int(tier.Tracks.size()));
    int perLevel = titleData.Parameters.XPPerLevel;
    // Whole levels only: 2500 points at 1000 per level give 2.
    Score = perLevel == 0 ? 0 : mEntry.StatValue / perLevel;
    if (count > 0) AverageSkillRating = FloorRatingAverage(sum, count);
    Processed = true;
}

} // namespace Tandor
