#include "screens/race/LoadMainMenuController.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneManager.h"
#include "framework/application/IApplication.h"
#include "framework/ui/UIScreenGraph.h"
#include "gamedata/ghosts/GhostFileService.h"
#include "race/RaceConfig.h"
#include "race/hub/RaceComponents.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/race/RaceScreenData.h"

namespace Tandor {

void LoadMainMenuController::OnBeforeTransitionIn() {
    RaceScreenData data = RaceScreenData::From(Application());
    if (RaceComponents* race = data.Race) {
        // The hub's frame update stops with it; the scene switch then takes the hub away.
        race->SetEnabled(false);
        race->StopAllTasks();
        if (data.GhostStore && race->RaceConfig()) data.GhostStore->UnloadGhosts(race->RaceConfig()->TrackId);
    }
    MenuStrings::LocaliseView(View());
    if (Engine::AudioSystem* audio = Engine::AudioSystem::Current()) audio->StopAll();
}

void LoadMainMenuController::OnTransitionInComplete() {
    // The menu has no world of its own: its scene is an empty one, known by name on first use.
    const std::string& scene = _scene.SceneName();
    if (!scene.empty() && !Engine::SceneManager::HasScene(scene))
        Engine::SceneManager::RegisterScene(scene, [](Engine::Scene&) {});
    SwitchSceneBaseController<Vantle::UIAnimatedView>::OnTransitionInComplete();
}

void LoadMainMenuController::OnBeforeTransitionOut() {
    if (Engine::AudioSystem* audio = Engine::AudioSystem::Current()) audio->UnloadBank(RaceSoundBank);
    if (Vantle::IApplication* application = Application()) application->RemoveObject("RaceComponents");
}

void LoadMainMenuController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Screen(Name);
    Vantle::DeclareTransition(_postLoadTransition, needs);
}

void LoadMainMenuController::Describe(Engine::FieldTable<LoadMainMenuController>& fields) {
    fields.Base<Vantle::SwitchSceneBaseController<Vantle::UIAnimatedView>>();
}

} // namespace Tandor
