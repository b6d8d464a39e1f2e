/*
 * Gives the race's components and assets the names by which content finds them, together with the
 * scene, physics, track, look and camera types they are used with. The work sits in the
 * initialiser of a local static, so calling the function again does nothing.
 */
#include "race/RaceTypes.h"

#include "engine/scene/SceneTypes.h"
#include "engine/scene/Template.h"
#include "physics/PhysicsTypes.h"
#include "race/RaceManager.h"
#include "race/cameras/CameraTypes.h"
#include "race/hub/RaceComponents.h"
#include "race/hub/RaceLoader.h"
#include "race/input/ControlScheme.h"
#include "race/input/ControlSchemeCommonSettings.h"
#include "race/rules/RaceBehaviour.h"
#include "race/vehicle/SplineProjector.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "race/vehicle/WheelController.h"
#include "race/vehicle/visuals/VehicleLookTypes.h"
#include "track/TrackLayers.h"
#include "track/TrackTypes.h"

namespace Tandor {

void RegisterRaceTypes() {
    // C++ runs this initialiser once even when several threads arrive together; the others wait
    // until it is done.
    static const bool sRegistered = [] {
        // RegisterCameraTypes calls this as well, so it has to allow repeated calls.
        Engine::RegisterSceneTypes();
        RegisterPhysicsTypes();
        RegisterTrackTypes();
        RegisterVehicleLookTypes(); // the car's body, effects and sound
        RegisterCameraTypes();
        Engine::RegisterComponent<VehicleController>("VehicleController");
        Engine::RegisterComponent<WheelController>("WheelController");
        Engine::RegisterComponent<SplineProjector>("SplineProjector");
        Engine::RegisterComponent<Vehicle>("Vehicle");
        Engine::RegisterComponent<ControlScheme>("ControlScheme");
        Engine::RegisterAsset<ControlSchemeCommonSettings>("ControlSchemeCommonSettings");
        Engine::RegisterAsset<RaceBehaviourSettings>("RaceBehaviourSettings");
        // The base and the human behaviour need separate entries, because Player::IsHuman tells
        // them apart by exact type.
        Engine::RegisterComponent<RaceBehaviour>("RaceBehaviour");
        Engine::RegisterComponent<HumanRaceBehaviour>("HumanRaceBehaviour");
        Engine::RegisterComponent<RaceManager>("RaceManager");
        Engine::RegisterComponent<RaceComponents>("RaceComponents");
        Engine::RegisterComponent<RaceLoader>("RaceLoader");
        // A respawn looks for the road by its layer's name, which the scenes were built with.
        TrackLayers::Road();
        TrackLayers::Props();
        return true;
    }();
    (void)sRegistered;
}

} // namespace Tandor
