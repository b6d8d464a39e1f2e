/// Where the race screens find what they work on: the player's data objects of the signed-in
/// session, the string table and the loaded race's hub. Each is null when it is not there (no
/// session, no race loaded), and a screen then does without it.
#pragma once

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
namespace Ghosts {
class GhostFileService;
}

struct RaceScreenData {
    PlayerData* Player = nullptr;
    TitleData* Title = nullptr;
    MenuState* Menu = nullptr;
    LocalisationData* Strings = nullptr;
    RaceComponents* Race = nullptr;
    Ghosts::GhostFileService* GhostStore = nullptr; ///< The application object "GhostFileService".

    static RaceScreenData From(Vantle::IApplication* application);
    /// Replaces where the data comes from, as a clock is replaced: a test hands in its own player
    /// data and race without a signed-in session. Null reads the application.
    static inline RaceScreenData (*Source)(Vantle::IApplication* application) = nullptr;
    /// Keeps a new personal best's ghost in the local ghost store ("GhostFileService"); logs and
    /// drops it when the store is not there.
    static void SaveGhost(Vantle::IApplication* application, const Ghost& ghost);
};

} // namespace Tandor
