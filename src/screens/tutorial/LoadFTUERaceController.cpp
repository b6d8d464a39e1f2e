/*
 * Prepares the tutorial race's settings and ghosts on top of the base class's loading, and picks
 * the screen that follows. RunsBenchmark() ties the methods together: while it holds, the sound is
 * off during the load, NextTransition leads to the benchmark, and a failed load has to bring the
 * sound back itself. The opener must set LaunchTiering before the transition in starts, since
 * OnBeforeTransitionIn already reads it. A load ends in either OnComplete or OnLoadFailed.
 */
#include "screens/tutorial/LoadFTUERaceController.h"

#include "engine/audio/AudioSystem.h"
#include "framework/application/IApplication.h"
#include "framework/ui/UIScreenGraph.h"
#include "gamedata/ghosts/GhostFileService.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/performance/ApplicationState.h"
#include "race/RaceConfig.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/menu/selection/MenuData.h"
#include "screens/race/RaceScreenData.h"

namespace Tandor {

void LoadFTUERaceController::OnBeforeTransitionIn() {
    LoadRaceController::OnBeforeTransitionIn();
    // Assigned after the base call, so nothing the base does there can replace the tutorial's own
    // settings.
    RaceConfig = RaceConfig::CreateDefaultConfig(_scene, _scene, _vehicleId, RaceType, "Player", "");
    // The ghost list is kept fastest first: event k races the k-th of them.
    if (Ghosts::GhostFileService* ghosts = RaceScreenData::From(Application()).GhostStore) {
        // What is loaded for the track goes first, so a second visit starts from a fresh list.
        ghosts->UnloadGhosts(_scene);
        ghosts->LoadAllAvailableTrackGhosts(RaceType, _scene);
    }
    MenuStrings::LocaliseView(View());
    // The benchmark runs silent; it puts the volume back when it ends.
    if (RunsBenchmark())
        if (Engine::AudioSystem* audio = Engine::AudioSystem::Current())
            audio->SetParameter(Engine::AudioSystem::VolumeParameter, 0);
}

const Vantle::UITransitionProperties& LoadFTUERaceController::NextTransition() const {
    if (RunsBenchmark()) return _tieringTransition;
    MenuState* menu = MenuData::Find(Application()).Menu;
    // A missing menu state counts as a first start: an index of 0 or below gives the introduction,
    // 1 and up the event selection.
    if (!menu || menu->FTUECurrentEventIndex <= 0) return _ftueIntroTransition;
    return _ftueTestSelectTransition;
}

void LoadFTUERaceController::OnComplete() {
    // A transition already pending wins, so a finished load does not override it.
    if (!HasPendingTransition()) Transition(NextTransition());
}

void LoadFTUERaceController::OnLoadFailed() {
    // No benchmark will run to put the volume back.
    if (RunsBenchmark())
        if (ApplicationState* preferences = Menu::Preferences(Application()))
            if (Engine::AudioSystem* audio = Engine::AudioSystem::Current())
                audio->SetParameter(Engine::AudioSystem::VolumeParameter, preferences->Volume);
    LoadRaceController::OnLoadFailed();
}

void LoadFTUERaceController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    LoadRaceController::DeclareContentNeeds(needs);
    // Which one runs is decided only when the load ends, so all three are declared.
    for (const Vantle::UITransitionProperties* request :
         {&_ftueIntroTransition, &_ftueTestSelectTransition, &_tieringTransition})
        Vantle::DeclareTransition(*request, needs);
}

void LoadFTUERaceController::Describe(Engine::FieldTable<LoadFTUERaceController>& fields) {
    fields.Base<LoadRaceController>();
    fields.Add("_scene", &LoadFTUERaceController::_scene);
    fields.Add("_vehicleId", &LoadFTUERaceController::_vehicleId);
    fields.Add("_ftueIntroTransition", &LoadFTUERaceController::_ftueIntroTransition);
    fields.Add("_ftueTestSelectTransition", &LoadFTUERaceController::_ftueTestSelectTransition);
    fields.Add("_tieringTransition", &LoadFTUERaceController::_tieringTransition);
}

} // namespace Tandor
