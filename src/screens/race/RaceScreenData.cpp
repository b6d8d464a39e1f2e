#include "screens/race/RaceScreenData.h"

#include "application/VantleApplication.h"
#include "framework/Logger.h"
#include "gamedata/localisation/LocalisationData.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"
#include "race/hub/RaceComponents.h"

namespace Tandor {

RaceScreenData RaceScreenData::From(Vantle::IApplication* application) {
    RaceScreenData data;
    if (!application) return data;
    data.Race = dynamic_cast<RaceComponents*>(application->GetObject("RaceComponents"));
    auto* app = dynamic_cast<Vantle::VantleApplication*>(application);
    if (!app) return data;
    data.Player = app->PlayerData().GetDatabase<PlayerData>();
    data.Title = app->PlayerData().GetDatabase<TitleData>();
    data.Menu = app->PlayerData().GetSerializable<MenuState>();
    data.Strings = app->ApplicationData().GetSerializable<LocalisationData>();
    return data;
}

IRaceGhostStore* RaceScreenData::GhostStore(Vantle::IApplication* application) {
    return application ? dynamic_cast<IRaceGhostStore*>(application->GetObject("GhostFileService")) : nullptr;
}

void RaceScreenData::SaveGhost(Vantle::IApplication* application, const Ghost& ghost) {
    IRaceGhostStore* store = GhostStore(application);
    if (!store) {
        Vantle::Logger::LogError("No ghost store to keep the new best in.");
        return;
    }
    store->SaveGhost(ghost);
}

} // namespace Tandor
