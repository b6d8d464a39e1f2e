// The remote side of the ghost store: downloads from the backend's content storage, the per-track
// sync status after each refresh of the track results, and the upload pass.
#include "backend/PlayFabAPIRequestWrapper.h"
#include "backend/PlayFabCloudScriptRequestWrapper.h"
#include "backend/PlayFabErrorHelper.h"
#include "backend/client/PlayFabClient.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "framework/WWWUtils.h"
#include "framework/application/IApplication.h"
#include "framework/data/Database.h"
#include "gamedata/ghosts/GhostFileService.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace Tandor::Ghosts {

using Json = nlohmann::ordered_json;
using namespace Vantle::PlayFab;

namespace {

// These three go to Run of both backend calls in Upload, the announcement and the matchmaking, so
// a change here affects both.
constexpr int kBackendRetries = 3;
constexpr float kRetrySeconds = 2;
constexpr float kFailureIntervalSeconds = 2;
constexpr float kGhostSpacingSeconds = 2;
constexpr float kResendWaitSeconds = 2;

// The order matters: ParseRegion also accepts an index into this list, so moving a name changes
// what a numeric setting selects.
constexpr const char* kRegions[] = {"USCentral", "USEast", "EUWest",   "Singapore",
                                    "Japan",     "Brazil", "Australia"};

struct MatchmakeRequest {
    std::string BuildVersion, GameMode, Region;
};

bool IsFile(const std::string& path) {
    // With the error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

} // namespace

void GhostFileService::Subscribe(IGhostFileServiceSubscriber* subscriber) {
    // Null and repeated subscribers are ignored, so each one is told once per change.
    if (subscriber && std::find(mSubscribers.begin(), mSubscribers.end(), subscriber) == mSubscribers.end())
        mSubscribers.push_back(subscriber);
}

void GhostFileService::Unsubscribe(IGhostFileServiceSubscriber* subscriber) {
    std::erase(mSubscribers, subscriber);
}

void GhostFileService::SetSyncingGhosts(bool syncing) {
    // OnDatabaseRefresh and ProcessGhosts both set the flag at the start of a pass; this test
    // makes the second call silent.
    if (syncing == mSyncingGhosts) return;
    mSyncingGhosts = syncing;
    // A copy: a subscriber may leave while it is told.
    std::vector<IGhostFileServiceSubscriber*> subscribers = mSubscribers;
    // The live list is checked again before each call, because a subscriber told earlier may have
    // removed a later one. One that joins during the loop first hears of the next change.
    for (IGhostFileServiceSubscriber* s : subscribers)
        if (std::find(mSubscribers.begin(), mSubscribers.end(), s) != mSubscribers.end())
            s->OnSyncStatusChanged(*this);
}

// Takes an exact, case-sensitive region name or an index into kRegions: "2" gives "EUWest", while
// "7" is past the end, so it is logged and becomes "Australia".
std::string GhostFileService::ParseRegion(const std::string& text) {
    for (const char* name : kRegions)
        if (text == name) return name;
    // all_of is true for an empty string, on which std::stoi would throw, hence the test for empty
    // text. At most three digits keep the conversion within int.
    if (!text.empty() &&
        std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }) &&
        text.size() < 4) {
        int value = std::stoi(text);
        if (value < int(std::size(kRegions))) return kRegions[value];
    }
    Engine::Log::Error("Failed to parse region from string " + text);
    return "Australia";
}

// Reads the body as one decimal number with optional white space around it: " 12\r\n" has its
// first digit at 1 and its last at 2, which leaves "12". An empty body or other text, such as an
// HTML page, counts as no answer from the server.
GhostFileService::GhostUploadResult GhostFileService::MapServerReply(const std::string& body) {
    size_t from = body.find_first_not_of(" \t\r\n");
    size_t to = body.find_last_not_of(" \t\r\n");
    if (from == std::string::npos) return GhostUploadResult::NoServerConnection;
    std::string text = body.substr(from, to - from + 1);
    // Nine digits at most, so even 999999999 fits an int and std::stoi cannot throw. A minus sign
    // fails the digit test.
    bool number = text.size() < 10 &&
                  std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
    if (!number) return GhostUploadResult::NoServerConnection;
    switch (ServerGhostUploadResult(std::stoi(text))) {
    case ServerGhostUploadResult::InvalidVersion:
        return GhostUploadResult::BadLocalFile;
    case ServerGhostUploadResult::RefusedDataMismatch:
        return GhostUploadResult::UnexpectedFile;
    case ServerGhostUploadResult::RefusedCheat:
        return GhostUploadResult::RefusedCheat;
    case ServerGhostUploadResult::Success:
        return GhostUploadResult::Success;
    default:
        return GhostUploadResult::NoServerConnection;
    }
}

// ---- Downloads -------------------------------------------------------------------------------

void GhostFileService::GetDownloadURL(const std::string& key,
                                      const std::function<void(const std::string&)>& OnSuccess,
                                      const std::function<void(const PlayFabError&)>& OnFailed) {
    // Here OnFailed runs before this method returns, so callers must be ready for their callback
    // during the call itself.
    if (PlayFabErrorHelper::SimulateFailure) {
        PlayFabErrorHelper::Log(PlayFabErrorHelper::SimulatedFailureError());
        if (OnFailed) OnFailed(PlayFabErrorHelper::SimulatedFailureError());
        return;
    }
    PlayFabClient::Instance().GetContentDownloadUrl(
        key,
        [OnSuccess](const std::string& url) {
            if (OnSuccess) OnSuccess(url);
        },
        [OnFailed](const PlayFabError& error) {
            PlayFabErrorHelper::Log(error);
            if (OnFailed) OnFailed(error);
        });
}

// Runs in three steps: ask for a URL, write the file to the ghost's local path, then read it back
// through LoadGhost. onComplete gets true only if that last step succeeds; every failing branch
// reports false.
void GhostFileService::DownloadGhost(const std::string& raceType, const std::string& trackId,
                                     const std::string& playerId, int expectedTime, bool trackLegend,
                                     const std::function<void(bool)>& onComplete) {
    auto done = [onComplete](bool ok) {
        if (onComplete) onComplete(ok);
    };
    bool own = GameData && playerId == GameData->PlayerId();
    std::string path = ConstructGhostPath(raceType, trackId, playerId, expectedTime, own);
    if (path.empty()) {
        done(false);
        return;
    }
    // The player's key carries no time, so the caller must know that the stored ghost is the
    // wanted one; DownloadPlayerTrackGhost compares the verified time for this. A legend's key
    // includes the time.
    std::string key = trackLegend ? LegendGhostKey(raceType, trackId, playerId, expectedTime)
                                  : PlayerGhostKey(raceType, trackId, playerId);
    // The callbacks hold their own share of this flag, so they can still read it when the service
    // is gone, and must do so before they touch a member.
    std::shared_ptr<bool> alive = mAlive;
    GetDownloadURL(
        key,
        [this, alive, path, raceType, trackId, playerId, expectedTime, done](const std::string& url) {
            if (!*alive) {
                done(false);
                return;
            }
            Vantle::WWWUtils::GetFile(
                url, path, GhostDownloadTimeout,
                [this, alive, raceType, trackId, playerId, expectedTime, done](const std::string&) {
                    // The flag has to be tested first, as LoadGhost is a call on the service.
                    done(*alive && LoadGhost(raceType, trackId, playerId, expectedTime));
                },
                [path, done](long, const std::string&) {
                    // Removes whatever a failed transfer left, so that a broken file is not later
                    // taken for the ghost. The error code makes a file that was never created
                    // harmless.
                    std::error_code ec;
                    std::filesystem::remove(path, ec);
                    done(false);
                });
        },
        [done](const PlayFabError&) { done(false); });
}

void GhostFileService::DownloadPlayerTrackGhost(const std::string& raceType, const std::string& trackId,
                                                const GhostTrackResult& trackResult,
                                                const std::function<void(bool)>& onComplete) {
    std::string player = GameData ? GameData->PlayerId() : std::string();
    // A local ghost is enough and needs no request. Otherwise the server must hold exactly this
    // time: 61250 with a verified 61250 is downloaded, 61250 with 61900 or −1 reports false. The
    // test for a positive time stops −1 on both sides from passing as equal.
    if (LoadGhost(raceType, trackId, player, trackResult.Time)) {
        if (onComplete) onComplete(true);
    } else if (trackResult.Time > 0 && trackResult.Time == trackResult.VerifiedTime) {
        DownloadGhost(raceType, trackId, player, trackResult.Time, false, onComplete);
    } else if (onComplete) {
        onComplete(false);
    }
}

void GhostFileService::DownloadTrackLegendGhost(const LegendGhostRecord& ghost,
                                                const std::function<void(bool)>& onComplete) {
    if (LoadGhost(ghost.RaceType, ghost.TrackId, ghost.Id, ghost.Time)) {
        if (onComplete) onComplete(true);
        return;
    }
    DownloadGhost(ghost.RaceType, ghost.TrackId, ghost.Id, ghost.Time, true, onComplete);
}

// ---- Sync status and uploads -----------------------------------------------------------------

void GhostFileService::OnDatabaseRefresh(Vantle::Database& database) {
    if (!GameData || &database != GameData->PlayerDatabase()) return;
    const auto& applied = database.LastAppliedBindings;
    // Only a refresh that applied the track results can change what follows.
    if (std::find(applied.begin(), applied.end(), Globals::PlayerDataKey_Tracks) == applied.end()) return;
    auto results = GameData->TrackResults();
    // A refresh during a running pass is dropped whole, statuses included; the next one after the
    // pass examines the tracks again.
    if (!results || mSyncingGhosts) return;
    std::string player = GameData->PlayerId();
    std::string device = Application && Application->DeviceId() ? *Application->DeviceId() : std::string();
    std::vector<QueuedUpload> queue;
    for (const GhostTrackResult& r : *results) {
        // All other statuses are examined anew, Missing and OtherDevice included, so a file that
        // has turned up since is queued.
        if (r.Status == GhostStatus::None || r.Status == GhostStatus::Cloud) continue;
        std::string path = ConstructGhostPath(Globals::RaceType_Campaign, r.TrackId, player, r.Time, true);
        if (IsFile(path)) {
            queue.push_back({r.TrackId, path});
        } else {
            // A result without a device id counts as set here. If this device's own id is unknown,
            // a result that names a device reads as OtherDevice.
            bool here = r.DeviceId.empty() || r.DeviceId == device;
            GameData->SetGhostStatus(r.TrackId, here ? GhostStatus::Missing : GhostStatus::OtherDevice);
        }
    }
    // Cleared even when nothing is queued, so the log describes only the latest pass.
    mUploadErrorLog.clear();
    if (!queue.empty() && Application) {
        // Marked before the task's first wait, so that a refresh in the same frame starts no second pass.
        SetSyncingGhosts(true);
        mProcessGhostsCoroutine = Application->StartTask(ProcessGhosts(std::move(queue)));
    }
}

// Uploads the queue strictly one ghost at a time, then refreshes the statistics, and only then
// ends the syncing state. The queue is taken by value because the coroutine outlives the call that
// starts it.
Engine::Task GhostFileService::ProcessGhosts(std::vector<QueuedUpload> queue) {
    // The service may go during any wait, so this copy is tested after each one before members are
    // used again.
    std::shared_ptr<bool> alive = mAlive;
    SetSyncingGhosts(true);
    for (const QueuedUpload& item : queue) {
        std::shared_ptr<const Ghost> ghost;
        std::optional<std::vector<uint8_t>> bytes;
        if (auto file = Engine::Files::ReadBytes(item.Path)) {
            if (std::optional<Ghost> read = LoadGhostFromBytes(*file)) {
                ghost = std::make_shared<const Ghost>(std::move(*read));
                // The bytes sent are written anew from the parsed ghost, not copied from the file.
                // A file that does not parse is therefore not sent, and the announced track and
                // time belong to the same ghost as the data.
                bytes = SerializeToBytes(*ghost);
            }
        }
        if (!ghost || !bytes) {
            // Filed under the queue's track id, since there may be no ghost to ask. A bad file
            // also skips the pause between uploads.
            mUploadErrorLog[item.TrackId] = GhostUploadResult::BadLocalFile;
            continue;
        }
        // Upload runs as its own task and reports through this shared slot. Every way out of
        // Upload must fill it, or the wait below never ends and the service stays in the syncing
        // state.
        auto result = std::make_shared<std::optional<GhostUploadResult>>();
        mUploadCoroutine =
            Application->StartTask(Upload(std::move(*bytes), ghost->TrackId, ghost->Time, result));
        auto* r = result.get();
        co_await Engine::WaitUntil([r] { return r->has_value(); });
        if (!*alive) co_return;
        if (**result != GhostUploadResult::Success) mUploadErrorLog[ghost->TrackId] = **result;
        co_await Engine::WaitSeconds(kGhostSpacingSeconds);
        if (!*alive) co_return;
    }
    // Shared, because the callback may arrive after this coroutine has gone. The wait relies on
    // RefreshStatistics calling back whatever the outcome.
    auto refreshed = std::make_shared<bool>(false);
    if (GameData)
        GameData->RefreshStatistics([refreshed] { *refreshed = true; });
    else
        *refreshed = true;
    bool* f = refreshed.get();
    co_await Engine::WaitUntil([f] { return *f; });
    if (!*alive) co_return;
    SetSyncingGhosts(false);
}

// Three steps, each needing the one before: announce the ghost, get a server and ticket by
// matchmaking, send the bytes. The first failure writes the result and ends the task.
Engine::Task GhostFileService::Upload(std::vector<uint8_t> bytes, std::string trackId, int time,
                                      std::shared_ptr<std::optional<GhostUploadResult>> result) {
    auto fromError = [](const PlayFabError& e) {
        return PlayFabErrorHelper::IsLocalConnectionError(e) ? GhostUploadResult::NoClientConnection
                                                             : GhostUploadResult::NoServerConnection;
    };
    // The announcement: the server allows the upload and remembers which time it expects.
    PlayFabCloudScriptRequestWrapper notify("NotifyGhostUpload",
                                            Json{{"TrackId", trackId}, {"FinishTime", time}}.dump());
    co_await notify.Run(kBackendRetries, kRetrySeconds, kFailureIntervalSeconds);
    if (notify.Error) {
        *result = fromError(*notify.Error);
        co_return;
    }
    // Parsing without exceptions turns malformed text into a discarded value, which is no object
    // and fails the test below. An empty reply becomes "{}", which fails for want of "Upload".
    Json answer =
        Json::parse(notify.FunctionResult().empty() ? "{}" : notify.FunctionResult(), nullptr, false);
    auto upload = answer.is_object() ? answer.find("Upload") : answer.end();
    if (!answer.is_object() || upload == answer.end() || !upload->is_boolean()) {
        *result = GhostUploadResult::NoServerConnection;
        co_return;
    }
    // A well-formed no is a refusal, unlike a missing or non-boolean "Upload" such as 1, which
    // counts as a server failure.
    if (!upload->get<bool>()) {
        *result = GhostUploadResult::RefusedBanned;
        co_return;
    }

    // Without game data the build version is empty and ParseRegion falls back to "Australia"; the
    // request is still made.
    MatchmakeRequest request{GameData ? GameData->ServerBuildVersion() : std::string(), CampaignGhostGameMode,
                             ParseRegion(GameData ? GameData->ServerBuildRegion() : std::string())};
    PlayFabAPIRequestWrapper<MatchmakeRequest, MatchmakeResult> matchmake(
        [](const MatchmakeRequest& m, auto onSuccess, auto onFailure) {
            PlayFabClient::Instance().Matchmake(m.BuildVersion, m.GameMode, m.Region, onSuccess, onFailure);
        },
        request);
    co_await matchmake.Run(kBackendRetries, kRetrySeconds, kFailureIntervalSeconds);
    if (matchmake.Error) {
        *result = fromError(*matchmake.Error);
        co_return;
    }
    const MatchmakeResult& server = *matchmake.Result;
    // The ticket is sent as a header value, which cannot contain a line break.
    if (server.Ticket.empty() || server.Status != "Complete" ||
        server.Ticket.find_first_of("\r\n") != std::string::npos) {
        *result = GhostUploadResult::NoServerConnection;
        co_return;
    }
    std::string url = fmt::format("http://{}:{}", server.ServerIPV4Address, server.ServerPort);
    // Awaited rather than started as a task of its own, so this task ends only after the result is
    // filled.
    co_await SendToUploadServer(url, server.Ticket, std::move(bytes), GhostUploadTimeout, result);
}

Engine::Task GhostFileService::SendToUploadServer(std::string url, std::string ticket,
                                                  std::vector<uint8_t> bytes, int timeoutSeconds,
                                                  std::shared_ptr<std::optional<GhostUploadResult>> result) {
    Vantle::WWWUtils::Headers headers;
    headers["Ticket"] = ticket;
    for (int attempt = 1;; ++attempt) {
        // Three states: outer empty means no reply yet, inner empty a failed transfer, inner set
        // the body. The failure callback must assign a typed empty optional, as std::nullopt would
        // clear the outer one and the wait would not end. Each attempt has its own slot, so a late
        // callback cannot be read as the next attempt's reply.
        auto reply = std::make_shared<std::optional<std::optional<std::string>>>();
        // The bytes are not moved, because a second attempt needs them again.
        Vantle::WWWUtils::SendFile(
            url, timeoutSeconds, &headers, bytes, [reply](const std::string& body) { *reply = body; },
            [reply](long, const std::string&) { *reply = std::optional<std::string>(); });
        auto* r = reply.get();
        co_await Engine::WaitUntil([r] { return r->has_value(); });
        if (**reply) {
            *result = MapServerReply(***reply);
            co_return;
        }
        // Only a failed transfer is sent again, once; an answer of any kind is final.
        co_await Engine::WaitRealSeconds(kResendWaitSeconds);
        if (attempt >= 2) {
            *result = GhostUploadResult::NoClientConnection;
            co_return;
        }
    }
}

} // namespace Tandor::Ghosts
