/// The track scene's own camera that plays a timeline, as the pre-race screen shows the track.
#pragma once

#include "race/cameras/CameraController.h"

namespace Engine {
class PlayableDirector;
}

namespace Tandor {

class CutsceneCameraController : public StaticCameraController {
public:
    Engine::Handle<Engine::PlayableDirector> _playableDirector; ///< May be empty: nothing plays.

    /// Starts the timeline from where its director stands.
    void OnBecameActive() override;

    static void Describe(Engine::FieldTable<CutsceneCameraController>& fields);
};

} // namespace Tandor
