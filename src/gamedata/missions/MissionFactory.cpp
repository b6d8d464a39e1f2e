/*
 * Picks a player's daily missions from the title data's templates and works out how far each one
 * has come. SelectMissions makes one slot per reward value of randomly drawn spreads, and Fill
 * gives each slot a template, going back when a choice leaves a later slot without one.
 * RandomTrack supplies the track for kinds tied to one, from those the player has unlocked.
 * Progress is derived, not counted here: GetValueForMissionId reads MenuState's daily totals, and
 * GetRaceValueForMissionId adds the running session on top.
 */
#include "gamedata/missions/MissionFactory.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace Tandor {

namespace {

// Indexed by the numeric value of FunctionType, so the order must match the enum. A new kind also
// needs the limit of 10 raised in both functions that use this table.
constexpr const char* kFunctionNames[] = {"SpecificEvent",
                                          "Races",
                                          "CleanRaces",
                                          "Kilometers",
                                          "EventEasyMedGoldMedal",
                                          "EventHardSilverMedal",
                                          "EventExpertBronzeMedal",
                                          "MedalsBronze",
                                          "MedalsSilver",
                                          "MedalsGold"};

/// The tiers whose tracks a track-bound kind draws from; empty means any unlocked track.
std::vector<std::string> TiersOf(MissionFactory::FunctionType function) {
    // SpecificEvent ends in the default branch too, so it may land on a track of any tier.
    switch (function) {
    case MissionFactory::FunctionType::EventEasyMedGoldMedal:
        return {"usa_easy", "usa_medium"};
    case MissionFactory::FunctionType::EventHardSilverMedal:
        return {"usa_hard"};
    case MissionFactory::FunctionType::EventExpertBronzeMedal:
        return {"usa_expert"};
    default:
        return {};
    }
}

} // namespace

// Fill's test for duplicates: zero means the same task. Points and VIP level are ignored, and the
// track matters only for kinds tied to one. Two Races missions are equal; two SpecificEvent
// missions on different tracks are not.
int MissionData::CompareTo(const MissionData& other) const {
    if (int c = Function.compare(other.Function); c != 0) return c < 0 ? -1 : 1;
    if (!MissionFactory::IsEventMission(Function)) return 0;
    int c = TrackId.compare(other.TrackId);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int MissionFactory::Mission::CompareTo(const Mission& other) const {
    // The ranks lie three apart so that a VIP level of 0 to 2 can't move a mission into another
    // group: claimable at level 0 gives 2, in progress at level 2 gives 5 − 2 = 3 and still comes
    // later. Claimed is tested first, so it wins over locked.
    auto key = [](const Mission& m) {
        int rank = m.Claimed ? 11 : m.Locked ? 8 : !m.Complete() ? 5 : 2;
        return rank - int(m.VIPLevel);
    };
    int a = key(*this), b = key(other);
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The working state of one SelectMissions call. It points into the title and player data instead
// of copying, so it must not outlive them.
struct MissionFactory::Selection {
    std::map<int, std::vector<const TitleData::Mission*>> ByPoints;
    std::vector<MissionData> Slots;
    std::vector<const PlayerData::TrackResult*> Candidates;
    const TitleData* Title = nullptr;
};

// A source is called with n and is expected to give 0 to n − 1. Passing one in makes the choice
// repeatable; an empty one is replaced by the shared generator.
MissionFactory::MissionFactory(RandomRange random) : mRandom(std::move(random)) {
    if (!mRandom) mRandom = [](int n) { return Engine::Random::Shared().Range(0, n); };
}

// A value outside the enum gives "" instead of reading past the table.
const char* MissionFactory::FunctionTypeName(FunctionType function) {
    int i = int(function);
    return i >= 0 && i < 10 ? kFunctionNames[i] : "";
}

// The match is exact, including case.
std::optional<MissionFactory::FunctionType>
MissionFactory::TryFunctionTypeFromString(const std::string& name) {
    for (int i = 0; i < 10; ++i)
        if (name == kFunctionNames[i]) return MissionFactory::FunctionType(i);
    return std::nullopt;
}

// For callers to whom an unknown name is an error; Fill uses the Try form and skips such a
// template.
MissionFactory::FunctionType MissionFactory::FunctionTypeFromString(const std::string& name) {
    if (auto function = TryFunctionTypeFromString(name)) return *function;
    throw std::invalid_argument("\"" + name + "\" is not a mission function.");
}

bool MissionFactory::IsEventMission(FunctionType function) {
    return function == FunctionType::SpecificEvent || function == FunctionType::EventEasyMedGoldMedal ||
           function == FunctionType::EventHardSilverMedal || function == FunctionType::EventExpertBronzeMedal;
}

bool MissionFactory::IsEventMission(const std::string& functionName) {
    auto function = TryFunctionTypeFromString(functionName);
    return function && IsEventMission(*function);
}

std::optional<std::vector<MissionData>> MissionFactory::SelectMissions(const TitleData& titleData,
                                                                       const PlayerData& playerData) {
    Selection selection;
    selection.Title = &titleData;
    for (const auto& [id, mission] : titleData.Missions)
        selection.ByPoints[mission.PointsReward].push_back(&mission);

    const TitleData::TitleParameters& p = titleData.Parameters;
    // These draws come before those in Fill; another order would give different missions for the
    // same random sequence.
    const std::vector<int>& spread = p.GetMissionSpread(mRandom(std::max(1, p.MissionSpreadCount)));
    const std::vector<int>& vipSpread = p.GetMissionSpreadVIP(mRandom(std::max(1, p.MissionSpreadVIPCount)));
    auto addSlots = [&](const std::vector<int>& points, int vipLevel) {
        for (int value : points) {
            MissionData slot;
            slot.PointsReward = value;
            slot.VIPLevel = vipLevel;
            selection.Slots.push_back(slot);
        }
    };
    addSlots(spread, 0);
    // Both VIP levels share one spread, so a normal spread of 3 values and a VIP spread of 1 make
    // 3 + 1 + 1 = 5 slots, filled in that order.
    addSlots(vipSpread, 1);
    addSlots(vipSpread, 2);

    for (const auto& [id, result] : playerData.TrackResults)
        if (result.Unlocked) selection.Candidates.push_back(&result);

    auto full = [&] {
        return std::all_of(selection.Slots.begin(), selection.Slots.end(), [](const MissionData& slot) {
            return !slot.MissionId.empty() && !slot.Function.empty();
        });
    };
    if (!selection.Slots.empty()) {
        // The first pass accepts no repeats. The second lets a slot match one earlier slot, so a
        // task can appear twice but not three times.
        for (int allowed : {0, 1})
            if (Fill(selection, 0, allowed) && full()) return std::move(selection.Slots);
    }
    // Also reached when the spreads gave no slots. The caller gets nothing rather than a partial
    // list.
    Engine::Log::Error("Failed to generate a full list of missions");
    return std::nullopt;
}

// Depth-first search over the slots. True means this slot and all later ones have a mission; false
// sends the calling level on to its next template.
bool MissionFactory::Fill(Selection& selection, size_t slot, int allowedDuplicates) {
    if (slot >= selection.Slots.size()) return true;
    MissionData& current = selection.Slots[slot];
    auto group = selection.ByPoints.find(current.PointsReward);
    if (group == selection.ByPoints.end() || group->second.empty()) {
        Engine::Log::Error("No mission templates for the specified points, TitleData needs fixing");
        return false;
    }
    const auto& templates = group->second;
    int count = static_cast<int>(templates.size());
    // Starting at a random template and wrapping round tries each once: with count 3 and start 2
    // the order is 2, 0, 1. The clamp keeps an out-of-range random value from indexing outside the
    // group.
    int start = std::clamp(mRandom(count), 0, count - 1);
    for (int k = 0; k < count; ++k) {
        const TitleData::Mission& candidate = *templates[size_t((start + k) % count)];
        current.SetFromMission(candidate.MissionId.empty() ? std::string() : candidate.MissionId,
                               candidate.Function, candidate.PointsReward, false);
        // Templates are keyed by id; a template read without derivation still knows its key.
        if (current.MissionId.empty())
            for (const auto& [id, mission] : selection.Title->Missions)
                if (&mission == &candidate) current.MissionId = id;
        auto function = TryFunctionTypeFromString(candidate.Function);
        if (!function) continue; // A title-data fault: the kind is unknown.
        if (IsEventMission(*function)) {
            // One track is drawn per template on each visit; without a fitting track the next
            // template is tried.
            current.TrackId = RandomTrack(selection, *function);
            if (current.TrackId.empty()) continue;
        }
        // Only earlier slots are compared, across all VIP levels, because later ones are not
        // chosen yet.
        int duplicates = 0;
        for (size_t earlier = 0; earlier < slot; ++earlier)
            if (selection.Slots[earlier].CompareTo(current) == 0) ++duplicates;
        if (duplicates <= allowedDuplicates && Fill(selection, slot + 1, allowedDuplicates)) return true;
    }
    // No template worked here. PointsReward has to survive the clearing, since the next visit to
    // this slot looks up its templates by it.
    current.Clear(false);
    return false;
}

std::string MissionFactory::RandomTrack(const Selection& selection, FunctionType function) {
    std::vector<std::string> tiers = TiersOf(function);
    std::vector<const PlayerData::TrackResult*> pool;
    for (const PlayerData::TrackResult* result : selection.Candidates) {
        if (tiers.empty()) {
            pool.push_back(result);
            continue;
        }
        // The result's own tier comes first, and the title data is asked only where it is blank. A
        // track with no tier from either is left out of tier-bound kinds.
        std::string tier = result->TierId;
        if (tier.empty())
            if (const TitleData::Track* track = selection.Title->FindTrack(result->TrackId))
                tier = track->TierId;
        if (std::find(tiers.begin(), tiers.end(), tier) != tiers.end()) pool.push_back(result);
    }
    // For example, an expert mission for a player with no usa_expert track unlocked; the empty id
    // makes Fill skip the template.
    if (pool.empty()) return {};
    int pick = std::clamp(mRandom(int(pool.size())), 0, int(pool.size()) - 1);
    return pool[size_t(pick)]->TrackId;
}

int MissionFactory::GetValueForMissionId(const MenuState& menuState, const Mission& mission) {
    // No summary for the mission's day means nothing has been booked for it, hence 0.
    const MenuState::DailySummary* day = menuState.GetDailySummary(mission.ValidDate);
    if (!day) return 0;
    int value = 0;
    const MenuState::EventSummary* event =
        mission.TrackId.empty() ? nullptr : day->GetEventSummaryForTrack(mission.TrackId);
    // Gives 1 or 0, and a better medal also satisfies the mission: gold fulfils one that asks for
    // silver.
    auto medalAtLeast = [&](Medal medal) { return event && int(event->Medal) >= int(medal) ? 1 : 0; };
    switch (mission.Function) {
    case FunctionType::SpecificEvent:
        value = event ? event->Finishes : 0;
        break;
    case FunctionType::Races:
        value = day->Finishes;
        break;
    case FunctionType::CleanRaces:
        value = day->CleanFinishes;
        break;
    case FunctionType::Kilometers:
        // The division comes after the day's metres are summed, so two sessions of 600 m give 1;
        // 2999 m give 2.
        value = day->MetersTravelled / 1000;
        break;
    case FunctionType::EventEasyMedGoldMedal:
        value = medalAtLeast(Medal::Gold);
        break;
    case FunctionType::EventHardSilverMedal:
        value = medalAtLeast(Medal::Silver);
        break;
    case FunctionType::EventExpertBronzeMedal:
        value = medalAtLeast(Medal::Bronze);
        break;
    case FunctionType::MedalsBronze:
        value = day->BronzeMedals;
        break;
    case FunctionType::MedalsSilver:
        value = day->SilverMedals;
        break;
    case FunctionType::MedalsGold:
        value = day->GoldMedals;
        break;
    }
    // Capped at the target: 7 finishes for a target of 5 give 5, which still counts as complete.
    return std::min(value, mission.TargetValue);
}

int MissionFactory::GetRaceValueForMissionId(const MenuState& menuState, const Mission& mission) {
    // CurrentValue leaves out the running session, whose runs reach the day's totals only in
    // EndRaceSession, so adding them here counts nothing twice. With 2 booked and 1 finish in the
    // session the result is 3, if the target allows it.
    int value = mission.CurrentValue;
    if (const auto& session = menuState.ActiveRaceSession) {
        const MenuState::EventSummary& run = session->RaceSummary;
        switch (mission.Function) {
        case FunctionType::SpecificEvent:
            if (session->TrackId == mission.TrackId) value += run.Finishes;
            break;
        case FunctionType::Races:
            value += run.Finishes;
            break;
        case FunctionType::CleanRaces:
            value += run.CleanFinishes;
            break;
        case FunctionType::Kilometers:
            value += run.MetersTravelled / 1000;
            break;
        // The medal kinds stay at CurrentValue, because medals are awarded only when the session
        // ends.
        default:
            break;
        }
    }
    return std::min(value, mission.TargetValue);
}

} // namespace Tandor
