#include "screens/tutorial/LoadFTUERaceController.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/application/IApplication.h"
#include "gamedata/ghosts/GhostFileService.h"
#include "gamedata/menu/MenuState.h"
#include "race/RaceConfig.h"
#include "race/hub/RaceComponents.h"
#include "race/hub/RaceLoader.h"
#include "screens/menu/ScreenNeeds.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/menu/selection/MenuData.h"
#include "screens/race/RaceScreenData.h"

namespace Tandor {

void LoadFTUERaceController::OnBeforeTransitionIn() {
    mDone = false;
    RaceLoader& loader = RaceLoader::Create();
    mLoader = loader;
    loader.Load(RaceConfig::CreateDefaultConfig(_scene, _scene, _vehicleId, RaceType, "Player", ""));
    // The ghost list is kept fastest first: event k races the k-th of them.
    if (Ghosts::GhostFileService* ghosts = RaceScreenData::From(Application()).GhostStore) {
        ghosts->UnloadGhosts(_scene);
        ghosts->LoadAllAvailableTrackGhosts(RaceType, _scene);
    }
    MenuStrings::LocaliseView(View());
    // The benchmark runs silent; it puts the volume back when it ends.
    if (LaunchTiering && _tieringTransition.ToController)
        if (Engine::AudioSystem* audio = Engine::AudioSystem::Current())
            audio->SetParameter(Engine::AudioSystem::VolumeParameter, 0);
}

const Vantle::UITransitionProperties& LoadFTUERaceController::NextTransition() const {
    if (LaunchTiering && _tieringTransition.ToController) return _tieringTransition;
    MenuState* menu = MenuData::Find(Application()).Menu;
    if (!menu || menu->FTUECurrentEventIndex <= 0) return _ftueIntroTransition;
    return _ftueTestSelectTransition;
}

void LoadFTUERaceController::OnUpdate() {
    RaceLoader* loader = mLoader.TryGet();
    if (mDone || !loader) return;
    if (!loader->Error.empty()) {
        Engine::Log::Error("The tutorial race could not be loaded: " + loader->Error);
        mDone = true;
        return;
    }
    if (loader->State != RaceLoader::States::LoadingFinished) return;
    mDone = true;
    if (RaceComponents* race = loader->RaceComponents.TryGet(); race && Application())
        Application()->AddObject("RaceComponents", race);
    Engine::Object::Destroy(&loader->GetSceneObject());
    mLoader = {};
    Transition(NextTransition());
}

void LoadFTUERaceController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    DeclareScreen(*this, needs, {&_ftueIntroTransition, &_ftueTestSelectTransition, &_tieringTransition});
}

void LoadFTUERaceController::Describe(Engine::FieldTable<LoadFTUERaceController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<Vantle::UIAnimatedView>>();
    fields.Add("_scene", &LoadFTUERaceController::_scene);
    fields.Add("_vehicleId", &LoadFTUERaceController::_vehicleId);
    fields.Add("_ftueIntroTransition", &LoadFTUERaceController::_ftueIntroTransition);
    fields.Add("_ftueTestSelectTransition", &LoadFTUERaceController::_ftueTestSelectTransition);
    fields.Add("_tieringTransition", &LoadFTUERaceController::_tieringTransition);
}

} // namespace Tandor
