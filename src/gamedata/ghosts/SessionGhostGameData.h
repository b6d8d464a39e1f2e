/// The ghost store's view of the signed-in player's data objects: track results and their ghost
/// status from the player data, legend ghosts and the upload server's build from the title data,
/// and the open race session from the menu state. Objects that have gone read as empty.
#pragma once

#include "engine/scene/Handle.h"
#include "gamedata/ghosts/GhostGameData.h"

#include <memory>

namespace Vantle {
class IPlayerSession;
}

namespace Tandor {
class PlayerData;
class TitleData;
class MenuState;
} // namespace Tandor

namespace Tandor::Ghosts {

class SessionGhostGameData final : public GhostGameData {
public:
    SessionGhostGameData(std::string playerId, PlayerData* player, TitleData* title, MenuState* menu);
    /// The session's own "PlayerData", "TitleData" and "MenuState".
    static std::unique_ptr<SessionGhostGameData> FromSession(std::string playerId,
                                                             const Vantle::IPlayerSession& session);

    std::string PlayerId() const override { return mPlayerId; }
    Vantle::Database* PlayerDatabase() const override;
    std::optional<std::vector<GhostTrackResult>> TrackResults() const override;
    void SetGhostStatus(const std::string& trackId, GhostStatus status) override;
    /// None also when the map is empty: a title data that has not arrived must not clear the
    /// shared folder.
    std::optional<std::vector<LegendGhostRecord>> LegendGhosts() const override;
    std::string ServerBuildVersion() const override;
    std::string ServerBuildRegion() const override;
    std::optional<std::pair<std::string, int>> ActiveSessionBest() const override;
    void RefreshStatistics(std::function<void()> done) override;

private:
    std::string mPlayerId;
    Engine::Handle<PlayerData> mPlayer;
    Engine::Handle<TitleData> mTitle;
    Engine::Handle<MenuState> mMenu;
};

} // namespace Tandor::Ghosts
