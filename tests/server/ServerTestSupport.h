// Shared pieces of the server tests: the real content, a temporary data folder and a real
// server on loopback with an HTTP client that speaks the wire.
#pragma once

#include "race/ghosts/format/Ghost.h"
#include "server/BackendServer.h"
#include "server/PlayerRules.h"
#include "server/ServerContent.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace Tandor::Testing {

using Json = nlohmann::ordered_json;

// 2026-03-10T12:00:00Z: far from midnight, so day changes happen only when a test makes them.
inline constexpr std::int64_t kNoon = 1773144000000;

inline std::filesystem::path SourceDir() {
    const char* dir = std::getenv("TANDOR_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::current_path().parent_path();
}

/// The shipped content, with a grid and finish on every track so uploads are fully checked.
inline ServerContent TestContent() {
    ServerContent c = ServerContent::Load(SourceDir() / "content" / "server");
    for (const auto& [id, track] : c.Title.Tracks)
        c.Settings.Geometry[id] = TrackGeometry{{0, 0, 0}, {0, 0, 400}, 10};
    return c;
}

struct TempDir {
    std::filesystem::path Path;
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tandor-server-XXXXXX").string();
        Path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
};

/// A straight, finished run from the test grid to the test finish at 120 frames a second.
inline Ghost StraightGhost(const std::string& playerId, const std::string& trackId, int timeMs) {
    Ghost g;
    int frames = timeMs * 120 / 1000 + 1;
    for (int i = 0; i < frames; ++i) {
        GhostFrame f;
        f.Position = {0, 0, 400.0f * float(i) / float(frames - 1)};
        f.Speed = 20;
        f.SetGrounded(true);
        g.AppendFrame(f);
    }
    g.SetMetadata(playerId, "Driver", trackId, "Campaign", timeMs, 120, true, Engine::DateTime(2026, 3, 10));
    return g;
}

/// One client of the wire: remembers its session ticket after a sign-in.
class WireClient {
public:
    explicit WireClient(const std::string& url) : mHttp(url) {
        mHttp.set_keep_alive(true);
        mHttp.set_tcp_nodelay(true);
    }

    struct Answer {
        int Status = 0;
        Json Body;
        const Json& Data() const { return Body["data"]; }
        int ErrorCode() const { return Body.value("errorCode", 0); }
    };

    Answer Raw(const std::string& call, const std::string& body, const std::string& ticket) {
        httplib::Headers headers;
        if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
        auto res = mHttp.Post(("/Client/" + call).c_str(), headers, body, "application/json");
        if (!res) return {0, Json::object()};
        Json parsed = Json::parse(res->body, nullptr, false);
        return {res->status, parsed.is_discarded() ? Json::object() : parsed};
    }
    Answer Call(const std::string& call, const Json& body = Json::object()) {
        return Raw(call, body.dump(), Ticket);
    }

    /// Signs in with a device id; true on success.
    bool SignIn(const std::string& deviceId, bool create = true) {
        Answer a =
            Raw("LoginWithCustomID",
                Json{{"CustomId", deviceId}, {"CreateAccount", create}, {"TitleId", "TANDOR"}}.dump(), "");
        if (a.Status != 200) return false;
        Ticket = a.Data()["SessionTicket"];
        PlayerId = a.Data()["PlayFabId"];
        DeviceId = deviceId;
        return true;
    }

    /// The function's result, or null when the call failed or the script refused.
    Json Cloud(const std::string& name, Json args = Json::object()) {
        Answer a = Call("ExecuteCloudScript", Json{{"FunctionName", name}, {"FunctionParameter", args}});
        if (a.Status != 200 || a.Data().contains("Error")) return nullptr;
        return a.Data()["FunctionResult"];
    }
    Json Heartbeat() {
        return Cloud("Heartbeat", {{"SessionTicket", Ticket}, {"DeviceId", DeviceId}, {"ClientVersion", 1}});
    }

    Json Combined() {
        return Call("GetPlayerCombinedInfo", {{"InfoRequestParameters",
                                               {{"GetUserInventory", true},
                                                {"GetUserVirtualCurrency", true},
                                                {"GetUserData", true},
                                                {"GetUserReadOnlyData", true},
                                                {"GetPlayerStatistics", true},
                                                {"GetPlayerProfile", true},
                                                {"ProfileConstraints", {{"ShowTags", true}}}}}})
            .Data()["InfoResultPayload"];
    }
    int Balance(const std::string& currency) { return Combined()["UserVirtualCurrency"].value(currency, -1); }
    Json ReadOnly(const std::string& key) {
        Json data = Call("GetUserReadOnlyData", {{"Keys", {key}}}).Data()["Data"];
        return data.contains(key) ? Json::parse(data[key]["Value"].get<std::string>()) : Json();
    }

    httplib::Client& Http() { return mHttp; }

    std::string Ticket;
    std::string PlayerId;
    std::string DeviceId;

private:
    httplib::Client mHttp;
};

/// A real server on loopback over a temporary data folder, on a clock the test moves.
struct RunningServer {
    TempDir Dir;
    Engine::ManualClock Clock{Engine::DateTime::FromUnixMilliseconds(kNoon)};
    std::unique_ptr<BackendServer> Server;

    /// `legendGhosts`: a folder of ghost files served as the tracks' record ghosts.
    explicit RunningServer(ServerContent content = TestContent(), std::filesystem::path legendGhosts = {}) {
        BackendServerOptions o;
        o.DataDir = Dir.Path;
        o.LegendGhostDir = std::move(legendGhosts);
        o.Content = std::move(content);
        o.Clock = &Clock;
        Server = std::make_unique<BackendServer>(o);
        Server->Start();
    }
    WireClient Client() { return WireClient(Server->Url()); }
};

} // namespace Tandor::Testing
