/*
 * Plays the track's timeline when this camera is chosen: CameraManager::SetCamera calls SetActive,
 * which leads to OnBecameActive. Being created or given a target does not start it.
 */
#include "race/cameras/CutsceneCameraController.h"

#include "engine/timeline/PlayableDirector.h"

namespace Tandor {

void CutsceneCameraController::OnBecameActive() {
    if (Engine::PlayableDirector* director = _playableDirector.TryGet()) director->Play();
}

void CutsceneCameraController::Describe(Engine::FieldTable<CutsceneCameraController>& fields) {
    fields.Base<StaticCameraController>();
    fields.Add("_playableDirector", &CutsceneCameraController::_playableDirector);
}

} // namespace Tandor
