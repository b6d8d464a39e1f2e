/*
 * Gathers the backend objects a menu screen works with, and finds and shows its pictures. Find
 * asks the application for each object and falls back to the player's session or the application's
 * own members, leaving null what neither has. FindSprite and ShowSprite form a pair: the null that
 * the first returns for an absent picture is accepted by the second, which then changes nothing.
 */
#include "screens/menu/selection/MenuData.h"

#include "application/VantleApplication.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISprite.h"
#include "framework/Logger.h"
#include "framework/resources/ResourceManager.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/resolver/DatabaseResolver.h"
#include "gamedata/title/TitleData.h"

#include <algorithm>

namespace Tandor {

namespace {

// The player's data objects belong to the session once signed in; a test or tool may hand them
// to the application directly, so that is asked first.
Vantle::Database* FindDatabase(Vantle::IApplication& application, const std::string& key) {
    if (Vantle::Database* database = application.GetDatabase(key)) return database;
    auto* app = dynamic_cast<Vantle::VantleApplication*>(&application);
    // PlayerSession is tested because it can be null, in which case the lookup yields null just as
    // for an unknown key.
    return app && app->PlayerSession ? app->PlayerSession->GetDatabase(key) : nullptr;
}

Vantle::Serializable* FindSerializable(Vantle::IApplication& application, const std::string& key) {
    if (Vantle::Serializable* serializable = application.GetSerializable(key)) return serializable;
    auto* app = dynamic_cast<Vantle::VantleApplication*>(&application);
    return app && app->PlayerSession ? app->PlayerSession->GetSerializable(key) : nullptr;
}

} // namespace

MenuData MenuData::Find(Vantle::IApplication* application) {
    MenuData data;
    if (!application) return data;
    // A dynamic_cast of null gives null, and so does an object of another type, so the field is
    // either usable or null.
    data.Player = dynamic_cast<PlayerData*>(FindDatabase(*application, "PlayerData"));
    data.Title = dynamic_cast<TitleData*>(FindDatabase(*application, "TitleData"));
    data.Menu = dynamic_cast<MenuState*>(FindSerializable(*application, "MenuState"));
    data.Resolver = dynamic_cast<DatabaseResolver*>(application->GetObject(DatabaseResolver::ObjectKey));
    data.Leaderboards = application->GetObject<Vantle::PlayFabLeaderboardManager>();
    data.Profile = application->GetObject<Vantle::PlayFabPlayerProfile>();
    // These members only fill gaps: an object registered with the application is kept even when
    // the member is set too.
    if (auto* app = dynamic_cast<Vantle::VantleApplication*>(application)) {
        if (!data.Leaderboards) data.Leaderboards = app->_leaderboardManager.TryGet();
        if (!data.Profile) data.Profile = app->_playerProfile.TryGet();
    }
    return data;
}

void MenuData::SaveMenuState() const {
    if (Menu)
        Menu->Serialize();
    else
        LogSkipped("No menu state to save.");
}

Engine::UISprite* FindSprite(Vantle::IApplication* application, const std::string& path) {
    if (path.empty()) return nullptr;
    if (application)
        if (auto* held = application->Resources().GetResource<Engine::UISprite>(path)) return held;
    // Only a picture the catalogue lists is loaded, so that one the content lacks logs nothing.
    const size_t slash = path.find_last_of('/');
    // For "tiers/gold/icon" the folder is "tiers/gold"; a path without a slash searches the empty
    // folder. The comparison below uses the whole path, not just the part after the slash.
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    const std::vector<std::string> present = Engine::Resources::Locations<Engine::UISprite>(folder);
    if (std::find(present.begin(), present.end(), path) == present.end()) return nullptr;
    return Engine::Resources::Load<Engine::UISprite>(path);
}

void ShowSprite(Engine::UIImage* image, Engine::UISprite* sprite) {
    if (!image || !sprite) return;
    // The three fields change together: the glyph is cleared so that the sprite takes its place,
    // and the tint is set to white so that a colour from the view doesn't carry over to the
    // picture.
    image->Sprite = sprite;
    image->Icon = 0;
    image->TintColor = Engine::Color::White();
}

} // namespace Tandor
