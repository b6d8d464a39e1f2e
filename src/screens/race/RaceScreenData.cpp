/*
 * Looks up the race screens' data on the application afresh at each call and hands it back as
 * plain pointers, with nothing cached between calls but the lookup keys.
 */
#include "screens/race/RaceScreenData.h"

#include "application/VantleApplication.h"
#include "framework/Logger.h"
#include "gamedata/ghosts/GhostFileService.h"
#include "gamedata/localisation/LocalisationData.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"
#include "race/hub/RaceComponents.h"

namespace Tandor {

RaceScreenData RaceScreenData::From(Vantle::IApplication* application) {
    // The replacement is asked first, even for a null application, and its answer is final.
    if (Source) return Source(application);
    RaceScreenData data;
    if (!application) return data;
    // Read every frame by the race screens: the keys are made once.
    static const std::string raceKey = "RaceComponents", ghostsKey = "GhostFileService";
    data.Race = dynamic_cast<RaceComponents*>(application->GetObject(raceKey));
    data.GhostStore = dynamic_cast<Ghosts::GhostFileService*>(application->GetObject(ghostsKey));
    auto* app = dynamic_cast<Vantle::VantleApplication*>(application);
    // An application of another kind still gets Race and GhostStore, which were looked up above.
    if (!app) return data;
    data.Player = app->PlayerData().GetDatabase<PlayerData>();
    data.Title = app->PlayerData().GetDatabase<TitleData>();
    data.Menu = app->PlayerData().GetSerializable<MenuState>();
    data.Strings = app->ApplicationData().GetSerializable<LocalisationData>();
    return data;
}

void RaceScreenData::SaveGhost(Vantle::IApplication* application, const Ghost& ghost) {
    // Goes through From, so a replaced Source also decides which store receives the ghost.
    Ghosts::GhostFileService* store = From(application).GhostStore;
    if (!store) {
        Vantle::Logger::LogError("No ghost store to keep the new best in.");
        return;
    }
    // The store gets a copy of its own, so the caller's ghost may change or go afterwards.
    store->SaveGhost(std::make_shared<const Ghost>(ghost));
}

} // namespace Tandor
