#include "race/cameras/CameraController.h"

#include "engine/audio/AudioListener.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Tandor {

void CameraController::Awake() {
    mCamera = GetSceneObject().GetComponentInChildren<Engine::Camera>(true);
    if (mCamera == nullptr) {
        Engine::SceneObject& eye = Engine::SceneObject::Create("Camera", &GetSceneObject());
        mCamera = &eye.AddComponent<Engine::Camera>();
        mCamera->FarClipPlane = 4000;
    }
    // The race is heard from where it is seen: the car's sounds are placed in the world, and a
    // listener left at the world's origin hears a car on a far grid as next to nothing.
    Engine::SceneObject& eye = mCamera->GetSceneObject();
    if (eye.GetComponent<Engine::AudioListener>() == nullptr) eye.AddComponent<Engine::AudioListener>();
}

void CameraController::SetTarget(Engine::Transform* target) {
    if (Target() == target) return;
    mTarget = target;
    OnTargetSet();
}

void CameraController::SetTransform(const Engine::Transform& transform) {
    if (mCamera == nullptr) return;
    mCamera->GetTransform().SetPositionAndRotation(transform.Position(), transform.Rotation());
}

} // namespace Tandor
