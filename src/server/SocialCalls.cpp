// The calls between players and toward the hosted services: leaderboards, display names,
// reports, player events, content addresses and matchmaking for the ghost upload server.
#include "server/ApiError.h"
#include "server/JsonArgs.h"
#include "server/Profiles.h"
#include "server/Secrets.h"
#include "server/ServerCore.h"
#include "server/TimeText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace Tandor {

using Json = nlohmann::ordered_json;

namespace {

// The row cap also keeps the page arithmetic in Leaderboard within int: the largest start plus the
// largest count is 1,000,100.
constexpr int kMaxRows = 100;
// The error text in DisplayName spells out both name limits, so it has to change together with
// these two constants.
constexpr int kMinNameUnits = 3;
constexpr int kMaxNameUnits = 25;

// Compact output with UTF-8 kept as it is. The replace handler turns invalid UTF-8 into the
// replacement character; with the default handler, dump would throw on text that came from a
// player.
std::string Dump(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Turns ranked rows into answer entries, keeping their order. ProfileJson yields text, so it is
// parsed again to nest as an object instead of a quoted string.
Json Rows(StoreTx& tx, const std::vector<BoardRow>& rows) {
    // Rows carry tags and every statistic, so a reader can rate a driver from one answer.
    const Profiles::Show show{true, true, true, false, false};
    Json out = Json::array();
    for (const BoardRow& r : rows) {
        Json profile = Json::parse(Profiles::ProfileJson(tx, r.PlayerId, show));
        // Calling value() on anything but an object throws, so a profile of another kind gives an
        // empty name.
        std::string name = profile.is_object() ? profile.value("DisplayName", "") : "";
        out.push_back({{"PlayFabId", r.PlayerId},
                       {"DisplayName", name},
                       {"Position", r.Position},
                       {"StatValue", r.Value},
                       {"Profile", profile}});
    }
    return out;
}

// Serves four calls with one body: the words "Friend" and "AroundPlayer" in the call name pick the
// source of the rows and the way the page is cut. Handle passes only exact names from its list,
// which is what makes the substring tests sufficient.
std::string Leaderboard(ServerCore& core, const CallContext& who, const std::string& call, const Json& body) {
    std::string statistic = JsonArgs::String(body, "StatisticName", true, 64);
    int count = int(JsonArgs::Int(body, "MaxResultsCount", 10, 1, kMaxRows));
    bool friends = call.find("Friend") != std::string::npos;
    bool around = call.find("AroundPlayer") != std::string::npos;
    std::string target = JsonArgs::String(body, "PlayFabId", false, 32);
    // Without a PlayFabId the page centres on the caller. The target matters only for the two
    // "AroundPlayer" calls; the friend list is the caller's in either case.
    if (target.empty()) target = who.PlayerId;
    int start = around ? 0 : int(JsonArgs::Int(body, "StartPosition", 0, 0, 1'000'000));
    // Friends, ranks and profiles are all read in one transaction, so a row's position and its
    // profile come from the same state.
    Json rows = core.Data.Read([&](StoreTx& tx) {
        std::vector<BoardRow> list;
        if (friends) {
            std::vector<std::string> ids = tx.FriendsOf(who.PlayerId);
            // The caller is ranked among the friends too.
            ids.push_back(who.PlayerId);
            list = tx.Among(statistic, ids);
            if (around) {
                auto it = std::find_if(list.begin(), list.end(),
                                       [&](const BoardRow& r) { return r.PlayerId == target; });
                int at = it == list.end() ? 0 : int(it - list.begin());
                // Puts the target near the middle, then shifts the window to stay inside the list.
                // With 25 rows, a count of 10 and the target at index 20, 20 - 4 = 16 is cut to 25
                // - 10 = 15, giving rows 15 to 24. At index 2 the result is -2, raised to 0. A
                // target that is not in the list counts as index 0.
                int from = std::max(0, std::min(at - (count - 1) / 2, int(list.size()) - count));
                list = std::vector<BoardRow>(list.begin() + std::min<int>(from, int(list.size())),
                                             list.begin() + std::min<int>(from + count, int(list.size())));
            } else {
                // Both ends are clamped to the list size, so a start past the end gives an empty
                // page instead of an invalid iterator.
                list = std::vector<BoardRow>(list.begin() + std::min<int>(start, int(list.size())),
                                             list.begin() + std::min<int>(start + count, int(list.size())));
            }
        } else {
            list = around ? tx.Around(statistic, target, count) : tx.Top(statistic, start, count);
        }
        return Rows(tx, list);
    });
    return Dump(Json{{"Leaderboard", rows}, {"Version", 0}});
}

// Length as the client counts it: UTF-16 code units.
int Utf16Units(const std::string& s) {
    int units = 0;
    for (unsigned char c : s) {
        // Continuation bytes (10xxxxxx) add nothing. A lead byte of 0xF0 or more starts a
        // character outside the basic plane, which takes a surrogate pair: the bytes C3 A9 count
        // 1, and F0 9F 98 80 count 2.
        if ((c & 0xC0) != 0x80) units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

std::string Lower(std::string s) {
    // The unsigned char parameter matters, since tolower is undefined for negative values, which
    // bytes of 0x80 and above can be as plain char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Checks run from cheap to costly: length, control characters, blocked words and reserved names
// need no database, and only a name that passes them reaches the writer thread.
std::string DisplayName(ServerCore& core, const CallContext& who, const Json& body) {
    std::string name = JsonArgs::String(body, "DisplayName", true, 128);
    int units = Utf16Units(name);
    if (units < kMinNameUnits || units > kMaxNameUnits)
        throw ApiError::InvalidParams("A display name has 3 to 25 characters.");
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F)
            throw ApiError::InvalidParams("A display name cannot hold control characters.");
    const ServerSettings& s = core.Content.Settings;
    std::string lower = Lower(name);
    // A blocked word matches anywhere inside the name. Only the name is lowered here, so entries
    // must already be in lower case. An empty entry is skipped because find would report it in
    // every name.
    for (const std::string& word : s.BlockedNameWords)
        if (!word.empty() && lower.find(word) != std::string::npos)
            throw ApiError::BadRequest("ProfaneDisplayName", ErrorCodes::ProfaneDisplayName,
                                       "This name is not allowed.");
    // rfind with position 0 can match only at the start: "Player-7" is reserved, "myplayer-7" is
    // not.
    bool reserved = lower.rfind("player-", 0) == 0;
    for (const std::string& r : s.ReservedNames)
        reserved = reserved || Lower(r) == lower;
    if (reserved)
        throw ApiError::BadRequest("UsernameNotAvailable", ErrorCodes::UsernameNotAvailable,
                                   "This name is reserved.");
    // The check and the change share one write. Writes run one at a time, so two players asking
    // for the same name cannot both find it free.
    core.Data.Write([&](StoreTx& tx) {
        if (tx.DisplayNameTaken(name, who.PlayerId))
            throw ApiError::BadRequest("NameNotAvailable", ErrorCodes::NameNotAvailable,
                                       "Another driver has this name.");
        tx.SetDisplayName(who.PlayerId, name);
    });
    return Dump(Json{{"DisplayName", name}});
}

std::string Report(ServerCore& core, const CallContext& who, const Json& body) {
    std::string reportee = JsonArgs::String(body, "ReporteeId", true, 32);
    std::string comment = JsonArgs::String(body, "Comment", false, 256);
    const std::int64_t now = core.Now();
    // Counting and adding in one write keeps parallel reports from the same player from passing
    // the limit together.
    int left = core.Data.Write([&](StoreTx& tx) {
        if (reportee == who.PlayerId || !tx.PlayerExists(reportee))
            throw ApiError::InvalidParams("No such driver to report.");
        // The window is the last day counted back from now, not a calendar day, so reports become
        // available again one by one.
        int used = tx.ReportsSince(who.PlayerId, now - TimeText::kMsPerDay);
        if (used >= core.Content.Settings.ReportsPerDay)
            throw ApiError::BadRequest("OverLimit", ErrorCodes::OverLimit, "No reports are left today.");
        tx.AddReport(who.PlayerId, reportee, comment, now);
        // The report just added is counted too: with 5 a day and 2 used before, 5 - 2 - 1 = 2 are
        // left.
        return core.Content.Settings.ReportsPerDay - used - 1;
    });
    return Json{{"Updated", true}, {"SubmissionsRemaining", left}}.dump();
}

std::string PlayerEvent(ServerCore& core, const CallContext& who, const Json& body) {
    std::string name = JsonArgs::String(body, "EventName", true, 64);
    // all_of is true for an empty range, so the empty name needs its own test.
    if (name.empty() ||
        !std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; }))
        throw ApiError::InvalidParams("EventName holds letters, digits and underscores.");
    std::string eventBody = "{}";
    // A missing Body and a null one are both stored as an empty object; any other value that is
    // not an object is refused.
    if (auto it = body.find("Body"); it != body.end() && !it->is_null()) {
        if (!it->is_object()) throw ApiError::InvalidParams("Body must be an object");
        eventBody = Dump(*it);
    }
    std::int64_t id =
        core.Data.Write([&](StoreTx& tx) { return tx.AddEvent(who.PlayerId, name, eventBody, core.Now()); });
    return Json{{"EventId", std::to_string(id)}}.dump();
}

// Keeps letters, digits and - _ . ~ and writes every other byte as % and two hex digits, so "a
// b/c" becomes "a%20b%2Fc". The bytes are read as unsigned so that the shift below cannot give a
// negative index.
std::string UrlEncode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Validates mode, build and region, then issues a ticket for the upload server. The player gets
// the plain ticket, while the store is given only its keyed hash, the owner and the expiry time.
std::string Matchmake(ServerCore& core, const CallContext& who, const Json& body) {
    const ServerSettings& s = core.Content.Settings;
    if (JsonArgs::String(body, "GameMode", true, 64) != s.GhostUploadGameMode)
        throw ApiError::InvalidParams("Unknown game mode.");
    if (JsonArgs::String(body, "BuildVersion", true, 64) != core.Content.Title.ServerBuildVersion)
        throw ApiError::InvalidParams("No server runs this build.");
    if (auto it = body.find("Region"); it != body.end() && !it->is_null()) {
        // A region may come as a number from 0 to 63 or as a name from the settings; any other
        // JSON type is unknown.
        bool known = it->is_number_integer() ? (it->get<std::int64_t>() >= 0 &&
                                                it->get<std::int64_t>() < 64) // a value in the client's list
                     : it->is_string()       ? std::find(s.Regions.begin(), s.Regions.end(),
                                                         it->get<std::string>()) != s.Regions.end()
                                             : false;
        if (!known) throw ApiError::InvalidParams("Unknown region.");
    }
    // Loaded once, so the test for 0 and the answer use the same port. While it is 0 the client is
    // told to wait and no ticket is made.
    int port = core.UploadPort.load();
    if (port == 0) return Json{{"Status", "Waiting"}, {"PollWaitTimeMS", 5000}}.dump();
    std::string ticket = Secrets::RandomHex(24);
    core.Data.Write([&](StoreTx& tx) {
        // The cast comes first so the product is computed in 64 bits; 10 minutes become 600,000
        // ms.
        tx.AddUploadTicket(Secrets::Hash(core.Pepper(), "Upload", ticket), who.PlayerId,
                           core.Now() + std::int64_t(s.UploadTicketMinutes) * 60'000);
    });
    // The upload server shares this server's address as the client reached it.
    std::string host = who.RequestHost.substr(0, who.RequestHost.rfind(':'));
    bool ipv4 = !host.empty() && std::all_of(host.begin(), host.end(),
                                             [](unsigned char c) { return std::isdigit(c) || c == '.'; });
    if (!ipv4) host = core.UploadHost == "0.0.0.0" ? "127.0.0.1" : core.UploadHost;
    return Json{{"Ticket", ticket}, {"Status", "Complete"}, {"ServerIPV4Address", host}, {"ServerPort", port}}
        .dump();
}

} // namespace

namespace SocialCalls {

// Returns nullopt for a call that does not belong to this group. The text is parsed only after a
// name has matched, and a parse error leaves as an exception.
std::optional<std::string> Handle(ServerCore& core, CallContext& who, const std::string& call,
                                  const std::string& text) {
    static const char* kBoards[] = {"GetLeaderboard", "GetFriendLeaderboard", "GetLeaderboardAroundPlayer",
                                    "GetFriendLeaderboardAroundPlayer"};
    for (const char* board : kBoards)
        if (call == board) return Leaderboard(core, who, call, Json::parse(text));
    if (call == "UpdateUserTitleDisplayName") return DisplayName(core, who, Json::parse(text));
    if (call == "ReportPlayer") return Report(core, who, Json::parse(text));
    if (call == "WritePlayerEvent") return PlayerEvent(core, who, Json::parse(text));
    if (call == "GetContentDownloadUrl") {
        std::string key = JsonArgs::String(Json::parse(text), "Key", true, 512);
        // The request host keeps its port here, unlike in Matchmake, because it goes into a full
        // URL.
        std::string base = who.RequestHost.empty() ? core.PublicUrl : "http://" + who.RequestHost;
        return Json{{"URL", base + "/Content?key=" + UrlEncode(key)}}.dump();
    }
    if (call == "Matchmake") return Matchmake(core, who, Json::parse(text));
    return std::nullopt;
}

} // namespace SocialCalls
} // namespace Tandor
