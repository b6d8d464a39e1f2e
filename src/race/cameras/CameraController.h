/// The base of the race's cameras: an engine camera under the controller's object that follows
/// a target, with hooks for the race's fixed-step phases and events.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class Camera;
class Transform;
} // namespace Engine

namespace Tandor {

class CameraController : public Engine::Component {
public:
    /// The engine camera found at creation among the children, inactive ones included; a
    /// controller with none gets one of its own, so that it always has something to move.
    Engine::Camera* Camera() const { return mCamera; }
    Engine::Transform* Target() const { return mTarget.TryGet(); }

    /// Stores a target that differs from the current one and tells the camera.
    void SetTarget(Engine::Transform* target);
    /// Tells the camera it is the one now showing.
    void SetActive() { OnBecameActive(); }
    /// Moves the engine camera to the position and rotation of the given transform.
    void SetTransform(const Engine::Transform& transform);

    virtual void PreTransformUpdateFixedUpdate() {}
    virtual void PostTransformUpdateFixedUpdate() {}
    virtual void OnBecameActive() {}
    virtual void OnRaceFinished() {}
    virtual void OnResetRace() {}
    virtual void OnTargetSet() {}

    void Awake() override;

    static void Describe(Engine::FieldTable<CameraController>&) {}

protected:
    Engine::Camera* mCamera = nullptr;
    Engine::Handle<Engine::Transform> mTarget;
};

/// A camera that stays where it is put: the race's track camera at the preview viewpoint.
class StaticCameraController : public CameraController {
public:
    static void Describe(Engine::FieldTable<StaticCameraController>& fields) {
        fields.Base<CameraController>();
    }
};

} // namespace Tandor
