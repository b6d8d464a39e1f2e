/*
 * Looks up the player, title and menu objects through their handles on each call and copies what
 * it finds into plain records, so the ghost store does not hold on to their contents. Changes go
 * the other way by track id, into the live player data. A missing object gives an empty answer,
 * and a refresh still reports completion.
 */
#include "gamedata/ghosts/SessionGhostGameData.h"

#include "application/IPlayerSession.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"

namespace Tandor::Ghosts {

SessionGhostGameData::SessionGhostGameData(std::string playerId, PlayerData* player, TitleData* title,
                                           MenuState* menu)
    : mPlayerId(std::move(playerId)), mPlayer(player), mTitle(title), mMenu(menu) {}

std::unique_ptr<SessionGhostGameData>
SessionGhostGameData::FromSession(std::string playerId, const Vantle::IPlayerSession& session) {
    // A database that is absent or of another type casts to null, and the methods then answer as
    // if it were empty.
    return std::make_unique<SessionGhostGameData>(
        std::move(playerId), dynamic_cast<PlayerData*>(session.GetDatabase("PlayerData")),
        dynamic_cast<TitleData*>(session.GetDatabase("TitleData")),
        dynamic_cast<MenuState*>(session.GetSerializable("MenuState")));
}

Vantle::Database* SessionGhostGameData::PlayerDatabase() const {
    return mPlayer.TryGet();
}

std::optional<std::vector<GhostTrackResult>> SessionGhostGameData::TrackResults() const {
    const PlayerData* player = mPlayer.TryGet();
    // An empty map counts as no results, so OnDatabaseRefresh stops before it touches its error
    // log.
    if (!player || player->TrackResults.empty()) return std::nullopt;
    std::vector<GhostTrackResult> results;
    for (const auto& [id, r] : player->TrackResults)
        results.push_back({id, r.Time, r.VerifiedTime, r.DeviceId, r.Status});
    return results;
}

void SessionGhostGameData::SetGhostStatus(const std::string& trackId, GhostStatus status) {
    // TrackResults hands out copies, so the status has to be written to the original entry. An
    // unknown track id is ignored.
    if (PlayerData* player = mPlayer.TryGet())
        if (PlayerData::TrackResult* r = player->TryGetTrackResult(trackId)) r->Status = status;
}

std::optional<std::vector<LegendGhostRecord>> SessionGhostGameData::LegendGhosts() const {
    const TitleData* title = mTitle.TryGet();
    if (!title || title->TrackLegendGhosts.empty()) return std::nullopt;
    std::vector<LegendGhostRecord> legends;
    // A record that names no track takes the map's key as its track id.
    for (const auto& [trackId, g] : title->TrackLegendGhosts)
        legends.push_back({g.Id, g.RaceType, g.TrackId.empty() ? trackId : g.TrackId, g.Time});
    return legends;
}

std::string SessionGhostGameData::ServerBuildVersion() const {
    const TitleData* title = mTitle.TryGet();
    return title ? title->ServerBuildVersion : std::string();
}

std::string SessionGhostGameData::ServerBuildRegion() const {
    const TitleData* title = mTitle.TryGet();
    return title ? title->ServerBuildRegion : std::string();
}

std::optional<std::pair<std::string, int>> SessionGhostGameData::ActiveSessionBest() const {
    const MenuState* menu = mMenu.TryGet();
    if (!menu || !menu->ActiveRaceSession) return std::nullopt;
    return std::make_pair(menu->ActiveRaceSession->TrackId, menu->ActiveRaceSession->SessionPersonalBest);
}

void SessionGhostGameData::RefreshStatistics(std::function<void()> done) {
    PlayerData* player = mPlayer.TryGet();
    // The callback must run without a player too, since ProcessGhosts waits for it. For the same
    // reason the callback below ignores whether the refresh succeeded.
    if (!player) {
        if (done) done();
        return;
    }
    player->Refresh(std::vector<std::string>{Globals::PlayerDataKey_Statistics}, [done](bool) {
        if (done) done();
    });
}

} // namespace Tandor::Ghosts
