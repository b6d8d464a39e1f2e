/*
 * Copies the main camera's position on every late update, looking the camera up afresh each time.
 */
#include "track/Skydome.h"

#include "engine/render/components/Camera.h"
#include "engine/scene/Transform.h"

namespace Tandor {

void Skydome::LateUpdate() {
    if (const Engine::Camera* camera = Engine::Camera::Main())
        GetTransform().SetPosition(camera->GetTransform().Position());
}

} // namespace Tandor
