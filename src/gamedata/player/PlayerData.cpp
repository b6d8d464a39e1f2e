/*
 * Holds the player's data, answers queries on it and calls the server functions that act on it.
 * The Describe tables name the fields that are read; dates come as text and are parsed afterwards,
 * by OnAfterDeserialize for passes and by DeriveAfterRefresh for the race entry and the daily
 * missions. DeriveAfterRefresh also works out the points, ghost statuses and VIP level, so it has
 * to run after new data arrives and before these are queried. The server calls build JSON
 * arguments and hand them to Run with the caller's completion.
 */
#include "gamedata/player/PlayerData.h"

#include "application/VantleApplication.h"
#include "engine/core/Log.h"
#include "race/RaceConfig.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Tandor {

using Json = nlohmann::ordered_json;

// The one clock behind the countdowns, CanResume and the VIP derivation in this code, so that they
// agree on the time.
Engine::DateTime ServerTimeNow() {
    return Vantle::VantleApplication::UTCServerTime();
}

// Empty text gives MinValue silently, unreadable text gives it with a logged error. Either way an
// end date read here counts as long past, so callers that want "no end" must test for empty text
// first.
Engine::DateTime ParseUtc(const std::string& text) {
    if (text.empty()) return Engine::DateTime::MinValue();
    if (auto parsed = Engine::DateTime::TryParse(text)) return *parsed;
    Engine::Log::Error(fmt::format("Could not read the date \"{0}\".", text));
    return Engine::DateTime::MinValue();
}

namespace {

// Negative once the moment has passed; it is not cut off at zero.
Engine::TimeSpan Until(Engine::DateTime when) {
    return when - ServerTimeNow();
}

} // namespace

// The names are the keys of CompletedTutorials, so changing one would lose the progress stored
// under it. A value outside the enum gives an empty string, which CompleteTutorial refuses.
std::string PlayerData::TutorialName(Tutorials tutorial) {
    switch (tutorial) {
    case Tutorials::FTUE_Introduction:
        return "FTUE_Introduction";
    case Tutorials::FTUE_DriverLevel:
        return "FTUE_DriverLevel";
    case Tutorials::FTUE_Tickets:
        return "FTUE_Tickets";
    case Tutorials::FTUE_DailyMissions:
        return "FTUE_DailyMissions";
    }
    return {};
}

// Records.

void PlayerData::Currency::Describe(Engine::FieldTable<Currency>& fields) {
    fields.Add("Balance", &Currency::Balance);
    fields.Add("Max", &Currency::Max);
    fields.Add("RechargeTime", &Currency::RechargeTime);
}

void PlayerData::Mission::Describe(Engine::FieldTable<Mission>& fields) {
    fields.Add("MissionId", &Mission::MissionId);
    fields.Add("TrackId", &Mission::TrackId);
    fields.Add("Claimed", &Mission::Claimed);
    fields.Add("VIPLevel", &Mission::VIPLevel);
}

// Counts to ExpireTime, which follows UTCExpireTime only once DeriveAfterRefresh has parsed it.
Engine::TimeSpan PlayerData::MissionCollection::TimeRemaining() const {
    return Until(ExpireTime);
}

void PlayerData::MissionCollection::Describe(Engine::FieldTable<MissionCollection>& fields) {
    fields.Add("UTCExpireTime", &MissionCollection::UTCExpireTime);
    fields.Add("Missions", &MissionCollection::Missions);
}

Engine::TimeSpan PlayerData::VIPSubscriptionItem::TimeRemaining() const {
    return Until(Expiration);
}

// ParseUtc would turn an empty end date into MinValue, an expired pass, so the empty case is
// chosen before it is called. An end date that is present but unreadable still becomes MinValue.
void PlayerData::VIPSubscriptionItem::OnAfterDeserialize() {
    // A pass without an end never runs out.
    Expiration = ExpirationUTC.empty() ? Engine::DateTime::MaxValue() : ParseUtc(ExpirationUTC);
    PurchaseDate = ParseUtc(PurchaseDateUTC);
}

void PlayerData::VIPSubscriptionItem::Describe(Engine::FieldTable<VIPSubscriptionItem>& fields) {
    // The backend's inventory names the two dates so; their texts are read into the dates.
    fields.Add("Expiration", &VIPSubscriptionItem::ExpirationUTC);
    fields.Add("PurchaseDate", &VIPSubscriptionItem::PurchaseDateUTC);
    fields.Add("ItemId", &VIPSubscriptionItem::ItemId);
    fields.Add("UpgradeExpirationUTC", &VIPSubscriptionItem::UpgradeExpirationUTC);
}

// TrackId, Status and VerifiedTime are not in the table: DeriveAfterRefresh fills them in from the
// map key and the statistics.
void PlayerData::TrackResult::Describe(Engine::FieldTable<TrackResult>& fields) {
    fields.Add("Medal", &TrackResult::Medal);
    fields.Add("Time", &TrackResult::Time);
    fields.Add("XPEarnedFromRaceTime", &TrackResult::XPEarnedFromRaceTime);
    fields.Add("XPEarnedFromMedals", &TrackResult::XPEarnedFromMedals);
    fields.Add("DeviceId", &TrackResult::DeviceId);
    fields.Add("Unlocked", &TrackResult::Unlocked);
}

Engine::TimeSpan PlayerData::RaceEntry::TicketTimeRemaining() const {
    return Until(CloseTime);
}
Engine::TimeSpan PlayerData::RaceEntry::SessionTimeRemaining() const {
    return Until(SessionEndTime);
}
Engine::TimeSpan PlayerData::RaceEntry::ResumeWindowTimeRemaining() const {
    return Until(ResumeWindowEndTime);
}

// The device has to match too, so an entry opened on another device is not valid here even for the
// same race type and track.
bool PlayerData::RaceEntry::IsValidEntry(const std::string& raceType, const std::string& trackId,
                                         const std::string& deviceId) const {
    return IsOpen() && RaceType == raceType && TrackId == trackId && DeviceId == deviceId;
}

// The window ends RaceResumePeriod seconds before the entry closes. If that period were 60 s, an
// entry closing at 12:10:00 could be resumed until just before 12:09:00.
bool PlayerData::RaceEntry::CanResume() const {
    return IsOpen() && ServerTimeNow() < ResumeWindowEndTime;
}

void PlayerData::RaceEntry::Describe(Engine::FieldTable<RaceEntry>& fields) {
    fields.Add("Id", &RaceEntry::Id);
    fields.Add("RaceType", &RaceEntry::RaceType);
    fields.Add("TrackId", &RaceEntry::TrackId);
    fields.Add("VehicleId", &RaceEntry::VehicleId);
    fields.Add("CustomGhostId", &RaceEntry::CustomGhostId);
    // Only the date texts are read. CloseTime, SessionEndTime and ResumeWindowEndTime are derived
    // from them, so a change to a text needs DeriveAfterRefresh to take effect.
    fields.Add("UTCCloseTime", &RaceEntry::UTCCloseTime);
    fields.Add("UTCSessionEndTime", &RaceEntry::UTCSessionEndTime);
    fields.Add("TicketDuration", &RaceEntry::TicketDuration);
    fields.Add("DeviceId", &RaceEntry::DeviceId);
}

void PlayerData::Describe(Engine::FieldTable<PlayerData>& fields) {
    fields.Base<Vantle::Database>();
    // Points, VIPLevel and ActiveVIP are left out because they are worked out anew from these
    // fields after each refresh.
    fields.Add("CompletedTutorials", &PlayerData::CompletedTutorials);
    fields.Add("Statistics", &PlayerData::Statistics);
    fields.Add("Currencies", &PlayerData::Currencies);
    fields.Add("ActiveRaceEntry", &PlayerData::ActiveRaceEntry);
    fields.Add("DailyMissions", &PlayerData::DailyMissions);
    fields.Add("VIPSubscriptions", &PlayerData::VIPSubscriptions);
    fields.Add("NextTicketCurrencyUTC", &PlayerData::NextTicketCurrencyUTC);
    fields.Add("TrackUnlockLifetimeSpend", &PlayerData::TrackUnlockLifetimeSpend);
    fields.Add("TrackResults", &PlayerData::TrackResults);
}

// Queries.

int PlayerData::GetStatistic(const std::string& name) const {
    // An unknown name reads as 0, so callers cannot tell it from a statistic that is 0.
    auto it = Statistics.find(name);
    return it == Statistics.end() ? 0 : it->second;
}

int PlayerData::GetTrackTimeStatistic(const std::string& trackId) const {
    // The verified time of a track is kept as the statistic named by the track's id, in
    // leaderboard form, and is converted to a race time here.
    return Globals::LeaderboardTimeToRaceTime(GetStatistic(trackId));
}

const PlayerData::TrackResult* PlayerData::TryGetTrackResult(const std::string& trackId) const {
    // The pointer leads into TrackResults, so it must not be kept across a refresh or another
    // change to the map.
    auto it = TrackResults.find(trackId);
    return it == TrackResults.end() ? nullptr : &it->second;
}

PlayerData::TrackResult* PlayerData::TryGetTrackResult(const std::string& trackId) {
    auto it = TrackResults.find(trackId);
    return it == TrackResults.end() ? nullptr : &it.value();
}

int PlayerData::GetTrackFinishTime(const std::string& trackId) const {
    const TrackResult* result = TryGetTrackResult(trackId);
    // -1 marks a track without a result, which keeps it apart from a stored time of 0.
    return result ? result->Time : -1;
}

GhostStatus PlayerData::GetTrackGhostStatus(const std::string& trackId) const {
    const TrackResult* result = TryGetTrackResult(trackId);
    // This is the status from the last derivation; changing a result's Time does not update it.
    return result ? result->Status : GhostStatus::None;
}

const PlayerData::Currency* PlayerData::GetCurrency(const std::string& currencyId) const {
    auto it = Currencies.find(currencyId);
    return it == Currencies.end() ? nullptr : &it->second;
}

int PlayerData::GetCurrencyBalance(const std::string& currencyId) const {
    const Currency* currency = GetCurrency(currencyId);
    // A currency the player has no record of counts as a balance of 0.
    return currency ? currency->Balance : 0;
}

// Adds what was already spent on tracks to what is still held: with a cap of 100, 70 spent and 30
// held is enough, 69 and 30 is not. The sum is made in 64 bits so that two large int values cannot
// overflow.
bool PlayerData::CanUnlockAllTracks(int trackUnlockCurrencyCostCap) const {
    // Holding exactly the cap is enough to unlock everything, as the server also counts it.
    return trackUnlockCurrencyCostCap <=
           int64_t(TrackUnlockLifetimeSpend) + GetCurrencyBalance(Globals::CurrencyId_Track);
}

bool PlayerData::HasAnyMissingTrackResults() const {
    for (const auto& [id, result] : TrackResults)
        if (result.Status == GhostStatus::Missing) return true;
    return false;
}

// The three outputs are set to zero first, so the caller's old values do not matter. Results with
// the status Cloud or None are in none of the counts, so the sum can be less than the number of
// results.
void PlayerData::GetTrackResultGhostStatus(int& local, int& missing, int& otherDevice) const {
    local = missing = otherDevice = 0;
    for (const auto& [id, result] : TrackResults) {
        if (result.Status == GhostStatus::Local) ++local;
        if (result.Status == GhostStatus::Missing) ++missing;
        if (result.Status == GhostStatus::OtherDevice) ++otherDevice;
    }
}

bool PlayerData::HasCompletedTutorial(Tutorials tutorial) const {
    auto it = CompletedTutorials.find(TutorialName(tutorial));
    // An entry stored as false counts as not completed, the same as no entry.
    return it != CompletedTutorials.end() && it->second;
}

void PlayerData::CompleteTutorial(Tutorials tutorial) {
    std::string name = TutorialName(tutorial);
    // Without this check an invalid value would be stored under an empty key.
    if (name.empty()) {
        Engine::Log::Error(fmt::format("{0} is not a valid Tutorial key.", int(tutorial)));
        return;
    }
    // Changes only the map in this object; nothing is sent from here.
    CompletedTutorials[name] = true;
}

// Derivations.

void PlayerData::DeriveAfterRefresh() {
    // An entry without a close time is skipped, and its derived dates keep the values they had.
    if (ActiveRaceEntry && !ActiveRaceEntry->UTCCloseTime.empty()) {
        RaceEntry& entry = *ActiveRaceEntry;
        entry.CloseTime = ParseUtc(entry.UTCCloseTime);
        entry.SessionEndTime = ParseUtc(entry.UTCSessionEndTime);
        // An unreadable close time is MinValue, and taking the period off it would go below the
        // smallest date. The window then ends at MinValue, so CanResume is false.
        entry.ResumeWindowEndTime =
            entry.CloseTime.Ticks >= int64_t(RaceEntry::RaceResumePeriod * Engine::TimeSpan::TicksPerSecond)
                ? entry.CloseTime.AddSeconds(-RaceEntry::RaceResumePeriod)
                : Engine::DateTime::MinValue();
    }
    if (DailyMissions) DailyMissions->ExpireTime = ParseUtc(DailyMissions->UTCExpireTime);

    // Summed from zero on each run, so that repeated refreshes do not add the same points again.
    Points = 0;
    for (auto it = TrackResults.begin(); it != TrackResults.end(); ++it) {
        TrackResult& result = it.value();
        Points += result.XPEarnedFromMedals + result.XPEarnedFromRaceTime;
        // The map key is the track id; it is copied in so that a result passed on by itself still
        // knows its track.
        if (result.TrackId.empty()) result.TrackId = it->first;
        // Local is the starting value and overwrites any earlier status; the checks below replace
        // it where the verified time says more.
        result.Status = GhostStatus::Local;
        result.VerifiedTime = GetTrackTimeStatistic(it->first);
        // Lower times are better. With a verified time of 61000, a result of 61000 is Cloud, one
        // of 62000 is Missing because the verified time is faster, and one of 60000 stays Local. A
        // verified time below 1 means there is nothing to compare with, so it never leads to
        // Missing.
        if (result.VerifiedTime == result.Time)
            result.Status = GhostStatus::Cloud;
        else if (result.VerifiedTime >= 1 && result.Time > result.VerifiedTime)
            result.Status = GhostStatus::Missing;
    }

    // Both are reset first, so a pass that has expired or gone since the last refresh leaves no
    // level behind.
    VIPLevel = VIPLevels::None;
    ActiveVIP.reset();
    Engine::DateTime now = ServerTimeNow();
    for (const auto& [id, item] : VIPSubscriptions) {
        if (item.HasExpired()) continue;
        // Only the first unexpired basic pass met is taken, and none once a premium pass has been
        // found. An upgrade still in date lifts the level to Premium, while ActiveVIP remains the
        // basic item.
        if (item.ItemId == Globals::VIP_Basic_ItemId && VIPLevel == VIPLevels::None) {
            VIPLevel = VIPLevels::Basic;
            ActiveVIP = item;
            if (!item.UpgradeExpirationUTC.empty() && ParseUtc(item.UpgradeExpirationUTC) > now)
                VIPLevel = VIPLevels::Premium;
        }
        // A premium pass replaces a plain basic one met earlier. After an upgraded basic pass the
        // level is already Premium, so this test fails and the basic item stays in ActiveVIP.
        if (item.ItemId == Globals::VIP_Premium_ItemId && VIPLevel <= VIPLevels::Basic) {
            VIPLevel = VIPLevels::Premium;
            ActiveVIP = item;
        }
    }
}

// Server functions.

namespace {

template <class Result>
void RunTyped(PlayerData& data, const char* function, const Json& args,
              std::function<void(std::optional<Result>)> onComplete) {
    // A default Json is null and would be written as the text "null"; functions without arguments
    // send an empty string instead.
    data.Run<Result>(function, args.is_null() ? std::string() : args.dump(), std::move(onComplete));
}

void RunPlain(PlayerData& data, const char* function, const Json& args,
              std::function<void(bool)> onComplete) {
    // Unlike RunTyped this has no case for null, so callers pass an object.
    data.Run(function, args.dump(), std::move(onComplete));
}

Json Strings(const std::vector<std::string>& values) {
    // Starting from an array makes an empty list go out as []; a default Json would go out as
    // null.
    Json list = Json::array();
    for (const std::string& v : values)
        list.push_back(v);
    return list;
}

} // namespace

void PlayerData::UnlockTrack(const std::string& trackId, BoolCompletion onComplete) {
    // The braces around a single name and value pair make a JSON object, here one with the key
    // "TrackId".
    RunTyped<BoolResult>(*this, "UnlockTrack", Json{{"TrackId", trackId}}, std::move(onComplete));
}

void PlayerData::EnterRace(const RaceConfig& raceConfig, bool raceResume, const std::string& deviceId,
                           BoolCompletion onComplete) {
    Json args = Json::object();
    args["RaceType"] = raceConfig.RaceType;
    args["TrackId"] = raceConfig.TrackId;
    args["CustomGhostId"] = raceConfig.CustomGhostId;
    // Only the first player's vehicle is sent, and an empty id when the config has no players.
    args["VehicleId"] = raceConfig.Players.empty() ? std::string() : raceConfig.Players.front().VehicleId;
    // This key starts in lower case, unlike the others; keys are case-sensitive, so the spelling
    // is part of the request.
    args["raceResume"] = raceResume;
    args["DeviceId"] = deviceId;
    RunTyped<BoolResult>(*this, "EnterRace", args, std::move(onComplete));
}

void PlayerData::ExitRace(const std::string& raceType, const std::string& trackId, int raceFinishTime,
                          const std::string& deviceId,
                          std::function<void(std::optional<RewardResult>)> onComplete) {
    Json args = Json::object();
    args["RaceType"] = raceType;
    args["TrackId"] = trackId;
    args["FinishTime"] = raceFinishTime;
    args["DeviceId"] = deviceId;
    // The answer is read as a RewardResult, whose map carries the rewards by id.
    RunTyped<RewardResult>(*this, "ExitRace", args, std::move(onComplete));
}

void PlayerData::RollbackCampaignTrackTimes(const std::vector<std::string>& trackIds,
                                            SuccessCompletion onComplete) {
    // The function's name on the server is shorter than this method's; the string is what counts
    // for the call.
    RunPlain(*this, "RollbackTrackTimes", Json{{"TrackIds", Strings(trackIds)}}, std::move(onComplete));
}

void PlayerData::ClaimMissionReward(const std::vector<std::string>& missionIds,
                                    std::function<void(std::optional<MissionClaimResult>)> onComplete) {
    RunTyped<MissionClaimResult>(*this, "ClaimMissionReward", Json{{"MissionIds", Strings(missionIds)}},
                                 std::move(onComplete));
}

void PlayerData::SelectMissions(const std::vector<MissionData>& missions, SuccessCompletion onComplete) {
    // Made an array up front, so that choosing no missions sends [] and not null. The keys below
    // are the same as in MissionData::Describe, and a new field has to be added in both places.
    Json list = Json::array();
    for (const MissionData& m : missions)
        list.push_back(Json{{"MissionId", m.MissionId},
                            {"TrackId", m.TrackId},
                            {"VIPLevel", m.VIPLevel},
                            {"PointsReward", m.PointsReward},
                            {"Function", m.Function}});
    RunPlain(*this, "SelectMissions", Json{{"MissionsData", list}}, std::move(onComplete));
}

void PlayerData::EvaluateCurrency(BoolCompletion onComplete) {
    // The null Json makes RunTyped send empty argument text.
    RunTyped<BoolResult>(*this, "EvaluateCurrency", Json(), std::move(onComplete));
}

void PlayerData::UpgradeVIP(BoolCompletion onComplete) {
    RunTyped<BoolResult>(*this, "UpgradeVIP", Json(), std::move(onComplete));
}

void PlayerData::UpdateDisplayName(bool moderation, SuccessCompletion onComplete) {
    // Sends only the moderation flag; the name itself is not among the arguments.
    RunPlain(*this, "UpdateDisplayName", Json{{"RequiresModeration", moderation}}, std::move(onComplete));
}

} // namespace Tandor
