/// The game's ghost store: names and places ghost files in the data folder, saves a new personal
/// best, loads the player's own, other players' and built-in ghosts and keeps each track's loaded
/// ghosts sorted by time for the race screens, and cleans stale files once per sign-in. Its remote
/// side fetches ghosts from the backend's content storage, works out which of the player's ghosts
/// still have to reach the server and uploads them one by one to a matchmade upload server.
#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Task.h"
#include "framework/data/IDatabaseSubscriber.h"
#include "gamedata/ghosts/GhostGameData.h"
#include "race/ghosts/format/GhostFileService.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vantle {
class IApplication;
}
namespace Vantle::PlayFab {
struct PlayFabError;
}

namespace Tandor::Ghosts {

class GhostFileService;

/// Told when an upload pass starts and ends.
class IGhostFileServiceSubscriber {
public:
    virtual ~IGhostFileServiceSubscriber() = default;
    virtual void OnSyncStatusChanged(GhostFileService& ghostFileService) = 0;
};

/// One loaded ghost of a track, as the race screens pick it.
struct GhostHandle {
    std::string Id;
    std::string Name;
    int Time = 0; ///< ms; the replay is scaled to it.
    std::shared_ptr<const Tandor::Ghost> Ghost;
};

class GhostFileService : public Engine::Asset,
                         public Vantle::IDatabaseSubscriber,
                         public Tandor::GhostFileService {
public:
    enum class GhostUploadResult {
        Success = 0,
        UnexpectedFile = 1,
        NoClientConnection = 2,
        NoServerConnection = 3,
        RefusedBanned = 4,
        RefusedCheat = 5,
        BadLocalFile = 6
    };
    /// The upload server's reply codes.
    enum class ServerGhostUploadResult {
        InvalidVersion = 0,
        RefusedDataMismatch = 1,
        RefusedCheat = 2,
        ServerFailure = 3,
        Success = 4
    };

    static inline const std::string TrackGhostId = "Track";

    bool GhostSyncEnabled = true;
    std::string CampaignGhostGameMode = "GhostUpload";
    int GhostDownloadTimeout = 10; ///< s.
    int GhostUploadTimeout = 10;   ///< s.
    Vantle::IApplication* Application = nullptr;
    /// What the store reads of the player and title data; set with the service.
    std::unique_ptr<GhostGameData> GameData;

    /// A service bound to the application; its tasks run there.
    static std::unique_ptr<GhostFileService> CreateInstance(Vantle::IApplication& application,
                                                            std::unique_ptr<GhostGameData> gameData);
    ~GhostFileService() override;

    // Names and places.
    static std::string ConstructGhostFileName(const std::string& trackId, const std::string& playerId,
                                              int time);
    /// Empty, with an error line, when the player id or race type is not one plain path component.
    std::string ConstructGhostPath(const std::string& raceType, const std::string& trackId,
                                   const std::string& playerId, int time, bool localPlayer) const;
    /// Player ghost and legend ghost keys in the backend's content storage.
    static std::string PlayerGhostKey(const std::string& raceType, const std::string& trackId,
                                      const std::string& playerId);
    static std::string LegendGhostKey(const std::string& raceType, const std::string& trackId,
                                      const std::string& playerId, int time);
    /// Not empty, not "." or "..", and free of path separators and control characters.
    static bool IsPlainComponent(const std::string& text);

    // The local store.
    const std::vector<GhostHandle>* GetTrackGhosts(const std::string& trackId) const;
    void AddGhost(std::shared_ptr<const Ghost> ghost, const std::string& id, const std::string& name,
                  int time);
    bool LoadGhost(const std::string& raceType, const std::string& trackId, const std::string& playerId,
                   int expectedFinishTime);
    void LoadAllAvailableTrackGhosts(const std::string& raceType, const std::string& trackId);
    void LoadTrackGhost(const std::string& raceType, const std::string& trackId, int targetTime,
                        const std::string& name);
    static bool ValidateGhost(const Ghost& ghost, const std::string& raceType, const std::string& trackId) {
        return ghost.Validate(trackId, raceType);
    }
    /// Keeps the ghost and writes it whole or not at all: a save cut short leaves no file.
    void SaveGhost(const std::shared_ptr<const Ghost>& ghost);
    /// Empty id: forgets every track's list.
    void UnloadGhosts(const std::string& trackId);
    void CleanupGhostDirectories();

    // The remote side.
    void Subscribe(IGhostFileServiceSubscriber* subscriber);
    void Unsubscribe(IGhostFileServiceSubscriber* subscriber);
    bool SyncingGhosts() const { return mSyncingGhosts; }
    void SetSyncingGhosts(bool syncing);
    size_t UploadErrorCount() const { return mUploadErrorLog.size(); }
    const Engine::OrderedMap<std::string, GhostUploadResult>& UploadErrors() const { return mUploadErrorLog; }

    void GetDownloadURL(const std::string& key, const std::function<void(const std::string& url)>& OnSuccess,
                        const std::function<void(const Vantle::PlayFab::PlayFabError&)>& OnFailed);
    /// Each calls onComplete exactly once: true when the ghost is now loaded.
    void DownloadGhost(const std::string& raceType, const std::string& trackId, const std::string& playerId,
                       int expectedTime, bool trackLegend, const std::function<void(bool)>& onComplete);
    void DownloadPlayerTrackGhost(const std::string& raceType, const std::string& trackId,
                                  const GhostTrackResult& trackResult,
                                  const std::function<void(bool)>& onComplete);
    void DownloadTrackLegendGhost(const LegendGhostRecord& ghost,
                                  const std::function<void(bool)>& onComplete);

    void OnDatabaseRefresh(Vantle::Database& database) override;

    /// The region's name in the backend's list, from a name (exact case) or a number; an unknown
    /// text logs and gives "Australia".
    static std::string ParseRegion(const std::string& text);
    /// PUTs a ghost's bytes with the matchmaking ticket and reports one result: a failed transfer
    /// is sent once more after 2 s of real time.
    static Engine::Task SendToUploadServer(std::string url, std::string ticket, std::vector<uint8_t> bytes,
                                           int timeoutSeconds,
                                           std::shared_ptr<std::optional<GhostUploadResult>> result);
    /// A reply body of the upload server mapped to a result.
    static GhostUploadResult MapServerReply(const std::string& body);

private:
    struct QueuedUpload {
        std::string TrackId;
        std::string Path;
    };

    std::string DataFolder() const;
    std::vector<std::shared_ptr<const Ghost>> BuiltInGhosts(const std::string& raceType,
                                                            const std::string& trackId) const;
    Engine::Task Cleanup();
    Engine::Task ProcessGhosts(std::vector<QueuedUpload> queue);
    Engine::Task Upload(std::vector<uint8_t> bytes, std::string trackId, int time,
                        std::shared_ptr<std::optional<GhostUploadResult>> result);

    std::vector<IGhostFileServiceSubscriber*> mSubscribers;
    Engine::OrderedMap<std::string, std::vector<GhostHandle>> mGhosts;
    Engine::OrderedMap<std::string, GhostUploadResult> mUploadErrorLog;
    bool mSyncingGhosts = false;
    Engine::TaskHandle mUploadCoroutine, mCleanupCoroutine, mProcessGhostsCoroutine;
    /// Shared with the callbacks still out, which do nothing once the service is gone.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace Tandor::Ghosts
