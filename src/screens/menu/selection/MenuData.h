/// The game data a menu screen reads, found through the application: the player's and the title's
/// backend data, the local menu state and the resolver that keeps them in step. Each may be null
/// (before sign-in, after log-out), and every screen treats a missing one as nothing to show.
#pragma once

namespace Vantle {
class IApplication;
class ResourceManager;
class PlayFabLeaderboardManager;
class PlayFabPlayerProfile;
} // namespace Vantle

namespace Engine {
class UIImage;
class UISprite;
}

#include "framework/Logger.h"

#include <string>

namespace Tandor {

class PlayerData;
class TitleData;
class MenuState;
class DatabaseResolver;

struct MenuData {
    PlayerData* Player = nullptr;
    TitleData* Title = nullptr;
    MenuState* Menu = nullptr;
    DatabaseResolver* Resolver = nullptr;
    Vantle::PlayFabLeaderboardManager* Leaderboards = nullptr;
    Vantle::PlayFabPlayerProfile* Profile = nullptr; ///< The signed-in player's.

    /// Player, title and menu state are all there.
    bool Complete() const { return Player && Title && Menu; }

    static MenuData Find(Vantle::IApplication* application);

    /// Writes the menu state to its store; logged when there is none.
    void SaveMenuState() const;
};

/// Data the screen cannot use (an unknown track, tier or item from the server, an answer after its
/// screen went) is reported as a warning and skipped: it is the server's or the timing's fault,
/// not an error of the game.
template <class... Args>
void LogSkipped(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0)
        Engine::Log::Warning(format);
    else
        Engine::Log::Warning(Vantle::Logger::Fill(format, args...));
}

/// A sprite by catalogue path: what the resource manager holds for it, else the catalogue's own;
/// null (and nothing logged) for an empty path or a picture that does not exist.
Engine::UISprite* FindSprite(Vantle::IApplication* application, const std::string& path);

/// Puts a picture in an image slot, in its own colours, in place of the glyph or plain colour the
/// view gave the slot; a missing picture leaves the view's own look.
void ShowSprite(Engine::UIImage* image, Engine::UISprite* sprite);

} // namespace Tandor
