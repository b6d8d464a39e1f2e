/*
 * Binds the title data's field names to members, links the records to each other after a refresh,
 * and answers lookups and scoring questions on the result. DeriveAfterRefresh works downwards from
 * regions to tiers to tracks, because each level empties its child list before the next level
 * fills it, and it finishes with the legend ghosts, which the track pass may have added to. The
 * lookups return pointers into the maps, or null for an unknown id, and the scoring methods change
 * nothing.
 */
#include "gamedata/title/TitleData.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cmath>

namespace Tandor {

namespace {

std::string PathJoin(const char* folder, const std::string& name) {
    return std::string(folder) + "/" + name;
}

// Serves const and mutable maps alike, and the returned pointer is const when the map is. Unlike
// operator[], a miss adds no entry.
template <class Map>
auto* Find(Map& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

float FloorRatingAverage(int sum, int count) {
    if (count <= 0) return 0;
    float mean = float(sum) / float(count);
    // Steps of 0.1 are counted, floored and scaled back, so a sum of 200 over 3 ratings is 66.67
    // and becomes 66.6, not 66.7.
    return std::floor(mean / 0.1f) * 0.1f;
}

// The index is zero-based while the field names count from 01; any index other than 1 or 2 falls
// back to the first spread.
const std::vector<int>& TitleData::TitleParameters::GetMissionSpread(int index) const {
    if (index == 1) return MissionSpread_02;
    if (index == 2) return MissionSpread_03;
    return MissionSpread_01;
}

const std::vector<int>& TitleData::TitleParameters::GetMissionSpreadVIP(int index) const {
    return index == 1 ? MissionSpreadVIP_02 : MissionSpreadVIP_01;
}

// Each string is the key under which the field table knows the member, so it has to match the data
// even if the member is renamed.
void TitleData::TitleParameters::Describe(Engine::FieldTable<TitleParameters>& fields) {
    fields.Add("XPPerLevel", &TitleData::TitleParameters::XPPerLevel);
    fields.Add("XPPerMillisecond", &TitleData::TitleParameters::XPPerMillisecond);
    fields.Add("PremiumUpgradeCostPerMinute", &TitleData::TitleParameters::PremiumUpgradeCostPerMinute);
    fields.Add("PremiumUpgradeMinimumMinutesRemaining",
               &TitleData::TitleParameters::PremiumUpgradeMinimumMinutesRemaining);
    fields.Add("MaxDisplayedLevel", &TitleData::TitleParameters::MaxDisplayedLevel);
    fields.Add("DailyPointsTargetThreshold", &TitleData::TitleParameters::DailyPointsTargetThreshold);
    fields.Add("TrackUnlockCurrencyCostCap", &TitleData::TitleParameters::TrackUnlockCurrencyCostCap);
    fields.Add("TrackCurrencyPerThresholdReward",
               &TitleData::TitleParameters::TrackCurrencyPerThresholdReward);
    fields.Add("TicketsPerThresholdReward", &TitleData::TitleParameters::TicketsPerThresholdReward);
    fields.Add("MissionSpread_01", &TitleData::TitleParameters::MissionSpread_01);
    fields.Add("MissionSpread_02", &TitleData::TitleParameters::MissionSpread_02);
    fields.Add("MissionSpread_03", &TitleData::TitleParameters::MissionSpread_03);
    fields.Add("MissionSpreadVIP_01", &TitleData::TitleParameters::MissionSpreadVIP_01);
    fields.Add("MissionSpreadVIP_02", &TitleData::TitleParameters::MissionSpreadVIP_02);
    fields.Add("BenchmarkId", &TitleData::TitleParameters::BenchmarkId);
    fields.Add("TicketRefreshDuration", &TitleData::TitleParameters::TicketRefreshDuration);
    fields.Add("TicketRefreshDurationVIP", &TitleData::TitleParameters::TicketRefreshDurationVIP);
    fields.Add("TicketCurrencyCap", &TitleData::TitleParameters::TicketCurrencyCap);
    fields.Add("TicketCurrencyCapVIP", &TitleData::TitleParameters::TicketCurrencyCapVIP);
    fields.Add("TierDatabaseVersion", &TitleData::TitleParameters::TierDatabaseVersion);
    fields.Add("MissionSpreadCount", &TitleData::TitleParameters::MissionSpreadCount);
    fields.Add("MissionSpreadVIPCount", &TitleData::TitleParameters::MissionSpreadVIPCount);
}

// ImagePath and MissionId are left out because DeriveAfterRefresh computes them from ImageId and
// the map key.
void TitleData::Mission::Describe(Engine::FieldTable<Mission>& fields) {
    fields.Add("TitleStringId", &Mission::TitleStringId);
    fields.Add("ShortTitleDescriptionId", &Mission::ShortTitleDescriptionId);
    fields.Add("DescriptionStringId", &Mission::DescriptionStringId);
    fields.Add("ProgressStringId", &Mission::ProgressStringId);
    fields.Add("Function", &Mission::Function);
    fields.Add("ImageId", &Mission::ImageId);
    fields.Add("PointsReward", &Mission::PointsReward);
    fields.Add("Value", &Mission::Value);
}

void TitleData::Region::Describe(Engine::FieldTable<Region>& fields) {
    fields.Add("NameStringId", &Region::NameStringId);
    fields.Add("VehicleId", &Region::VehicleId);
}

void TitleData::Tier::Describe(Engine::FieldTable<Tier>& fields) {
    fields.Add("RegionId", &Tier::RegionId);
    fields.Add("NameStringId", &Tier::NameStringId);
    fields.Add("IconImageId", &Tier::IconImageId);
    fields.Add("BackgroundImageId", &Tier::BackgroundImageId);
    fields.Add("RewardImageId", &Tier::RewardImageId);
    fields.Add("RequiredDriverLevel", &Tier::RequiredDriverLevel);
}

Medal TitleData::Track::MedalForTime(int time) const {
    // Zero or a negative time means no time was set; without this check it would pass the gold
    // comparison below.
    if (time <= 0 || MedalTimes.size() < 3) return Medal::None;
    // The times run from slowest to fastest, so gold is tested first: a gold time also beats
    // silver and bronze. With 60000, 55000 and 50000, a time of 54000 earns silver, and exactly
    // 50000 still earns gold.
    if (time <= MedalTimes[2]) return Medal::Gold;
    if (time <= MedalTimes[1]) return Medal::Silver;
    if (time <= MedalTimes[0]) return Medal::Bronze;
    return Medal::None;
}

void TitleData::Track::Describe(Engine::FieldTable<Track>& fields) {
    fields.Add("RegionId", &Track::RegionId);
    fields.Add("TierId", &Track::TierId);
    fields.Add("SceneName", &Track::SceneName);
    fields.Add("ImageId", &Track::ImageId);
    fields.Add("UnlockCurrencyCost", &Track::UnlockCurrencyCost);
    fields.Add("QualifyingTime", &Track::QualifyingTime);
    fields.Add("MedalTimes", &Track::MedalTimes);
    fields.Add("XPReward", &Track::XPReward);
}

// TrackId is not bound, since it comes from the key of TrackLegendGhosts.
void TitleData::GhostMetadata::Describe(Engine::FieldTable<GhostMetadata>& fields) {
    fields.Add("Id", &GhostMetadata::Id);
    fields.Add("Name", &GhostMetadata::Name);
    fields.Add("RaceType", &GhostMetadata::RaceType);
    fields.Add("Time", &GhostMetadata::Time);
    fields.Add("IsFallback", &GhostMetadata::IsFallback);
}

void TitleData::Describe(Engine::FieldTable<TitleData>& fields) {
    fields.Base<Vantle::Database>();
    fields.Add("ServerBuildVersion", &TitleData::ServerBuildVersion);
    fields.Add("ServerBuildRegion", &TitleData::ServerBuildRegion);
    fields.Add("Parameters", &TitleData::Parameters);
    fields.Add("Missions", &TitleData::Missions);
    fields.Add("LocalisationStrings", &TitleData::LocalisationStrings);
    fields.Add("Regions", &TitleData::Regions);
    fields.Add("Tiers", &TitleData::Tiers);
    fields.Add("Tracks", &TitleData::Tracks);
    fields.Add("TrackSkillRatings", &TitleData::TrackSkillRatings);
    fields.Add("TrackLegendGhosts", &TitleData::TrackLegendGhosts);
    fields.Add("DeviceTiering", &TitleData::DeviceTiering);
    fields.Add("WorldRecordFallbackName", &TitleData::WorldRecordFallbackName);
}

const TitleData::GhostMetadata* TitleData::GetTrackLegendGhost(const std::string& trackId) const {
    return Find(TrackLegendGhosts, trackId);
}
const TitleData::Track* TitleData::FindTrack(const std::string& id) const {
    return Find(Tracks, id);
}
const TitleData::Tier* TitleData::FindTier(const std::string& id) const {
    return Find(Tiers, id);
}
const TitleData::Region* TitleData::FindRegion(const std::string& id) const {
    return Find(Regions, id);
}
const std::vector<int>* TitleData::FindSkillRatings(const std::string& trackId) const {
    return Find(TrackSkillRatings, trackId);
}

int TitleData::LevelForPoints(int points) const {
    if (Parameters.XPPerLevel == 0) return 1;
    // Integer division drops the part level: 2500 points at 1000 per level give 2 + 1 = 3.
    return points / Parameters.XPPerLevel + 1;
}

int TitleData::PointsForLevel(int level) const {
    // Counterpart of LevelForPoints: level 3 at 1000 per level starts at 2000, and level 1 at 0.
    return Parameters.XPPerLevel * (level - 1);
}

float TitleData::CalculateLeagueRating(int currentRank, int maximumRank) const {
    // A single rank would make the divisor below zero in value, so it is answered before the
    // division.
    if (maximumRank < 2) return 0;
    // Ranks count from 1 here: the first gets 100 and the last 0. Multiplying before the integer
    // division keeps the percentage; rank 3 of 8 gives 500 / 7 = 71, whereas dividing first would
    // give 0.
    int quotient = (maximumRank - currentRank) * 100 / (maximumRank - 1);
    return std::floor(float(quotient) / 0.1f) * 0.1f;
}

int TitleData::CalculateTrackSkillRating(const std::vector<int>& trackSkillRatings, int time) {
    if (time <= 0 || trackSkillRatings.size() != 100) return -1;
    // Expects times in rising order, since the first entry that is not faster than the given time
    // decides. A time between the first and second entries stops at i = 1 and rates 99; one equal
    // to the last entry rates 1.
    for (int i = 0; i < 100; ++i)
        if (trackSkillRatings[size_t(i)] >= time) return 100 - i;
    return -1;
}

// Child lists are emptied before they are refilled, so running this again does not list a tier or
// track twice. Changes go through it.value(), while it->second is used for reading.
void TitleData::DeriveAfterRefresh() {
    // Title data without the key reads as an empty name.
    if (WorldRecordFallbackName.empty()) WorldRecordFallbackName = "Gridmark Series";
    for (auto it = Missions.begin(); it != Missions.end(); ++it) {
        it.value().ImagePath = PathJoin(Globals::UIDailyMissionsDataResourceKey, it->second.ImageId);
        it.value().MissionId = it->first;
    }
    int regionIndex = 0;
    for (auto it = Regions.begin(); it != Regions.end(); ++it) {
        Region& region = it.value();
        // Region indexes follow the iteration order of the map and run across the whole title,
        // unlike tier and track indexes, which restart within each parent.
        region.Index = regionIndex++;
        region.Id = it->first;
        region.Tiers.clear();
    }
    for (auto it = Tiers.begin(); it != Tiers.end(); ++it) {
        Tier& tier = it.value();
        tier.Id = it->first;
        tier.Tracks.clear();
        if (auto region = Regions.find(tier.RegionId); region != Regions.end()) {
            // The list's size before the push is the position the tier is about to take, so Index
            // and the place in Region::Tiers agree. A tier naming an unknown region joins no list
            // and gets no new index.
            tier.Index = static_cast<int>(region->second.Tiers.size());
            region.value().Tiers.push_back(tier.Id);
        }
        tier.IconImagePath = PathJoin(Globals::UITrackDataResourceKey, tier.IconImageId);
        tier.BackgroundImagePath = PathJoin(Globals::UITrackDataResourceKey, tier.BackgroundImageId);
        tier.RewardImagePath = PathJoin(Globals::UITrackDataResourceKey, tier.RewardImageId);
    }
    for (auto it = Tracks.begin(); it != Tracks.end(); ++it) {
        Track& track = it.value();
        track.Id = it->first;
        track.ImagePath = PathJoin(Globals::UITrackDataResourceKey, track.ImageId);
        // A ghost supplied by the data takes precedence; the gold time stands in only for tracks
        // that have none.
        if (!TrackLegendGhosts.contains(track.Id)) {
            if (track.MedalTimes.size() < 3) {
                // Title data at fault: without a gold time there is nothing to race against.
                Engine::Log::Error(fmt::format("Track {0} has fewer than 3 medal times.", track.Id));
            } else {
                GhostMetadata fallback;
                fallback.Id = Parameters.BenchmarkId;
                fallback.Name = WorldRecordFallbackName;
                fallback.RaceType = Globals::RaceType_Campaign;
                fallback.Time = track.MedalTimes[2];
                fallback.IsFallback = true;
                TrackLegendGhosts[track.Id] = fallback;
            }
        }
        // Looked up again after the step above, so that a fallback added just now also supplies
        // the time and name. A track with neither keeps the legend fields it had.
        if (const GhostMetadata* legend = GetTrackLegendGhost(track.Id)) {
            track.LegendTime = legend->Time;
            track.LegendName = legend->Name;
        }
        if (auto tier = Tiers.find(track.TierId); tier != Tiers.end()) {
            // Same rule as for tiers: the index equals the position in Tier::Tracks, which
            // LeaderboardResult also uses to place medals and ratings.
            track.Index = static_cast<int>(tier->second.Tracks.size());
            tier.value().Tracks.push_back(track.Id);
        }
    }
    for (auto it = TrackLegendGhosts.begin(); it != TrackLegendGhosts.end(); ++it) {
        it.value().TrackId = it->first;
        // The first table entry is the time that rates 100, so it is set to the legend's time,
        // fallback or not. This has to follow the track loop, or tracks with a fallback would keep
        // the entry from the data. Empty tables are skipped because they have no first entry to
        // write.
        if (auto table = TrackSkillRatings.find(it->first);
            table != TrackSkillRatings.end() && !table->second.empty())
            table.value()[0] = it->second.Time;
    }
}

} // namespace Tandor
