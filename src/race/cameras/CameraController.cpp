#include "race/cameras/CameraController.h"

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
