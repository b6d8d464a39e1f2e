/*
 * Translates a PlayerState to and from the JSON texts it is stored as. ReadOnlyData yields one
 * text per key and ApplyReadOnly takes them back one at a time, while Internal and ApplyInternal
 * handle the server's own bookkeeping in a single text. Mission points cross that divide: they are
 * written only to the internal text and joined to their missions by id on loading, so the missions
 * must be applied first. PresentDeviceIds works on a finished text and replaces a device hash with
 * the id to show. Malformed JSON makes the parsing functions throw.
 */
#include "server/PlayerStateJson.h"

#include "server/TimeText.h"

#include <nlohmann/json.hpp>

namespace Tandor::PlayerStateJson {

using Json = nlohmann::ordered_json;

namespace {

// A member that is an object, or a shared empty object; a reference, so it can be iterated.
const Json& ObjectAt(const Json& j, const char* key) {
    // Static, so the returned reference stays valid after the call.
    static const Json empty = Json::object();
    auto it = j.find(key);
    return it != j.end() && it->is_object() ? *it : empty;
}
} // namespace

namespace {

// The member names must match those ApplyReadOnly reads; a name changed on one side only would
// silently load as its default.
Json ToJson(const TrackResult& r) {
    return Json{{"Medal", r.Medal},
                {"Time", r.Time},
                {"XPEarnedFromRaceTime", r.XPEarnedFromRaceTime},
                {"XPEarnedFromMedals", r.XPEarnedFromMedals},
                {"DeviceId", r.DeviceId},
                {"Unlocked", r.Unlocked}};
}

Json ToJson(const RaceEntry& e) {
    return Json{{"Id", e.Id},
                {"RaceType", e.RaceType},
                {"TrackId", e.TrackId},
                {"VehicleId", e.VehicleId},
                {"CustomGhostId", e.CustomGhostId},
                {"UTCCloseTime", TimeText::Format(e.CloseMs)},
                {"UTCSessionEndTime", TimeText::Format(e.SessionEndMs)},
                {"TicketDuration", e.TicketDuration},
                {"DeviceId", e.DeviceId}};
}

// A missing, non-string or unreadable time becomes 0, which the rules treat as long past: a race
// entry or mission set loaded that way counts as expired.
std::int64_t TimeOf(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return 0;
    return TimeText::Parse(it->get<std::string>()).value_or(0);
}

} // namespace

// An empty optional marks a key that has no value at present, so the key is still listed.
// TrackResults is written even without results, as an empty object.
std::vector<std::pair<std::string, std::optional<std::string>>> ReadOnlyData(const PlayerState& p) {
    std::vector<std::pair<std::string, std::optional<std::string>>> out;
    Json results = Json::object();
    for (const auto& [id, r] : p.TrackResults)
        results[id] = ToJson(r);
    out.emplace_back("TrackResults", results.dump());
    out.emplace_back("TrackUnlockLifetimeSpend", std::to_string(p.TrackUnlockLifetimeSpend));
    // Dumping through Json puts quotes around the time, making the text valid JSON that
    // ApplyReadOnly can parse; the bare number above needs no such step.
    out.emplace_back("NextTicketCurrencyUTC",
                     p.NextTicketMs > 0 ? std::optional(Json(TimeText::Format(p.NextTicketMs)).dump())
                                        : std::nullopt);
    out.emplace_back("ActiveRaceEntry",
                     p.ActiveRaceEntry ? std::optional(ToJson(*p.ActiveRaceEntry).dump()) : std::nullopt);
    if (p.DailyMissions) {
        Json missions = Json::object();
        // PointsReward is left out here because these records are the ones the client reads;
        // Internal stores it.
        for (const auto& [id, m] : p.DailyMissions->Missions)
            missions[id] = Json{{"MissionId", m.MissionId},
                                {"TrackId", m.TrackId},
                                {"Claimed", m.Claimed},
                                {"VIPLevel", m.VIPLevel}};
        out.emplace_back("DailyMissions", Json{{"UTCExpireTime", TimeText::Format(p.DailyMissions->ExpireMs)},
                                               {"Missions", missions}}
                                              .dump());
    } else {
        out.emplace_back("DailyMissions", std::nullopt);
    }
    return out;
}

// Sets only the part of the state that belongs to the key. An unknown key changes nothing, though
// its text must still parse, and absent members of a record take the defaults given here.
void ApplyReadOnly(PlayerState& p, const std::string& key, const std::string& text) {
    Json j = Json::parse(text);
    if (key == "TrackResults") {
        for (auto& [id, r] : j.items())
            p.TrackResults[id] = TrackResult{r.value("Medal", -1),
                                             r.value("Time", -1),
                                             r.value("XPEarnedFromRaceTime", 0),
                                             r.value("XPEarnedFromMedals", 0),
                                             r.value("DeviceId", std::string()),
                                             r.value("Unlocked", false)};
    } else if (key == "TrackUnlockLifetimeSpend") {
        p.TrackUnlockLifetimeSpend = j.get<int>();
    } else if (key == "NextTicketCurrencyUTC") {
        p.NextTicketMs = TimeText::Parse(j.get<std::string>()).value_or(0);
    } else if (key == "ActiveRaceEntry") {
        RaceEntry e;
        e.Id = j.value("Id", "");
        e.RaceType = j.value("RaceType", "");
        e.TrackId = j.value("TrackId", "");
        e.VehicleId = j.value("VehicleId", "");
        e.CustomGhostId = j.value("CustomGhostId", "");
        e.CloseMs = TimeOf(j, "UTCCloseTime");
        e.SessionEndMs = TimeOf(j, "UTCSessionEndTime");
        e.TicketDuration = j.value("TicketDuration", 0.0f);
        e.DeviceId = j.value("DeviceId", "");
        p.ActiveRaceEntry = e;
    } else if (key == "DailyMissions") {
        MissionCollection c;
        c.ExpireMs = TimeOf(j, "UTCExpireTime");
        for (auto& [id, m] : j["Missions"].items())
            c.Missions[id] = ServerMission{m.value("MissionId", ""), m.value("TrackId", ""),
                                           m.value("Claimed", false), m.value("VIPLevel", 0), 0};
        p.DailyMissions = std::move(c);
    }
}

std::string Internal(const PlayerState& p) {
    // Points are keyed by the unique mission id, as in {"M5": 10}, so they can be matched to the
    // missions again on loading.
    Json points = Json::object();
    if (p.DailyMissions)
        for (const auto& [id, m] : p.DailyMissions->Missions)
            points[id] = m.PointsReward;
    Json notices = Json::object();
    for (const auto& [track, time] : p.UploadNotices)
        notices[track] = time;
    return Json{{"MissionCounter", p.MissionCounter},
                {"MissionPoints", points},
                {"UploadNotices", notices},
                {"LeaseDevice", p.LeaseDevice},
                {"LeaseExpiryMs", p.LeaseExpiryMs}}
        .dump();
}

void ApplyInternal(PlayerState& p, const std::string& text) {
    Json j = Json::parse(text);
    // Restoring the counter keeps ids unique across loads: a stored 5 makes the next mission M6.
    p.MissionCounter = j.value("MissionCounter", std::int64_t(0));
    p.LeaseDevice = j.value("LeaseDevice", "");
    p.LeaseExpiryMs = j.value("LeaseExpiryMs", std::int64_t(0));
    for (auto& [track, time] : ObjectAt(j, "UploadNotices").items())
        p.UploadNotices[track] = time.get<int>();
    // The store loads read-only data first (rows come in scope order), so the missions exist.
    if (!p.DailyMissions) return;
    for (auto& [id, points] : ObjectAt(j, "MissionPoints").items()) {
        auto it = p.DailyMissions->Missions.find(id);
        // Points for a mission no longer in the set are skipped. The value() call is needed
        // because iterators of tsl::ordered_map give only const access through it->second.
        if (it != p.DailyMissions->Missions.end()) it.value().PointsReward = points.get<int>();
    }
}

// Replaces the hash only in records set by the device asking, so that device can recognise its
// own; records of other devices keep their hash. Texts under other keys are returned unchanged and
// unparsed.
std::string PresentDeviceIds(const std::string& key, const std::string& text, const std::string& deviceHash,
                             const std::string& deviceId) {
    if (key != "TrackResults" && key != "ActiveRaceEntry") return text;
    Json j = Json::parse(text);
    auto present = [&](Json& record) {
        auto it = record.find("DeviceId");
        // An empty deviceHash must not match, or records without a device would be given the
        // caller's id.
        if (it != record.end() && it->is_string() && !deviceHash.empty() &&
            it->get<std::string>() == deviceHash)
            *it = deviceId;
    };
    if (key == "ActiveRaceEntry") {
        present(j);
    } else {
        for (auto& [id, r] : j.items())
            present(r);
    }
    return j.dump();
}

} // namespace Tandor::PlayerStateJson
