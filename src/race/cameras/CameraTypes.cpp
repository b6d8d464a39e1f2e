/*
 * Registers the race's camera components by name, once, along with the scene and timeline types
 * they build on.
 */
#include "race/cameras/CameraTypes.h"

#include "race/cameras/CameraAlign.h"
#include "race/cameras/CameraManager.h"
#include "race/cameras/CutsceneCameraController.h"
#include "race/cameras/ReviewCamera.h"
#include "race/cameras/ThirdPersonCameraController.h"

#include "engine/scene/SceneTypes.h"
#include "engine/scene/Template.h"
#include "engine/timeline/TimelineTypes.h"

namespace Tandor {

void RegisterCameraTypes() {
    // Later calls find the static already set, so other registration functions, such as
    // RegisterRaceTypes, can call this freely.
    static const bool sRegistered = [] {
        Engine::RegisterSceneTypes();
        // CutsceneCameraController has a field that refers to a PlayableDirector, which belongs to
        // the timeline.
        Engine::RegisterTimelineTypes();
        Engine::RegisterComponent<StaticCameraController>("StaticCameraController");
        Engine::RegisterComponent<CutsceneCameraController>("CutsceneCameraController");
        Engine::RegisterComponent<ThirdPersonCameraController>("ThirdPersonCameraController");
        Engine::RegisterComponent<CameraManager>("CameraManager");
        Engine::RegisterComponent<CameraAlign>("CameraAlign");
        Engine::RegisterComponent<ReviewCamera>("ReviewCamera");
        return true;
    }();
    (void)sRegistered;
}

} // namespace Tandor
