/// Where the menu screens find the running game: the application object, the signed-in session
/// and the player's and device's data objects. Every lookup may come back empty (no session yet,
/// a test without an application); callers skip what they cannot reach.
#pragma once
#include "screens/widgets/ILocalisationTable.h"

#include <memory>
#include <string>

namespace Engine {
class Object;
}

namespace Vantle {
class IApplication;
class UIOverlayController;
class UIScreenManager;
class VantleApplication;
class PlayFabPlayerSession;
class PlayFabPlayerProfile;
class PlayFabLeaderboardManager;
namespace PlayFab {
class PlayFabStoreManager;
}
} // namespace Vantle

namespace Tandor {

class ApplicationState;
class LocalisationData;
class MenuState;
class PlayerData;
class ProfanityData;
class TitleData;

namespace Menu {

Vantle::VantleApplication* Game(Vantle::IApplication* application);
Vantle::PlayFabPlayerSession* Session(Vantle::IApplication* application);
PlayerData* Player(Vantle::IApplication* application);
TitleData* Title(Vantle::IApplication* application);
MenuState* Menus(Vantle::IApplication* application);
Vantle::PlayFabPlayerProfile* Profile(Vantle::IApplication* application);
Vantle::PlayFab::PlayFabStoreManager* Store(Vantle::IApplication* application);
Vantle::PlayFabLeaderboardManager* Leaderboards(Vantle::IApplication* application);
ApplicationState* Preferences(Vantle::IApplication* application);
LocalisationData* Strings(Vantle::IApplication* application);
ProfanityData* Profanity(Vantle::IApplication* application);
/// The signed-in player's name as everyone sees it: their chosen name, or without one the name
/// the boards give them. Empty without a profile.
std::string PlayerName(const Vantle::PlayFabPlayerProfile* profile);

/// Registers an object the menus made under `key` and keeps it alive until `RemoveOwnedObject`.
void AddOwnedObject(Vantle::IApplication* application, const std::string& key,
                    std::unique_ptr<Engine::Object> object);
/// Takes the object out of the application's registry and destroys it; nothing when absent.
void RemoveOwnedObject(Vantle::IApplication* application, const std::string& key);

/// Shows an overlay unless it is already up or asked for; one that is going out comes back once
/// gone. A connecting overlay that is up (perhaps still showing the last error) is kept for the
/// new request instead.
void ShowOverlay(Vantle::UIScreenManager* screens, Vantle::UIOverlayController* overlay);

/// The localised text of an id with "{0}".."{7}" filled in, in the number format of the table.
std::string Format(const std::string& stringId, std::initializer_list<float> parameters = {});

} // namespace Menu

/// The string table of the current language as the text widgets read it.
class LocalisationTable final : public ILocalisationTable {
public:
    explicit LocalisationTable(const LocalisationData& data);
    std::string GetLocalisedText(const std::string& stringId, LocalisationRules rules) const override;
    std::string ThousandsSeperator() const override;
    std::string DecimalSeperator() const override;
    const LocalisationTimeFormat& TimeFormat() const override { return mTime; }

    /// Installs a table over `data` for every menu text; the data must outlive it.
    static void Install(const LocalisationData& data);

private:
    const LocalisationData& mData;
    LocalisationTimeFormat mTime;
};

} // namespace Tandor
