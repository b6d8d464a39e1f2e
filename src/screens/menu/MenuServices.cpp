/*
 * Finds the running game's objects from an application pointer, and gives the menus their helpers
 * for owned objects, overlays and formatted text. Lookups form a chain: the application is cast to
 * the game, the game gives the session, and the session gives the player's data, so a null at one
 * link comes out as null at the end. Preferences, strings and the profanity data hang off the game
 * itself and need no session. `Format` reads its text through the table that
 * `LocalisationTable::Install` hands to `MenuStrings`, so until a table is installed it returns an
 * empty string.
 */
#include "screens/menu/MenuServices.h"

#include "application/ApplicationSignIn.h"
#include "application/VantleApplication.h"
#include "backend/PlayFabPlayerProfile.h"
#include "backend/PlayFabPlayerSession.h"
#include "framework/ui/UIScreenManager.h"
#include "gamedata/localisation/LocalisationData.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/performance/ApplicationState.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/LeaderboardResult.h"
#include "gamedata/title/TitleData.h"
#include "screens/menu/dialogs/ConnectivityErrorOverlayController.h"
#include "screens/menu/dialogs/MenuStrings.h"

#include <cmath>
#include <fmt/format.h>
#include <map>
#include <memory>

namespace Tandor::Menu {

// A null pointer and an application of another class both come out as null, because a pointer
// `dynamic_cast` reports failure that way.
Vantle::VantleApplication* Game(Vantle::IApplication* application) {
    return dynamic_cast<Vantle::VantleApplication*>(application);
}

Vantle::PlayFabPlayerSession* Session(Vantle::IApplication* application) {
    Vantle::VantleApplication* game = Game(application);
    return game ? game->SignIn().Session() : nullptr;
}

namespace {
// Looks among the session's databases first and its serializable objects second. An entry of
// another type under the same key fails the cast and counts as not found, so the caller gets
// either a real `T` or null.
template <class T>
T* PlayerScope(Vantle::IApplication* application, const char* key) {
    Vantle::PlayFabPlayerSession* session = Session(application);
    if (!session) return nullptr;
    if (auto* database = dynamic_cast<T*>(session->GetDatabase(key))) return database;
    return dynamic_cast<T*>(session->GetSerializable(key));
}
} // namespace

PlayerData* Player(Vantle::IApplication* application) {
    return PlayerScope<PlayerData>(application, "PlayerData");
}
TitleData* Title(Vantle::IApplication* application) {
    return PlayerScope<TitleData>(application, "TitleData");
}
MenuState* Menus(Vantle::IApplication* application) {
    return PlayerScope<MenuState>(application, "MenuState");
}
// Null has two causes callers need not tell apart: no session, or a session whose profile is not
// set.
Vantle::PlayFabPlayerProfile* Profile(Vantle::IApplication* application) {
    Vantle::PlayFabPlayerSession* session = Session(application);
    return session ? session->Profile : nullptr;
}
Vantle::PlayFab::PlayFabStoreManager* Store(Vantle::IApplication* application) {
    Vantle::PlayFabPlayerSession* session = Session(application);
    return session ? session->StoreManager : nullptr;
}
Vantle::PlayFabLeaderboardManager* Leaderboards(Vantle::IApplication* application) {
    Vantle::PlayFabPlayerSession* session = Session(application);
    return session ? session->LeaderboardManager : nullptr;
}
// Goes through the game and not the session, so the preferences can be reached while nobody is
// signed in.
ApplicationState* Preferences(Vantle::IApplication* application) {
    Vantle::VantleApplication* game = Game(application);
    return game ? game->GetSerializable<ApplicationState>() : nullptr;
}
LocalisationData* Strings(Vantle::IApplication* application) {
    Vantle::VantleApplication* game = Game(application);
    return game ? game->GetSerializable<LocalisationData>() : nullptr;
}
ProfanityData* Profanity(Vantle::IApplication* application) {
    Vantle::VantleApplication* game = Game(application);
    return game ? game->GetSerializable<ProfanityData>() : nullptr;
}

std::string PlayerName(const Vantle::PlayFabPlayerProfile* profile) {
    if (!profile || !profile->Profile) return {};
    const std::string& chosen = profile->Profile->DisplayName;
    return chosen.empty() ? LeaderboardResult::PlaceholderName(profile->Profile->PlayerId) : chosen;
}

namespace {
// Holds the owning pointers, while the application's registry is given raw ones. The map is built
// on first use and is shared by the whole process, so a key names one object whichever application
// was passed.
std::map<std::string, std::unique_ptr<Engine::Object>>& OwnedObjects() {
    static std::map<std::string, std::unique_ptr<Engine::Object>> objects;
    return objects;
}
} // namespace

void AddOwnedObject(Vantle::IApplication* application, const std::string& key,
                    std::unique_ptr<Engine::Object> object) {
    // With no application the object is destroyed on return, since the function already owns it.
    if (!application || !object) return;
    // The raw pointer has to be taken before the move below, which leaves `object` null.
    application->AddObject(key, object.get());
    // Storing under a key already in use destroys the object held there, so pointers to the
    // earlier one must not be kept.
    OwnedObjects()[key] = std::move(object);
}

void RemoveOwnedObject(Vantle::IApplication* application, const std::string& key) {
    // Unregistering comes first, so that the registry does not hold a pointer to an object already
    // destroyed. The erase below runs even without an application.
    if (application && application->HasObject(key)) application->RemoveObject(key);
    OwnedObjects().erase(key);
}

void ShowOverlay(Vantle::UIScreenManager* screens, Vantle::UIOverlayController* overlay) {
    if (!screens || !overlay) return;
    // Two requests in one frame, or one while the overlay is still going out, make one showing.
    if (screens->OverlayShowPending(overlay)) return;
    using State = Vantle::UIOverlayController::ViewState;
    // Only a hidden overlay or one going out is shown; in any other state it is already up and
    // must not be started again.
    if (overlay->State() == State::Hidden || overlay->State() == State::TransitioningOut) {
        screens->ShowOverlay(overlay);
        return;
    }
    if (auto* connecting = dynamic_cast<ConnectivityErrorOverlayController*>(overlay)) connecting->Continue();
}

// Replaces each numbered token with the parameter at that position. With the text "{0} of {1}" and
// the parameters 3 and 2.5 the result is "3 of 2.5". A token without a parameter stays in the
// text, and a parameter without a token is dropped.
std::string Format(const std::string& stringId, std::initializer_list<float> parameters) {
    const ILocalisationTable* table = MenuStrings::Table();
    std::string text = table ? table->GetLocalisedText(stringId, LocalisationRules::None) : std::string();
    int index = 0;
    for (float value : parameters) {
        std::string token = "{" + std::to_string(index++) + "}";
        // Whole values go through an integer, so 3.0 is written "3" with no fraction.
        std::string written =
            std::floor(value) == value ? fmt::format("{}", int64_t(value)) : fmt::format("{}", value);
        // A token may occur several times. The search resumes behind the inserted text, so what
        // was just written is not scanned again.
        for (size_t at = text.find(token); at != std::string::npos;
             at = text.find(token, at + written.size()))
            text.replace(at, token.size(), written);
    }
    return text;
}

} // namespace Tandor::Menu

namespace Tandor {

// The time format is filled in once here, while texts and separators are read from `mData` on each
// call. A later change to the data's time format therefore needs a new table.
LocalisationTable::LocalisationTable(const LocalisationData& data) : mData(data) {
    const auto& format = data.TimeFormat;
    mTime.TimeSeperator = format.TimeSeperator;
    mTime.TimeMillisecondSeperator = format.TimeMillisecondSeperator;
    mTime.D = format.D, mTime.H = format.H, mTime.M = format.M, mTime.S = format.S, mTime.MS = format.MS;
    mTime.Day = format.Day, mTime.Days = format.Days, mTime.Hour = format.Hour, mTime.Hours = format.Hours;
    mTime.Minute = format.Minute, mTime.Minutes = format.Minutes;
    mTime.Second = format.Second, mTime.Seconds = format.Seconds;
    mTime.Millisecond = format.Millisecond, mTime.Milliseconds = format.Milliseconds;
}

std::string LocalisationTable::GetLocalisedText(const std::string& stringId, LocalisationRules rules) const {
    // The rules are separate flags: both may apply, distance ahead of speed, and `None` leaves the
    // list empty. The span only views this vector, which lives until the call has returned.
    std::vector<const ILocalisationRule*> applied;
    if (HasRule(rules, LocalisationRules::Distance)) applied.push_back(&mData.DistanceLocalisationRule);
    if (HasRule(rules, LocalisationRules::Speed)) applied.push_back(&mData.SpeedLocalisationRule);
    return mData.GetLocalisedText(stringId, std::span<const ILocalisationRule* const>(applied));
}

std::string LocalisationTable::ThousandsSeperator() const {
    return mData.NumberFormat.ThousandsSeperator;
}
std::string LocalisationTable::DecimalSeperator() const {
    return mData.NumberFormat.DecimalSeperator;
}

void LocalisationTable::Install(const LocalisationData& data) {
    // One table for the run: the data object lives as long as the application does.
    static std::unique_ptr<LocalisationTable> installed;
    // Compares addresses, not contents: installing the same data object again keeps the present
    // table.
    if (installed && &installed->mData == &data) return;
    // The assignment destroys the previous table, so `SetTable` has to follow at once to replace
    // the pointer the menu texts use.
    installed = std::make_unique<LocalisationTable>(data);
    MenuStrings::SetTable(installed.get());
}

} // namespace Tandor
