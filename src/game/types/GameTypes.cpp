/*
 * Calls the registration function of each library inside the initialiser of a function-local
 * static, so the list runs on the first call and later calls return at once. Threads that arrive
 * during that first call wait until it has finished. The engine's types go first, then the
 * application, backend and screen types, then the game's own libraries. No function in the list
 * may call RegisterGameTypes back, because re-entering a static's initialiser is undefined
 * behaviour.
 */
#include "game/types/GameTypes.h"

#include "application/VantleApplication.h"
#include "backend/BackendTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/scene/SceneTypes.h"
#include "engine/timeline/TimelineTypes.h"
#include "engine/ui/UITypes.h"
#include "framework/ui/ScreenTypes.h"
#include "gamedata/GamedataTypes.h"
#include "physics/PhysicsTypes.h"
#include "race/RaceTypes.h"
#include "race/touch/TouchTypes.h"
#include "race/vehicle/visuals/VehicleLookTypes.h"
#include "screens/menu/MenuTypes.h"
#include "screens/race/RaceScreenTypes.h"
#include "screens/tutorial/TutorialTypes.h"
#include "screens/widgets/WidgetTypes.h"
#include "track/TrackTypes.h"

namespace Tandor {

void RegisterGameTypes() {
    static const bool registered = [] {
        Engine::RegisterSceneTypes();
        Engine::RegisterAudioTypes();
        Engine::RegisterTimelineTypes();
        Engine::RegisterUITypes();
        Vantle::RegisterApplicationTypes();
        Vantle::PlayFab::RegisterBackendTypes();
        Vantle::RegisterScreenTypes();
        RegisterPhysicsTypes();
        RegisterTrackTypes();
        RegisterRaceTypes();
        RegisterVehicleLookTypes();
        RegisterTouchTypes();
        RegisterGamedataTypes();
        RegisterWidgetTypes();
        RegisterMenuTypes();
        RegisterRaceScreenTypes();
        RegisterTutorialTypes();
        return true;
    }();
    (void)registered;
}

} // namespace Tandor
