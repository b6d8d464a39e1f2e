/*
 * Moves ghosts between three places: files in the data folder, resources shipped with the game,
 * and mGhosts, the lists in memory that callers read through GetTrackGhosts. Whatever the source,
 * a ghost enters memory through AddGhost, which keeps the list sorted; those read from files or
 * resources must first pass ValidateGhost. A file's name encodes track, player and time, so
 * saving, loading and cleaning up all find a file by building the same name again. Clean-up runs
 * as a task over many frames and checks a shared flag before touching the service after a pause.
 */
#include "gamedata/ghosts/GhostFileService.h"

#include "engine/core/Base64.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/AssetFiles.h"
#include "engine/scene/Resources.h"
#include "framework/application/IApplication.h"
#include "framework/data/Database.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <span>

namespace Tandor::Ghosts {

namespace fs = std::filesystem;

namespace {

// Null covers both a file that cannot be read and bytes that do not decode to a ghost.
std::shared_ptr<const Ghost> ReadGhostFile(const fs::path& path) {
    std::optional<std::vector<uint8_t>> bytes = Engine::Files::ReadBytes(path);
    if (!bytes) return nullptr;
    std::optional<Ghost> ghost = Tandor::GhostFileService::LoadGhostFromBytes(*bytes);
    return ghost ? std::make_shared<const Ghost>(std::move(*ghost)) : nullptr;
}

bool IsFile(const fs::path& path) {
    // The overload with an error code reports a missing or unreadable path as false instead of
    // throwing.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

} // namespace

std::unique_ptr<GhostFileService> GhostFileService::CreateInstance(Vantle::IApplication& application,
                                                                   std::unique_ptr<GhostGameData> gameData) {
    auto service = std::make_unique<GhostFileService>();
    service->Name = "GhostFileService";
    // The application is borrowed, not owned, and must outlive the service, whose destructor still
    // stops tasks on it.
    service->Application = &application;
    service->GameData = std::move(gameData);
    return service;
}

// The flag drops first, so a task or callback holding a copy of it sees that the service is gone.
// GameData is a member and still exists here, which the unsubscribing needs.
GhostFileService::~GhostFileService() {
    *mAlive = false;
    // Subscribed to the player data's refreshes by whoever set the service up.
    if (GameData)
        if (Vantle::Database* player = GameData->PlayerDatabase()) player->Unsubscribe(this);
    if (Application)
        for (Engine::TaskHandle task : {mUploadCoroutine, mCleanupCoroutine, mProcessGhostsCoroutine})
            if (task) Application->StopTask(task);
}

std::string GhostFileService::DataFolder() const {
    return Engine::DataFolder::Path().string();
}

bool GhostFileService::IsPlainComponent(const std::string& text) {
    if (text.empty() || text == "." || text == "..") return false;
    // The character is taken as unsigned so that UTF-8 bytes from 0x80 up pass; as negative values
    // they would count as control characters.
    return std::none_of(text.begin(), text.end(),
                        [](unsigned char c) { return c == '/' || c == '\\' || c < 0x20 || c == 0x7F; });
}

std::string GhostFileService::ConstructGhostFileName(const std::string& trackId, const std::string& playerId,
                                                     int time) {
    // Track "T1", player "P2" and 65432 ms give the Base64 of "T1_P2_65432" plus ".ghost". The
    // time is part of the name, so a new best gets a new file beside the old one, which stays
    // until the clean-up.
    return Engine::Base64::Encode(fmt::format("{}_{}_{}", trackId, playerId, time)) + ".ghost";
}

std::string GhostFileService::ConstructGhostPath(const std::string& raceType, const std::string& trackId,
                                                 const std::string& playerId, int time,
                                                 bool localPlayer) const {
    // The file name is Base64 and may hold "/" (a folder deeper, as the format has it); the player
    // id and race type become folders of their own and must not climb out of the ghost folder.
    if (!IsPlainComponent(playerId) || (localPlayer && !IsPlainComponent(raceType))) {
        Engine::Log::Error("A ghost path was refused: its player id or race type is not a plain name.");
        return {};
    }
    std::string file = ConstructGhostFileName(trackId, playerId, time);
    // The player's own ghosts are split by player and race type. Other players' ghosts share the
    // Custom folder, and the race type does not appear in their path.
    if (localPlayer) return fmt::format("{0}/Ghosts/{1}/{2}/{3}", DataFolder(), playerId, raceType, file);
    return fmt::format("{0}/Ghosts/Custom/{1}", DataFolder(), file);
}

std::string GhostFileService::PlayerGhostKey(const std::string& raceType, const std::string& trackId,
                                             const std::string& playerId) {
    // The first two characters of the id form a folder level: player "AB12" lands under
    // "Ghosts/Players/AB/AB12". There is no time in this key, so it stays the same when the
    // player's best improves.
    return fmt::format("Ghosts/Players/{0}/{1}/{2}/{3}.ghost", playerId.substr(0, 2), playerId, raceType,
                       Engine::Base64::Encode(fmt::format("{}_{}", trackId, playerId)));
}

std::string GhostFileService::LegendGhostKey(const std::string& raceType, const std::string& trackId,
                                             const std::string& playerId, int time) {
    // Unlike a player's key, this one includes the time, so a legend's faster run has a different
    // key.
    return fmt::format("Ghosts/TrackLegend-{0}/{1}.ghost", raceType,
                       Engine::Base64::Encode(fmt::format("{}_{}_{}", trackId, playerId, time)));
}

// ---- The local store -------------------------------------------------------------------------

const std::vector<GhostHandle>* GhostFileService::GetTrackGhosts(const std::string& trackId) const {
    auto it = mGhosts.find(trackId);
    // Null means the track never had a list or all lists were dropped; after UnloadGhosts for that
    // one track the list is still there but empty. Callers have to handle both.
    return it == mGhosts.end() ? nullptr : &it->second;
}

// An empty id or name, or a negative time, takes the ghost's own value. Nothing looks for
// duplicates: adding the same ghost twice lists it twice.
void GhostFileService::AddGhost(std::shared_ptr<const Ghost> ghost, const std::string& id,
                                const std::string& name, int time) {
    if (!ghost) {
        Engine::Log::Error("No ghost to add.");
        return;
    }
    std::vector<GhostHandle>& list = mGhosts[ghost->TrackId];
    GhostHandle handle;
    handle.Id = id.empty() ? ghost->Id : id;
    handle.Name = name.empty() ? ghost->Name : name;
    handle.Time = time >= 0 ? time : ghost->Time;
    // Moved last, because the lines above still read through the pointer.
    handle.Ghost = std::move(ghost);
    list.push_back(std::move(handle));
    // Puts the fastest ghost first; ghosts with equal times have no guaranteed order.
    std::sort(list.begin(), list.end(),
              [](const GhostHandle& a, const GhostHandle& b) { return a.Time < b.Time; });
}

bool GhostFileService::LoadGhost(const std::string& raceType, const std::string& trackId,
                                 const std::string& playerId, int expectedFinishTime) {
    // Decides which folder is searched. Without GameData no player counts as the local one, so the
    // Custom folder is used.
    bool own = GameData && playerId == GameData->PlayerId();
    std::string path = ConstructGhostPath(raceType, trackId, playerId, expectedFinishTime, own);
    if (path.empty() || !IsFile(path)) return false;
    std::shared_ptr<const Ghost> ghost = ReadGhostFile(path);
    if (!ghost) return false;
    // The name alone is not enough: the content must also match the track, the race type and the
    // exact time asked for.
    if (!ValidateGhost(*ghost, raceType, trackId) || ghost->Time != expectedFinishTime) return false;
    AddGhost(std::move(ghost), "", "", -1);
    return true;
}

std::vector<std::shared_ptr<const Ghost>> GhostFileService::BuiltInGhosts(const std::string& raceType,
                                                                          const std::string& trackId) const {
    std::vector<std::shared_ptr<const Ghost>> ghosts;
    // The track id becomes part of a resource location, so a separator in it would point into
    // another folder.
    if (!IsPlainComponent(trackId)) return ghosts;
    // A track's own folder of ghosts, in either spelling, and the gold ghost the bake measured
    // the track's medal times with.
    std::vector<std::string> locations =
        Engine::Resources::Locations<Engine::BytesAsset>("Ghosts/" + trackId);
    for (const std::string& location : Engine::Resources::Locations<Engine::BytesAsset>("ghosts/" + trackId))
        locations.push_back(location);
    // Lists the whole gold folder and keeps just the exact match, so other tracks' gold ghosts
    // stay out.
    for (const std::string& location : Engine::Resources::Locations<Engine::BytesAsset>("ghosts/gold"))
        if (location == "ghosts/gold/" + trackId) locations.push_back(location);
    for (const std::string& location : locations) {
        auto* asset = Engine::Resources::Load<Engine::BytesAsset>(location);
        if (!asset) continue;
        std::optional<Ghost> ghost = LoadGhostFromBytes(asset->Bytes);
        // A ghost that fails to decode or belongs to another race type or track is skipped, and
        // the rest still load.
        if (ghost && ValidateGhost(*ghost, raceType, trackId))
            ghosts.push_back(std::make_shared<const Ghost>(std::move(*ghost)));
    }
    return ghosts;
}

void GhostFileService::LoadAllAvailableTrackGhosts(const std::string& raceType, const std::string& trackId) {
    for (auto& ghost : BuiltInGhosts(raceType, trackId))
        AddGhost(ghost, ghost->Id, ghost->Name, ghost->Time);
}

void GhostFileService::LoadTrackGhost(const std::string& raceType, const std::string& trackId, int targetTime,
                                      const std::string& name) {
    auto ghosts = BuiltInGhosts(raceType, trackId);
    if (ghosts.empty()) return;
    auto fastest = std::min_element(ghosts.begin(), ghosts.end(),
                                    [](const auto& a, const auto& b) { return a->Time < b->Time; });
    // The handle carries targetTime instead of the ghost's own time: a ghost that ran 60000 ms,
    // loaded with target 65000, is listed and sorted at 65000. A negative target keeps its own
    // time.
    AddGhost(*fastest, TrackGhostId, name, targetTime);
}

void GhostFileService::SaveGhost(const std::shared_ptr<const Ghost>& ghost) {
    if (!ghost) return;
    // Goes into memory before the file is attempted, so a failed write still leaves the ghost
    // available until it is unloaded.
    AddGhost(ghost, "", "", -1);
    // The ghost's Id serves as the player id here, so LoadGhost finds the file when the local
    // player's id, race type, track and time are the same.
    std::string path = ConstructGhostPath(ghost->RaceType, ghost->TrackId, ghost->Id, ghost->Time, true);
    // This text is logged if the path comes back empty; the later steps replace it with their own
    // reason.
    std::string error = "the path was refused";
    std::optional<std::vector<uint8_t>> bytes;
    try {
        bytes = SerializeToBytes(*ghost);
        if (!bytes) error = "the ghost could not be written as bytes";
    } catch (const std::exception& e) {
        error = e.what();
    }
    // Written aside and renamed into place, so the file is either the whole ghost or absent.
    if (!path.empty() && bytes && Engine::Files::WriteBytes(path, *bytes, &error)) return;
    Engine::Log::Error("Could not serialize object.");
    Engine::Log::Error("Exception: " + error);
}

void GhostFileService::UnloadGhosts(const std::string& trackId) {
    if (trackId.empty()) {
        mGhosts.clear();
        return;
    }
    // Empties the list but keeps the track's entry. Ghosts still shared elsewhere live on through
    // their shared pointers.
    if (auto it = mGhosts.find(trackId); it != mGhosts.end()) it.value().clear();
}

void GhostFileService::CleanupGhostDirectories() {
    // A handle already held means a clean-up was started, and a second one must not delete files
    // alongside it.
    if (!Application || mCleanupCoroutine) return;
    mCleanupCoroutine = Application->StartTask(Cleanup());
}

Engine::Task GhostFileService::Cleanup() {
    // The coroutine holds its own copy of the pointer, since reading mAlive through a destroyed
    // service would be invalid.
    std::shared_ptr<bool> alive = mAlive;
    // Deletes the files directly inside the folder whose names are not kept, one a frame; an error
    // of the file system ends the clean-up.
    auto sweep = [](fs::path folder, std::set<std::string> keep) -> Engine::Task {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) co_return;
        // Collected in full before any deletion, because removing files while a directory iterator
        // runs may or may not affect what it returns.
        std::vector<fs::path> files;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec)) files.push_back(it->path());
        if (ec) co_return;
        for (const fs::path& file : files) {
            co_await Engine::NextFrame();
            if (keep.count(file.filename().string())) continue;
            fs::remove(file, ec);
            if (ec) {
                Engine::Log::Error("The ghost clean-up stopped: " + ec.message());
                co_return;
            }
        }
    };
    if (!GameData) co_return;
    // Without a legend list the Custom folder is left alone. A list that is present but empty
    // keeps nothing, so every file directly in the folder goes.
    if (auto legends = GameData->LegendGhosts()) {
        std::set<std::string> keep;
        for (const LegendGhostRecord& legend : *legends) {
            keep.insert(ConstructGhostFileName(legend.TrackId, legend.Id, legend.Time));
            co_await Engine::NextFrame();
            if (!*alive) co_return;
        }
        co_await sweep(fs::path(DataFolder()) / "Ghosts" / "Custom", std::move(keep));
        // The sweep paused between files, so the service may be gone, and the code below uses its
        // members.
        if (!*alive) co_return;
    }
    auto results = GameData->TrackResults();
    // Unknown results must end the task here; treating them as empty would delete the player's own
    // ghosts.
    if (!results) co_return;
    std::string player = GameData->PlayerId();
    if (!IsPlainComponent(player)) co_return;
    std::set<std::string> keep;
    // If the best on a track improved from 65432 to 64000 ms, only the name with 64000 is kept and
    // the older file is removed.
    for (const GhostTrackResult& r : *results)
        keep.insert(ConstructGhostFileName(r.TrackId, player, r.Time));
    // The best of the running session is kept even when the track results do not contain it.
    if (auto session = GameData->ActiveSessionBest())
        keep.insert(ConstructGhostFileName(session->first, player, session->second));
    // Only the Campaign folder is swept; the player's ghosts of other race types stay. No member
    // is used after this wait, so the flag needs no further check.
    co_await sweep(fs::path(DataFolder()) / "Ghosts" / player / Globals::RaceType_Campaign, std::move(keep));
}

} // namespace Tandor::Ghosts
