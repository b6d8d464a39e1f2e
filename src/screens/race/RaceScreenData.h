/// Where the race screens find what they work on: the player's data objects of the signed-in
/// session, the string table and the loaded race's hub. Each is null when it is not there (no
/// session, no race loaded), and a screen then does without it.
#pragma once

#include <string>
#include <vector>

namespace Vantle {
class IApplication;
}

namespace Tandor {

class Ghost;
class LocalisationData;
class MenuState;
class PlayerData;
class RaceComponents;
class TitleData;

/// A ghost of a track that the store has loaded for racing.
struct LoadedTrackGhost {
    std::string Id;   ///< The recording player's id, or "Track" for the track's gold ghost.
    std::string Name; ///< The driver's name.
    int Time = 0;     ///< ms.
    const Tandor::Ghost* Recording = nullptr;
};

/// What the race screens need of the local ghost store (the application object "GhostFileService").
class IRaceGhostStore {
public:
    virtual ~IRaceGhostStore() = default;
    virtual void SaveGhost(const Ghost& ghost) = 0;
    virtual std::vector<LoadedTrackGhost> GetTrackGhosts(const std::string& trackId) const = 0;
};

struct RaceScreenData {
    PlayerData* Player = nullptr;
    TitleData* Title = nullptr;
    MenuState* Menu = nullptr;
    LocalisationData* Strings = nullptr;
    RaceComponents* Race = nullptr;

    static RaceScreenData From(Vantle::IApplication* application);
    /// Keeps a new personal best's ghost in the local ghost store ("GhostFileService"); logs and
    /// drops it when the store is not there.
    static void SaveGhost(Vantle::IApplication* application, const Ghost& ghost);
    static IRaceGhostStore* GhostStore(Vantle::IApplication* application);
};

} // namespace Tandor
