/*
 * Binds the game-data classes to the names content uses for them and teaches the resource system
 * to read ".ghost" files, all once, inside a static's initialiser. The importer hands the bytes on
 * unparsed; the ghost store loads them as BytesAsset and decodes them itself.
 */
#include "gamedata/GamedataTypes.h"

#include "backend/BackendTypes.h"
#include "engine/scene/Template.h"
#include "gamedata/localisation/LocalisationData.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/notifications/NotificationScheduler.h"
#include "gamedata/performance/ApplicationState.h"
#include "gamedata/performance/PerformanceSettings.h"
#include "gamedata/performance/TierCalculator.h"
#include "gamedata/performance/TieringController.h"
#include "gamedata/performance/TieringDB.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/resolver/DatabaseResolver.h"
#include "gamedata/title/TitleData.h"

#include "engine/scene/AssetFiles.h"
#include "engine/scene/Resources.h"

#include <memory>
#include <span>

namespace Tandor {

void RegisterGamedataTypes() {
    static const bool registered = [] {
        // RegisterGameTypes has already made this call when it gets here, so the backend's
        // registration has to bear being repeated. Making it here as well lets a caller register
        // the game data alone.
        Vantle::PlayFab::RegisterBackendTypes();
        // The string, not the class name, is what content refers to: a class can be renamed
        // freely, but changing its string breaks content that uses it.
        Engine::RegisterAsset<PlayerData>("PlayerData");
        Engine::RegisterAsset<TitleData>("TitleData");
        Engine::RegisterAsset<MenuState>("MenuState");
        Engine::RegisterAsset<LocalisationData>("LocalisationData");
        Engine::RegisterAsset<ProfanityData>("ProfanityData");
        Engine::RegisterAsset<StringTable>("StringTable");
        Engine::RegisterAsset<ApplicationState>("ApplicationState");
        Engine::RegisterAsset<PerformanceTierObject>("PerformanceTierObject");
        Engine::RegisterAsset<PerformanceSettings>("PerformanceSettings");
        Engine::RegisterAsset<NotificationScheduler>("NotificationScheduler");
        Engine::RegisterAsset<DatabaseResolver>("DatabaseResolver");
        Engine::RegisterAsset<TieringDB>("TieringDB");
        Engine::RegisterComponent<TierCalculator>("TierCalculator");
        Engine::RegisterAsset<TieringController>("TieringController");
        // The ghost files the bake ships (the tracks' gold ghosts, the tutorial's) are read as bytes.
        Engine::Resources::AddImporter(
            ".ghost", typeid(Engine::BytesAsset),
            [](std::span<const uint8_t> bytes, const std::string&) -> std::unique_ptr<Engine::Asset> {
                // The span is only a view of the file's bytes, so the asset takes its own copy. An
                // empty file gives an asset with no bytes, not null.
                auto asset = std::make_unique<Engine::BytesAsset>();
                asset->Bytes.assign(bytes.begin(), bytes.end());
                return asset;
            });
        return true;
    }();
    (void)registered;
}

} // namespace Tandor
