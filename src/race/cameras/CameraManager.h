/// The race's cameras: the chase camera, the track camera and, when the track scene has one, its
/// cutscene camera. Exactly one shows at a time; all of them hear the race's steps and events.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <array>
#include <map>

namespace Engine {
class Template;
class Transform;
} // namespace Engine

namespace Tandor {

class CameraController;

class CameraManager : public Engine::Component {
public:
    enum class Camera { Chase = 0, Track = 1, Cutscene = 2 };

    Engine::Handle<Engine::Template> _chaseCameraPrefab;
    Engine::Handle<Engine::Template> _trackCameraPrefab;

    /// Makes the chase and track cameras from their templates under this object, takes the scene's
    /// "PreviewCamera" as the cutscene camera, and shows the chase camera.
    void Awake() override;

    CameraController* GetActiveCamera() const { return Find(mActiveCameraKey); }
    Camera ActiveCameraKey() const { return mActiveCameraKey; }
    /// Only the cutscene camera can be missing.
    bool HasCamera(Camera camera) const { return Find(camera) != nullptr; }
    CameraController* GetCamera(Camera camera) const { return Find(camera); }
    /// Shows the given camera and tells it so; nothing happens when it already shows, unless
    /// forced. A missing camera is logged and nothing changes.
    void SetCamera(Camera camera, bool force = false);
    /// The look at the track before a race: the track's cutscene camera when it has one, else the
    /// track camera, moved to the preview viewpoint when there is one.
    void ShowTrackPreview(const Engine::Transform* viewpoint);
    /// Every camera follows the target (the local player's car).
    void SetTarget(Engine::Transform* target);
    void ApplyCullingSettings(int cullingMask, const std::array<float, 32>& layerCullDistances,
                              bool spherical);

    void PreTransformUpdateFixedUpdate();
    void PostTransformUpdateFixedUpdate();
    void OnRaceFinished();
    void OnResetRace();

    static void Describe(Engine::FieldTable<CameraManager>& fields);

private:
    CameraController* Find(Camera camera) const;
    void ShowOnly(Camera camera);
    template <class F>
    void ForEach(F&& f) const;

    std::map<Camera, Engine::Handle<CameraController>> mCameras;
    Camera mActiveCameraKey = Camera::Chase;
};

void DescribeEnum(Engine::EnumTable<CameraManager::Camera>& values);

} // namespace Tandor
