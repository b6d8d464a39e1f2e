/*
 * Decides what a player may do and applies the outcome to the PlayerState passed by reference,
 * with refusals reported as return values. A race runs through EnterRace, which takes a ticket and
 * stores an entry, and ExitRace, which consumes that entry and pays experience for the reported
 * time. AcceptVerifiedTime records verified times as statistics, and RollbackTrackTimes rebuilds
 * reported results from them. Experience feeds back into the driver level that opens tracks and
 * tiers, while the live pass sets ticket cap, recharge speed and claimable missions. The current
 * time comes in as an argument, so one call sees one instant throughout.
 */
#include "server/PlayerRules.h"

#include "server/TimeText.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace Tandor::PlayerRules {

namespace {

constexpr std::int64_t kMinuteMs = 60'000;
constexpr std::size_t kMaxMissions = 16;
// Bounds the vehicle and ghost ids in EnterRace, which are stored as the client sent them without
// being looked up in the title's rules.
constexpr std::size_t kMaxText = 64;

bool IsEventFunction(const std::string& f) {
    return f == "SpecificEvent" || f == "EventEasyMedGoldMedal" || f == "EventHardSilverMedal" ||
           f == "EventExpertBronzeMedal";
}

// SpecificEvent falls through to true, so it accepts a track of any tier; the medal functions tie
// the mission to the tiers whose medal they ask for.
bool TierFitsFunction(const std::string& function, const std::string& tier) {
    if (function == "EventEasyMedGoldMedal") return tier == "usa_easy" || tier == "usa_medium";
    if (function == "EventHardSilverMedal") return tier == "usa_hard";
    if (function == "EventExpertBronzeMedal") return tier == "usa_expert";
    return true;
}

// Rounds down, and gives 0 when the time did not improve. At 0.01 XP per millisecond, going from
// 90000 to 84950 is 5050 ms, or 50.5, and pays 50.
int TimeXP(const RuleContext& ctx, int from, int to) {
    if (to >= from) return 0;
    return static_cast<int>(std::floor(double(ctx.Title.Parameters.XPPerMillisecond) * double(from - to)));
}

// The amount may be negative, as when a rollback takes experience back, but the total stops at 0.
void AddXP(PlayerState& player, int amount) {
    int& xp = player.Statistics[Ids::XP];
    xp = std::max(0, xp + amount);
}

// An item whose expiry equals nowMs is already over. Among several live items with expiry dates
// the one ending last is returned, and the pointer refers into the player's inventory, so it must
// not be kept across a change to that vector.
const InventoryItem* LiveItem(const PlayerState& player, const char* itemId, std::int64_t nowMs) {
    const InventoryItem* best = nullptr;
    for (const InventoryItem& item : player.Inventory)
        if (item.ItemId == itemId && (item.ExpirationMs == 0 || item.ExpirationMs > nowMs))
            if (!best || item.ExpirationMs > best->ExpirationMs) best = &item;
    return best;
}

// Unreadable text counts as no upgrade, so such a pass stays Basic.
bool UpgradeLive(const InventoryItem& basic, std::int64_t nowMs) {
    if (basic.UpgradeExpirationUTC.empty()) return false;
    auto end = TimeText::Parse(basic.UpgradeExpirationUTC);
    return end && *end > nowMs;
}

} // namespace

// A Premium item wins over a Basic one; a Basic pass counts as Premium only while its upgrade
// lasts. The numeric order of the levels matters, since ClaimMissionReward compares them as
// integers.
VipLevel Vip(const PlayerState& player, std::int64_t nowMs) {
    if (LiveItem(player, Ids::VipPremium, nowMs)) return VipLevel::Premium;
    if (const InventoryItem* basic = LiveItem(player, Ids::VipBasic, nowMs))
        return UpgradeLive(*basic, nowMs) ? VipLevel::Premium : VipLevel::Basic;
    return VipLevel::None;
}

int Level(const PlayerState& player, const TitleRules& title) {
    return title.LevelForPoints(player.Statistic(Ids::XP));
}

int TicketCap(const PlayerState& player, const RuleContext& ctx) {
    const auto& p = ctx.Title.Parameters;
    return Vip(player, ctx.NowMs) != VipLevel::None ? p.TicketCurrencyCapVIP : p.TicketCurrencyCap;
}

// The title gives the duration in seconds, so 300 becomes 300000 ms. A Basic pass is enough for
// the VIP value.
int TicketPeriodMs(const PlayerState& player, const RuleContext& ctx) {
    const auto& p = ctx.Title.Parameters;
    return (Vip(player, ctx.NowMs) != VipLevel::None ? p.TicketRefreshDurationVIP : p.TicketRefreshDuration) *
           1000;
}

// Tries gold first, so the best medal wins. With medal times of 80000, 70000 and 60000 for indexes
// 0 to 2, a time of 65000 misses 60000, meets 70000 and returns 1.
int MedalFor(const TrackRules& track, int time) {
    if (time <= 0 || time > track.QualifyingTime) return -1;
    for (int m = 2; m >= 0; --m)
        if (time <= track.MedalTimes[m]) return m;
    return -1;
}

// Medal rewards add up: index 1 earns the bronze and silver rewards together, and −1 earns 0
// because the loop never runs.
int MedalXP(const TrackRules& track, int medal) {
    int sum = 0;
    for (int m = 0; m <= medal && m < 3; ++m)
        sum += track.XPReward[m];
    return sum;
}

// A stored unlock is enough by itself, whatever the level is now. A track with a price never opens
// through level alone; it has to go through UnlockTrack.
bool IsTrackOpen(const PlayerState& player, const RuleContext& ctx, const TrackRules& track) {
    auto it = player.TrackResults.find(track.Id);
    if (it != player.TrackResults.end() && it->second.Unlocked) return true;
    if (track.UnlockCurrencyCost != 0) return false;
    const TierRules* tier = ctx.Title.FindTier(track.TierId);
    return tier && tier->RequiredDriverLevel <= Level(player, ctx.Title);
}

// Inverse of the value AcceptVerifiedTime stores, where faster times give larger numbers:
// 2147423647 turns back into 60000 ms. A missing statistic reads as 0 and so gives −1.
int TimeFromStatistic(int value) {
    return value <= 0 ? -1 : Ids::LeaderboardMaxValue - value;
}

void InitNewAccount(PlayerState& player, const RuleContext& ctx, const std::string& passInstanceId) {
    player.Currencies[Ids::Premium] = ctx.Settings.NewAccountPremiumCurrency;
    player.Currencies[Ids::Track] = 0;
    player.Currencies[Ids::DailyPoints] = 0;
    player.Statistics[Ids::XP] = 0;
    // The pass has to be granted before the ticket lines below, because TicketCap and
    // TicketPeriodMs look it up in the inventory; otherwise the account would start with the
    // non-VIP cap and period.
    if (ctx.Settings.NewAccountBasicPassDays > 0)
        GrantPass(player, ctx, Ids::VipBasic, ctx.Settings.NewAccountBasicPassDays, passInstanceId);
    player.Currencies[Ids::Tickets] = TicketCap(player, ctx);
    player.NextTicketMs = ctx.NowMs + TicketPeriodMs(player, ctx);
}

// The version is checked first, so an outdated client neither takes nor extends a lease. The
// holder renews freely; another device is refused until the expiry, which is returned to it with
// the DeviceError.
HeartbeatOutcome Heartbeat(PlayerState& player, const RuleContext& ctx, const std::string& deviceHash,
                           int clientVersion) {
    if (clientVersion != ctx.Settings.ClientVersion) return {HeartbeatVerdict::VersionError, ctx.NowMs};
    if (player.LeaseExpiryMs > ctx.NowMs && player.LeaseDevice != deviceHash)
        return {HeartbeatVerdict::DeviceError, player.LeaseExpiryMs};
    // A lapsed lease (heartbeats stop during races) is simply taken again.
    player.LeaseDevice = deviceHash;
    player.LeaseExpiryMs = ctx.NowMs + std::int64_t(ctx.Settings.HeartbeatLeaseSeconds) * 1000;
    return {HeartbeatVerdict::Valid, player.LeaseExpiryMs};
}

// Only the current holder can release, and only while the lease still runs; otherwise nothing
// changes and the result is false.
bool ReleaseHeartbeat(PlayerState& player, const RuleContext& ctx, const std::string& deviceHash) {
    if (player.LeaseDevice != deviceHash || player.LeaseExpiryMs <= ctx.NowMs) return false;
    player.LeaseDevice.clear();
    player.LeaseExpiryMs = 0;
    return true;
}

// Needs both the tier's driver level and the currency. Repeating the call for an unlocked track
// returns true without charging again.
bool UnlockTrack(PlayerState& player, const RuleContext& ctx, const std::string& trackId) {
    const TrackRules* track = ctx.Title.FindTrack(trackId);
    if (!track) return false;
    const TierRules* tier = ctx.Title.FindTier(track->TierId);
    if (!tier || tier->RequiredDriverLevel > Level(player, ctx.Title)) return false;
    TrackResult* existing = player.FindResult(trackId);
    if (existing && existing->Unlocked) return true;
    if (player.Balance(Ids::Track) < track->UnlockCurrencyCost) return false;
    player.Currencies[Ids::Track] -= track->UnlockCurrencyCost;
    // Spending is remembered because ClaimMissionReward adds it to the balance to tell whether the
    // player has already received enough currency for all tracks.
    player.TrackUnlockLifetimeSpend += track->UnlockCurrencyCost;
    if (existing) {
        existing->Unlocked = true;
    } else {
        TrackResult r;
        r.Unlocked = true;
        player.TrackResults[trackId] = r;
    }
    return true;
}

bool EnterRace(PlayerState& player, const RuleContext& ctx, const EnterRaceArgs& args) {
    if (args.RaceType != Ids::Campaign) return false;
    if (args.VehicleId.size() > kMaxText || args.CustomGhostId.size() > kMaxText) return false;
    const TrackRules* track = ctx.Title.FindTrack(args.TrackId);
    if (!track || !IsTrackOpen(player, ctx, *track)) return false;
    if (player.LeaseExpiryMs > ctx.NowMs && player.LeaseDevice != args.DeviceHash) return false;

    // Entering the same race again from the same device while the ticket runs returns the open
    // entry without spending another. Vehicle and ghost are not compared, so the entry keeps the
    // ones it was opened with.
    if (const auto& e = player.ActiveRaceEntry; e && e->CloseMs > ctx.NowMs && e->RaceType == args.RaceType &&
                                                e->TrackId == args.TrackId && e->DeviceId == args.DeviceHash)
        return true;

    // Premium players race without spending tickets; a Basic pass still pays one.
    if (Vip(player, ctx.NowMs) != VipLevel::Premium) {
        int balance = player.Balance(Ids::Tickets);
        if (balance < 1) return false;
        // A full bar starts recharging from the ticket it spends.
        if (balance >= TicketCap(player, ctx)) player.NextTicketMs = ctx.NowMs + TicketPeriodMs(player, ctx);
        player.Currencies[Ids::Tickets] = balance - 1;
    }
    RaceEntry entry;
    entry.Id = args.NewEntryId;
    entry.RaceType = args.RaceType;
    entry.TrackId = args.TrackId;
    entry.VehicleId = args.VehicleId;
    entry.CustomGhostId = args.CustomGhostId;
    // With 10 entry minutes and 5 extra, the ticket closes after 600000 ms, an exit is still paid
    // up to 900000 ms, and TicketDuration is 600 seconds.
    entry.CloseMs = ctx.NowMs + std::int64_t(ctx.Settings.RaceEntryMinutes) * kMinuteMs;
    entry.SessionEndMs = entry.CloseMs + std::int64_t(ctx.Settings.RaceSessionExtraMinutes) * kMinuteMs;
    entry.TicketDuration = float(ctx.Settings.RaceEntryMinutes * 60);
    entry.DeviceId = args.DeviceHash;
    player.ActiveRaceEntry = entry;
    return true;
}

ExitRaceOutcome ExitRace(PlayerState& player, const RuleContext& ctx, const std::string& raceType,
                         const std::string& trackId, int finishTime, const std::string& deviceHash) {
    ExitRaceOutcome out;
    // Moving from an optional leaves it engaged, so the reset below is what really closes the
    // entry. It happens before any check, which is why one entry can pay at most once.
    std::optional<RaceEntry> entry = std::move(player.ActiveRaceEntry);
    player.ActiveRaceEntry.reset();
    // A repeat, an unfinished session or a time for another track closes the entry and pays nothing.
    if (!entry || finishTime <= 0 || entry->TrackId != trackId || entry->RaceType != raceType) return out;
    if (ctx.NowMs > entry->SessionEndMs) return out;
    const TrackRules* track = ctx.Title.FindTrack(entry->TrackId);
    if (!track || finishTime > track->QualifyingTime) return out;

    // Creates a default record on a first finish. The unlock below is stored even when the time
    // turns out to be no improvement.
    TrackResult& result = player.TrackResults[track->Id];
    if (!result.Unlocked && IsTrackOpen(player, ctx, *track)) result.Unlocked = true;
    if (result.Time > 0 && finishTime >= result.Time) return out;

    // A first finish is measured from the qualifying time and later ones from the previous best,
    // so the same milliseconds are not paid twice. With a qualifying time of 90000, finishes of
    // 80000 and then 75000 pay for 10000 ms and then 5000 ms.
    int previous = result.Time > 0 ? result.Time : track->QualifyingTime;
    int timeXP = TimeXP(ctx, previous, finishTime);
    int medal = std::max(result.Medal, MedalFor(*track, finishTime));
    // The larger value is kept so that the medal difference in the reward cannot go negative; only
    // medals not yet paid add to it.
    int medalXP = std::max(result.XPEarnedFromMedals, MedalXP(*track, medal));
    int reward = timeXP + (medalXP - result.XPEarnedFromMedals);

    result.Time = finishTime;
    result.DeviceId = deviceHash;
    result.Medal = medal;
    result.XPEarnedFromMedals = medalXP;
    result.XPEarnedFromRaceTime += timeXP;
    AddXP(player, reward);
    out.Rewards.emplace_back(Ids::XP, reward);
    return out;
}

bool RollbackTrackTimes(PlayerState& player, const RuleContext& ctx,
                        const std::vector<std::string>& trackIds) {
    if (trackIds.empty() || trackIds.size() > ctx.Title.Tracks.size()) return false;
    // All ids are checked before anything changes, so one unknown track rejects the whole request
    // with the player untouched.
    for (const std::string& id : trackIds)
        if (!ctx.Title.FindTrack(id)) return false;
    for (const std::string& id : trackIds) {
        TrackResult* result = player.FindResult(id);
        if (!result) continue;
        const TrackRules& track = *ctx.Title.FindTrack(id);
        int verified = TimeFromStatistic(player.Statistic(id));
        // Also makes a repeated id harmless, since after the first pass the stored time equals the
        // verified one.
        if (verified == result->Time) continue;
        int medal = MedalFor(track, verified);
        int medalXP = MedalXP(track, medal);
        // An absent verified time is −1, which TimeXP would take for an extremely fast finish; the
        // range test keeps it at 0.
        int timeXP = medal >= 0 || (verified > 0 && verified <= track.QualifyingTime)
                         ? TimeXP(ctx, track.QualifyingTime, verified)
                         : 0;
        // Applies the difference between what the verified time is worth and what the record was
        // paid. If 300 was paid for medals and 200 for time, and the verified time earns 100 and
        // 150, the player loses 250.
        AddXP(player, (medalXP + timeXP) - (result->XPEarnedFromMedals + result->XPEarnedFromRaceTime));
        result->Time = verified;
        result->Medal = medal;
        result->XPEarnedFromMedals = medalXP;
        result->XPEarnedFromRaceTime = timeXP;
        if (verified < 0) result->DeviceId.clear();
    }
    return true;
}

bool SelectMissions(PlayerState& player, const RuleContext& ctx, const std::vector<MissionChoice>& missions) {
    // A live set is kept: a second device cannot draw a new one for the same day.
    if (player.DailyMissions && player.DailyMissions->ExpireMs > ctx.NowMs &&
        !player.DailyMissions->Missions.empty())
        return true;
    if (missions.empty() || missions.size() > kMaxMissions) return false;
    // The set is built apart from the player, so a refusal halfway through leaves both the old
    // missions and the counter as they were.
    MissionCollection chosen;
    chosen.ExpireMs = TimeText::NextMidnight(ctx.NowMs);
    std::int64_t counter = player.MissionCounter;
    for (const MissionChoice& choice : missions) {
        auto t = ctx.Title.Missions.find(choice.MissionId);
        if (t == ctx.Title.Missions.end() || choice.VIPLevel < 0 || choice.VIPLevel > 2) return false;
        ServerMission m;
        // The points come from the title's rules, not from the request. The VIP level is only
        // range-checked here; whether the player holds it is tested when the reward is claimed.
        m.MissionId = choice.MissionId;
        m.VIPLevel = choice.VIPLevel;
        m.PointsReward = t->second.PointsReward;
        if (IsEventFunction(t->second.Function)) {
            const TrackRules* track = ctx.Title.FindTrack(choice.TrackId);
            if (!track || !TierFitsFunction(t->second.Function, track->TierId) ||
                !IsTrackOpen(player, ctx, *track))
                return false;
            m.TrackId = choice.TrackId;
        }
        chosen.Missions["M" + std::to_string(++counter)] = m;
    }
    player.MissionCounter = counter;
    player.DailyMissions = std::move(chosen);
    return true;
}

ClaimOutcome ClaimMissionReward(PlayerState& player, const RuleContext& ctx,
                                const std::vector<std::string>& ids) {
    ClaimOutcome out;
    if (!player.DailyMissions || player.DailyMissions->ExpireMs <= ctx.NowMs || ids.empty()) return out;
    std::set<std::string> seen;
    VipLevel vip = Vip(player, ctx.NowMs);
    // First pass only checks: one unknown, claimed, repeated or too high-level mission refuses the
    // whole claim before any points are added.
    for (const std::string& id : ids) {
        auto it = player.DailyMissions->Missions.find(id);
        if (it == player.DailyMissions->Missions.end() || it->second.Claimed || !seen.insert(id).second ||
            it->second.VIPLevel > int(vip))
            return out;
    }
    const ServerTitleParameters& p = ctx.Title.Parameters;
    // This reference stays valid while the loop adds other currencies, because inserting into a
    // std::map does not move its elements.
    int& points = player.Currencies[Ids::DailyPoints];
    for (const std::string& id : ids) {
        ServerMission& m = player.DailyMissions->Missions[id];
        m.Claimed = true;
        points += m.PointsReward;
        // One mission can fill the bar several times, and the rest carries over: with a threshold
        // of 100, 80 points plus 150 make 230, which gives two grants and leaves 30. A threshold
        // of 0 is excluded, as the loop would never end.
        while (p.DailyPointsTargetThreshold > 0 && points >= p.DailyPointsTargetThreshold) {
            points -= p.DailyPointsTargetThreshold;
            // Holding exactly the cap is enough to unlock everything, so the cap itself counts.
            bool canUnlockAll =
                p.TrackUnlockCurrencyCostCap <= player.TrackUnlockLifetimeSpend + player.Balance(Ids::Track);
            if (canUnlockAll) {
                player.Currencies[Ids::Tickets] += p.TicketsPerThresholdReward;
                out.Rewards.emplace_back(Ids::Tickets, p.TicketsPerThresholdReward);
            } else {
                player.Currencies[Ids::Track] += p.TrackCurrencyPerThresholdReward;
                out.Rewards.emplace_back(Ids::Track, p.TrackCurrencyPerThresholdReward);
            }
        }
    }
    out.Valid = true;
    return out;
}

// Catches up on recharges since the last call. With a period of 600000 ms and a due time 1250000
// ms ago, 1 + 2 = 3 tickets are due and the next falls 550000 ms from now, so elapsed time is not
// lost. A balance above the cap, which mission rewards can produce, is kept.
void EvaluateCurrency(PlayerState& player, const RuleContext& ctx) {
    const std::int64_t period = TicketPeriodMs(player, ctx);
    const int cap = TicketCap(player, ctx);
    int balance = player.Balance(Ids::Tickets);
    std::int64_t next = player.NextTicketMs > 0 ? player.NextTicketMs : ctx.NowMs + period;
    if (balance < cap && next <= ctx.NowMs) {
        std::int64_t periods = 1 + (ctx.NowMs - next) / period;
        balance += int(std::min<std::int64_t>(periods, cap - balance));
        next += periods * period;
    }
    // The next time always lies within one period ahead, even when full, or the client would
    // ask again at once for ever.
    if (balance >= cap || next <= ctx.NowMs || next > ctx.NowMs + period) next = ctx.NowMs + period;
    player.Currencies[Ids::Tickets] = std::max(balance, player.Balance(Ids::Tickets));
    player.NextTicketMs = next;
}

// Turns the running Basic pass into Premium for its remaining time. A Basic item without an expiry
// does not qualify, as there is no remaining time to charge, and exactly the minimum number of
// minutes is still refused.
bool UpgradeVIP(PlayerState& player, const RuleContext& ctx) {
    if (LiveItem(player, Ids::VipPremium, ctx.NowMs)) return false;
    InventoryItem* basic = nullptr;
    for (InventoryItem& item : player.Inventory)
        if (item.ItemId == Ids::VipBasic && item.ExpirationMs > ctx.NowMs &&
            (!basic || item.ExpirationMs > basic->ExpirationMs))
            basic = &item;
    if (!basic || UpgradeLive(*basic, ctx.NowMs)) return false;
    const ServerTitleParameters& p = ctx.Title.Parameters;
    std::int64_t remaining = basic->ExpirationMs - ctx.NowMs;
    if (double(remaining) / double(kMinuteMs) <= double(p.PremiumUpgradeMinimumMinutesRemaining))
        return false;
    const std::int64_t wholeMinutes = remaining / kMinuteMs; // a started minute is not charged
    // At 0.5 per minute, 11 minutes 30 seconds left count as 11 minutes, or 5.5, and cost 5.
    int cost = static_cast<int>(std::floor(double(p.PremiumUpgradeCostPerMinute) * double(wholeMinutes)));
    if (player.Balance(Ids::Premium) < cost) return false;
    player.Currencies[Ids::Premium] -= cost;
    basic->UpgradeExpirationUTC = TimeText::Format(basic->ExpirationMs);
    return true;
}

void UpdateDisplayName(PlayerState& player, bool requiresModeration) {
    if (requiresModeration)
        player.Tags.insert(Ids::ReviewTag);
    else
        player.Tags.erase(Ids::ReviewTag);
}

// False means only that uploads are banned. An unknown track or a time of 0 or less is ignored but
// still answered with true.
bool NotifyGhostUpload(PlayerState& player, const RuleContext& ctx, const std::string& trackId,
                       int finishTime) {
    if (player.UploadBanned) return false;
    if (ctx.Title.FindTrack(trackId) && finishTime > 0) player.UploadNotices[trackId] = finishTime;
    return true;
}

// Subtracting makes a faster time the larger value, so the maximum keeps the best. The notice is
// removed even when the statistic does not change.
void AcceptVerifiedTime(PlayerState& player, const std::string& trackId, int time) {
    int value = Ids::LeaderboardMaxValue - time;
    int& stat = player.Statistics[trackId];
    stat = std::max(stat, value);
    player.UploadNotices.erase(trackId);
}

void GrantCurrency(PlayerState& player, const std::string& currency, int amount) {
    int& balance = player.Currencies[currency];
    balance = std::max(0, balance + amount);
}

void GrantPass(PlayerState& player, const RuleContext& ctx, const std::string& itemId, int days,
               const std::string& newInstanceId) {
    const std::int64_t length = std::int64_t(days) * TimeText::kMsPerDay;
    // A live pass of the same kind is extended rather than doubled.
    for (InventoryItem& item : player.Inventory)
        if (item.ItemId == itemId && item.ExpirationMs > ctx.NowMs) {
            // Seven days on a pass with three left end in ten. An upgrade keeps its own end, so
            // the added days count as Basic.
            item.ExpirationMs += length;
            return;
        }
    InventoryItem item;
    item.ItemInstanceId = newInstanceId;
    item.ItemId = itemId;
    item.ItemClass = "VIP";
    item.PurchaseMs = ctx.NowMs;
    item.ExpirationMs = ctx.NowMs + length;
    player.Inventory.push_back(item);
}

} // namespace Tandor::PlayerRules
