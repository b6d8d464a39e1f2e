/*
 * Books races into per-day totals and keeps the daily missions in step with them. A session opens
 * with StartRaceSession, gathers runs through UpdateRaceSummary and is closed by EndRaceSession,
 * which adds it to one day's summary, recounts the missions through MissionFactory and drops the
 * session. A run therefore reaches a mission's CurrentValue only at that close. Around storage,
 * OnBeforeSerialize copies the run-time missions and touch layouts into plain stored members, and
 * OnDeserialized rebuilds them and discards old days.
 */
#include "gamedata/menu/MenuState.h"

#include "gamedata/missions/MissionFactory.h"
#include "gamedata/player/PlayerData.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tandor {

namespace {

// The minimum date stands for no date and is stored as an empty string.
std::string DateText(Engine::DateTime date) {
    return date == Engine::DateTime::MinValue() ? std::string() : date.ToIsoString();
}

// Truncates, so 1234.9 gives 1234. Negative, NaN and huge distances give 0: NaN fails the
// comparison, and the upper limit stays below the largest int because converting a float outside
// int's range is undefined.
int WholeMetres(float metres) {
    return metres > 0 && metres < 2.0e9f ? static_cast<int>(metres) : 0;
}

} // namespace

void DescribeFields(Engine::FieldTable<RaceTimings>& fields) {
    fields.Add("ElapsedTime", &RaceTimings::ElapsedTime);
    fields.Add("FPSBuckets", &RaceTimings::FPSBuckets);
    fields.Add("GPUTimingBuckets", &RaceTimings::GPUTimingBuckets);
    fields.Add("TargetFPS", &RaceTimings::TargetFPS);
    fields.Add("MinimumFPS", &RaceTimings::MinimumFPS);
    fields.Add("GPUTimingTarget", &RaceTimings::GPUTimingTarget);
    fields.Add("GPUTimingBucketWidth", &RaceTimings::GPUTimingBucketWidth);
    fields.Add("GPUTimingBucketSteps", &RaceTimings::GPUTimingBucketSteps);
}

// Records.

void MenuState::EventSummary::Describe(Engine::FieldTable<EventSummary>& fields) {
    fields.Add("MetersTravelled", &EventSummary::MetersTravelled);
    fields.Add("Starts", &EventSummary::Starts);
    fields.Add("Finishes", &EventSummary::Finishes);
    fields.Add("CleanFinishes", &EventSummary::CleanFinishes);
    fields.Add("BestTime", &EventSummary::BestTime);
    fields.Add("Medal", &EventSummary::Medal);
}

// Adds an empty summary for a track not yet raced that day; where asking must not change the data,
// use the const lookup, which returns null instead.
MenuState::EventSummary&
MenuState::DailySummary::GetOrCreateEventSummaryForTrack(const std::string& trackId) {
    return EventSummaries[trackId];
}

const MenuState::EventSummary*
MenuState::DailySummary::GetEventSummaryForTrack(const std::string& trackId) const {
    auto it = EventSummaries.find(trackId);
    return it == EventSummaries.end() ? nullptr : &it->second;
}

void MenuState::DailySummary::OnBeforeSerialize() {
    ValidThroughDateUTC = DateText(ValidThroughDate);
}
void MenuState::DailySummary::OnAfterDeserialize() {
    ValidThroughDate = ParseUtc(ValidThroughDateUTC);
}

void MenuState::DailySummary::Describe(Engine::FieldTable<DailySummary>& fields) {
    fields.Add("MetersTravelled", &DailySummary::MetersTravelled);
    fields.Add("Starts", &DailySummary::Starts);
    fields.Add("Finishes", &DailySummary::Finishes);
    fields.Add("CleanFinishes", &DailySummary::CleanFinishes);
    fields.Add("GoldMedals", &DailySummary::GoldMedals);
    fields.Add("SilverMedals", &DailySummary::SilverMedals);
    fields.Add("BronzeMedals", &DailySummary::BronzeMedals);
    fields.Add("EventSummaries", &DailySummary::EventSummaries);
    // The name is the date's but the member is its text form, so the text has to be refreshed
    // before writing and parsed back after reading.
    fields.Add("ValidThroughDate", &DailySummary::ValidThroughDateUTC);
}

void MenuState::CampaignRaceSession::OnBeforeSerialize() {
    SessionExpireValidDateUTC = DateText(SessionExpireValidDate);
}
void MenuState::CampaignRaceSession::OnAfterDeserialize() {
    SessionExpireValidDate = ParseUtc(SessionExpireValidDateUTC);
}

void MenuState::CampaignRaceSession::Describe(Engine::FieldTable<CampaignRaceSession>& fields) {
    fields.Add("RaceSummary", &CampaignRaceSession::RaceSummary);
    fields.Add("SessionExpireValidDate", &CampaignRaceSession::SessionExpireValidDateUTC);
    fields.Add("RaceTimings", &CampaignRaceSession::RaceTimings);
    fields.Add("TrackId", &CampaignRaceSession::TrackId);
    fields.Add("SessionStartPersonalBest", &CampaignRaceSession::SessionStartPersonalBest);
    fields.Add("SessionPersonalBest", &CampaignRaceSession::SessionPersonalBest);
    fields.Add("PreviousPersonalBest", &CampaignRaceSession::PreviousPersonalBest);
    fields.Add("PersonalBest", &CampaignRaceSession::PersonalBest);
    fields.Add("LastFinishTime", &CampaignRaceSession::LastFinishTime);
    fields.Add("NewMissions", &CampaignRaceSession::NewMissions);
    fields.Add("WasPBRun", &CampaignRaceSession::WasPBRun);
}

void MenuState::MissionSaveState::Describe(Engine::FieldTable<MissionSaveState>& fields) {
    fields.Add("New", &MissionSaveState::New);
    fields.Add("SeenValue", &MissionSaveState::SeenValue);
    fields.Add("SeenRaceValue", &MissionSaveState::SeenRaceValue);
}

void MenuState::Describe(Engine::FieldTable<MenuState>& fields) {
    fields.Base<Vantle::Serializable>();
    fields.Add("DailySummaries", &MenuState::DailySummaries);
    fields.Add("ActiveRaceSession", &MenuState::ActiveRaceSession);
    fields.Add("GhostPlaybackOffsetMillis", &MenuState::GhostPlaybackOffsetMillis);
    fields.Add("HasSetPreferredUnits", &MenuState::HasSetPreferredUnits);
    fields.Add("Units", &MenuState::Units);
    fields.Add("ShowTrackSkillRating", &MenuState::ShowTrackSkillRating);
    fields.Add("FTUECurrentEventIndex", &MenuState::FTUECurrentEventIndex);
    fields.Add("ActiveControlSchemeIndex", &MenuState::ActiveControlSchemeIndex);
    fields.Add("CustomControlsAutoAccelerate", &MenuState::CustomControlsAutoAccelerate);
    fields.Add("DefaultControlsAutoAccelerate", &MenuState::DefaultControlsAutoAccelerate);
    fields.Add("CustomControlSchemeRaw", &MenuState::CustomControlSchemeRaw);
    fields.Add("DefaultControlSchemeRaw", &MenuState::DefaultControlSchemeRaw);
    fields.Add("SeenEvents", &MenuState::SeenEvents);
    // Stored in place of DailyMissions, so a mission's texts, target and progress are not in the
    // file.
    fields.Add("MissionStates", &MenuState::MissionStates);
}

std::string MenuState::FileNameFor(const std::string& playerId) {
    return fmt::format("{0}-MenuState", playerId);
}

// Ignores the time of day: any moment of 5 March 2024 gives "05-03-24". With two digits of the
// year the key can't order days or tell centuries apart; ValidThroughDate is there for that.
std::string MenuState::DayKey(Engine::DateTime date) {
    return fmt::format("{:02}-{:02}-{:02}", date.Day(), date.Month(), date.Year() % 100);
}

// Race sessions.

void MenuState::StartRaceSession(const std::string& trackId, int sessionStartBest,
                                 Engine::DateTime ticketExpireDate) {
    // A session still running is replaced without being booked, so EndRaceSession has to come
    // first if its runs are to count.
    CampaignRaceSession session;
    Engine::DateTime day = ticketExpireDate.Date();
    // Midnight after the ticket's last day: an expiry of 10 May 18:00 gives 11 May 00:00. A day
    // too close to the maximum date stays as it is, since adding to it would overflow.
    session.SessionExpireValidDate =
        day.Ticks <= Engine::DateTime::MaxTicks - Engine::TimeSpan::TicksPerDay ? day.AddDays(1) : day;
    session.TrackId = trackId;
    session.SessionStartPersonalBest = sessionStartBest;
    session.PreviousPersonalBest = sessionStartBest;
    session.PersonalBest = sessionStartBest;
    session.RaceTimings.Reset();
    ActiveRaceSession = session;
}

// Changes only the session's summary. An unfinished run still counts as a start and adds its
// distance; without a session the run is ignored.
void MenuState::UpdateRaceSummary(float metersTravelled, int collisionCount, int finishTime) {
    if (!ActiveRaceSession) return;
    EventSummary& summary = ActiveRaceSession->RaceSummary;
    summary.MetersTravelled += WholeMetres(metersTravelled);
    summary.Starts += 1;
    if (finishTime > 0) {
        summary.Finishes += 1;
        if (collisionCount == 0) summary.CleanFinishes += 1;
    }
    // BestTime is −1 until a run finishes, and min must not see a −1, which would win. Finish
    // times of −1, 62000, −1 and 61000 in turn leave 61000.
    if (summary.BestTime < 0)
        summary.BestTime = finishTime;
    else if (finishTime > 0)
        summary.BestTime = std::min(summary.BestTime, finishTime);
}

void MenuState::EndRaceSession(const std::vector<int>& medalTimes, int qualifyingTime) {
    if (!ActiveRaceSession) return;
    const CampaignRaceSession& session = *ActiveRaceSession;
    Engine::DateTime tomorrow = ServerTimeNow().Date().AddDays(1);
    // The earlier of the session's limit and the coming midnight. A ticket for 10 May is booked
    // under 11 May even if the session closes after midnight. GetValueForMissionId finds the
    // summary by the mission's ValidDate, so that date must fall on the same day.
    Engine::DateTime date = std::min(session.SessionExpireValidDate, tomorrow);
    // Both references point into the stored maps; no entry is added to either map while they are
    // in use.
    DailySummary& day = GetOrCreateDailySummary(date);
    EventSummary& event = day.GetOrCreateEventSummaryForTrack(session.TrackId);
    const EventSummary& run = session.RaceSummary;

    int best = run.BestTime;
    // Never lowers the track's medal: after a gold, the silver and bronze steps leave it gold.
    // This relies on Medal's values rising with rank.
    auto raise = [&](Medal medal) {
        if (int(event.Medal) < int(medal)) event.Medal = medal;
    };
    // The session's best time earns the medals, not each run, so a session adds at most one to
    // each count. With medalTimes {60000, 55000, 50000} and a best of 54000, silver and bronze go
    // up by one and the track gets silver. The size check keeps the three reads within the list.
    if (best > 0 && best <= qualifyingTime && medalTimes.size() >= 3) {
        // Counted cumulatively: a gold run is also a silver and a bronze one.
        if (best <= medalTimes[2]) {
            day.GoldMedals += 1;
            raise(Medal::Gold);
        }
        if (best <= medalTimes[1]) {
            day.SilverMedals += 1;
            raise(Medal::Silver);
        }
        if (best <= medalTimes[0]) {
            day.BronzeMedals += 1;
            raise(Medal::Bronze);
        }
    }
    // Each total is kept for the whole day and for the track, because some missions count all
    // races and others a single track.
    for (auto* target : {&day.MetersTravelled, &event.MetersTravelled})
        *target += run.MetersTravelled;
    for (auto* target : {&day.Starts, &event.Starts})
        *target += run.Starts;
    for (auto* target : {&day.Finishes, &event.Finishes})
        *target += run.Finishes;
    for (auto* target : {&day.CleanFinishes, &event.CleanFinishes})
        *target += run.CleanFinishes;
    if (event.BestTime < 0)
        event.BestTime = best;
    else if (best > 0)
        event.BestTime = std::min(event.BestTime, best);

    // The missions read the day's totals, so this follows the additions. The reset comes last
    // because session and run refer into the object it destroys.
    UpdateDailyMissionProgress();
    ActiveRaceSession.reset();
}

MenuState::DailySummary& MenuState::GetOrCreateDailySummary(Engine::DateTime date) {
    // An existing day is left untouched; only a new one gets its date, set to midnight.
    auto [it, added] = DailySummaries.try_emplace(DayKey(date));
    if (added) it.value().ValidThroughDate = date.Date();
    return it.value();
}

const MenuState::DailySummary* MenuState::GetDailySummary(Engine::DateTime date) const {
    auto it = DailySummaries.find(DayKey(date));
    return it == DailySummaries.end() ? nullptr : &it->second;
}

// Missions.

void MenuState::UpdateDailyMissionProgress() {
    // Recounted from the day's totals rather than added to, so a repeated call changes nothing.
    for (auto it = DailyMissions.begin(); it != DailyMissions.end(); ++it)
        it.value().CurrentValue = MissionFactory::GetValueForMissionId(*this, it->second);
}

// Afterwards HasUnseenMissionProgress is false; New and SeenRaceValue are left alone.
void MenuState::SetAllMissionsSeen() {
    for (auto it = DailyMissions.begin(); it != DailyMissions.end(); ++it)
        it.value().SeenValue = it->second.CurrentValue;
}

void MenuState::SetNewMissionsSeen() {
    for (auto it = DailyMissions.begin(); it != DailyMissions.end(); ++it)
        it.value().New = false;
}

bool MenuState::AnyMissionClaimable() const {
    // A mission just rebuilt by loading has CurrentValue 0 and TargetValue 1, so it can't be
    // claimable until its details are filled in.
    for (const auto& [id, m] : DailyMissions)
        if (m.Complete() && !m.Claimed && !m.Locked) return true;
    return false;
}

bool MenuState::AnyMissionNew() const {
    for (const auto& [id, m] : DailyMissions)
        if (m.New) return true;
    return false;
}

bool MenuState::HasUnseenMissionProgress() const {
    // Any difference counts, a drop as well as a rise.
    for (const auto& [id, m] : DailyMissions)
        if (!m.Locked && m.SeenValue != m.CurrentValue) return true;
    return false;
}

// Storage.

void MenuState::OnBeforeSerialize() {
    // Cleared first, so that missions no longer in DailyMissions leave the stored data too.
    MissionStates.clear();
    for (const auto& [id, m] : DailyMissions)
        MissionStates[id] = MissionSaveState{m.New, m.SeenValue, m.SeenRaceValue};
    if (CustomControlScheme) {
        auto raw = CustomControlScheme->ToRaw();
        CustomControlSchemeRaw.assign(raw.begin(), raw.end());
        CustomControlsAutoAccelerate = CustomControlScheme->AutoAccelerate;
    }
    if (DefaultControlScheme) {
        auto raw = DefaultControlScheme->ToRaw();
        DefaultControlSchemeRaw.assign(raw.begin(), raw.end());
        DefaultControlsAutoAccelerate = DefaultControlScheme->AutoAccelerate;
    }
}

void MenuState::OnDeserialized() {
    DailyMissions.clear();
    for (const auto& [id, saved] : MissionStates) {
        // Only the id and what the player has seen come back; the other members keep Mission's
        // defaults.
        MissionFactory::Mission mission;
        mission.UniqueId = id;
        mission.New = saved.New;
        mission.SeenValue = saved.SeenValue;
        mission.SeenRaceValue = saved.SeenRaceValue;
        DailyMissions[id] = mission;
    }
    Engine::DateTime today = ServerTimeNow().Date();
    // If today is 12 May, summaries valid through 11 May or later stay and 10 May goes. The guard
    // stops the subtraction from passing the start of the calendar.
    Engine::DateTime yesterday = today.Ticks >= Engine::TimeSpan::TicksPerDay ? today.AddDays(-1) : today;
    // The keys are gathered first because erasing inside the loop would disturb the iteration.
    std::vector<std::string> stale;
    for (const auto& [key, summary] : DailySummaries)
        if (summary.ValidThroughDate < yesterday) stale.push_back(key);
    for (const std::string& key : stale)
        DailySummaries.erase(key);
    // Loading into an object already in use must not keep its old layouts when the data holds
    // none.
    CustomControlScheme.reset();
    DefaultControlScheme.reset();
    // Any length other than 16 leaves the layout unset, and ActiveControlScheme then returns an
    // empty optional.
    if (CustomControlSchemeRaw.size() == 16)
        CustomControlScheme =
            UserTouchInputControlScheme::FromRaw(CustomControlSchemeRaw, CustomControlsAutoAccelerate);
    if (DefaultControlSchemeRaw.size() == 16)
        DefaultControlScheme =
            UserTouchInputControlScheme::FromRaw(DefaultControlSchemeRaw, DefaultControlsAutoAccelerate);
}

} // namespace Tandor
