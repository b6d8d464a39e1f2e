/*
 * Reaches the camera manager through the race's handle and switches only when both the manager and
 * its cutscene camera exist.
 */
#include "screens/tutorial/TrackCutscene.h"

#include "race/cameras/CameraManager.h"
#include "race/hub/RaceComponents.h"

namespace Tandor {

void ShowTrackCutscene(RaceComponents* race) {
    CameraManager* cameras = race ? race->CameraManager.TryGet() : nullptr;
    if (cameras && cameras->HasCamera(CameraManager::Camera::Cutscene))
        cameras->SetCamera(CameraManager::Camera::Cutscene);
}

} // namespace Tandor
