/*
 * Makes the race's cameras in Awake, keeps them in a map by kind and lets one of them show.
 * SetCamera switches: it activates the chosen camera's object, deactivates the others and then
 * tells the chosen one. Targets, culling settings, steps and race events go to hidden cameras too,
 * so a camera switched to already has the current target. The map holds handles, and one that
 * yields nothing counts as a missing camera.
 */
#include "race/cameras/CameraManager.h"

#include "race/cameras/CameraController.h"
#include "race/cameras/CutsceneCameraController.h"

#include "engine/core/Log.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

#include <fmt/format.h>

namespace Tandor {

namespace {

// Returns null, with the reason logged, for an empty template or one without a controller; Awake
// then leaves that camera out of the map.
CameraController* Make(const Engine::Handle<Engine::Template>& prefab, Engine::SceneObject& parent,
                       const char* name) {
    const Engine::Template* source = prefab.TryGet();
    if (source == nullptr) {
        Engine::Log::Error(fmt::format("CameraManager: no {} camera template", name));
        return nullptr;
    }
    Engine::SceneObject& made = Engine::Instantiate(*source, &parent);
    CameraController* controller = made.GetComponentInChildren<CameraController>(true);
    if (controller == nullptr)
        Engine::Log::Error(
            fmt::format("CameraManager: the {} camera template has no camera controller", name));
    return controller;
}

} // namespace

void CameraManager::Awake() {
    mCameras.clear();
    if (CameraController* chase = Make(_chaseCameraPrefab, GetSceneObject(), "chase"))
        mCameras[Camera::Chase] = chase;
    if (CameraController* track = Make(_trackCameraPrefab, GetSceneObject(), "track"))
        mCameras[Camera::Track] = track;
    if (Engine::SceneObject* preview = Engine::SceneManager::FindWithTag("PreviewCamera")) {
        // A baked track marks only the viewpoint: the camera that stands there is made here.
        CameraController* cutscene = preview->GetComponent<CameraController>();
        // The controller added here has no director, so it shows the viewpoint without playing a
        // timeline.
        if (cutscene == nullptr) cutscene = &preview->AddComponent<CutsceneCameraController>();
        mCameras[Camera::Cutscene] = cutscene;
    }
    mActiveCameraKey = Camera::Chase;
    // SetCamera would return early here, as the key already says Chase. Going straight to ShowOnly
    // also means that OnBecameActive is not called for this first camera.
    ShowOnly(mActiveCameraKey);
}

CameraController* CameraManager::Find(Camera camera) const {
    auto it = mCameras.find(camera);
    return it == mCameras.end() ? nullptr : it->second.TryGet();
}

// Passes over empty handles and goes in the order Chase, Track, Cutscene, since the map sorts by
// enum value.
template <class F>
void CameraManager::ForEach(F&& f) const {
    for (const auto& [key, handle] : mCameras)
        if (CameraController* camera = handle.TryGet()) f(*camera);
}

// A key that is not in the map would hide all the cameras, which is why SetCamera looks the camera
// up first.
void CameraManager::ShowOnly(Camera camera) {
    for (const auto& [key, handle] : mCameras)
        if (CameraController* c = handle.TryGet()) c->GetSceneObject().SetActive(key == camera);
}

void CameraManager::SetCamera(Camera camera, bool force) {
    if (!force && camera == mActiveCameraKey) return;
    CameraController* chosen = Find(camera);
    if (chosen == nullptr) {
        Engine::Log::Error(fmt::format("CameraManager: there is no camera {}", static_cast<int>(camera)));
        return;
    }
    ShowOnly(camera);
    // The object is already active when the hook runs, so a cutscene starts its timeline on an
    // active object. ActiveCameraKey still names the previous camera during the hook.
    chosen->SetActive();
    mActiveCameraKey = camera;
}

void CameraManager::ShowTrackPreview(const Engine::Transform* viewpoint) {
    if (HasCamera(Camera::Cutscene)) {
        // Not forced, so asking again while the cutscene camera shows does not call Play a second
        // time.
        SetCamera(Camera::Cutscene);
        return;
    }
    SetCamera(Camera::Track);
    // The viewpoint is applied even when the track camera was showing already and SetCamera did
    // nothing.
    if (CameraController* track = Find(Camera::Track); track && viewpoint) track->SetTransform(*viewpoint);
}

void CameraManager::SetTarget(Engine::Transform* target) {
    // A controller ignores a target it already has, so repeating the call does not fire
    // OnTargetSet again.
    ForEach([&](CameraController& c) { c.SetTarget(target); });
}

void CameraManager::ApplyCullingSettings(int cullingMask, const std::array<float, 32>& layerCullDistances,
                                         bool spherical) {
    ForEach([&](CameraController& c) {
        // A controller gets its engine camera in its own Awake; one that has not run it yet is
        // passed over and does not receive these settings.
        if (Engine::Camera* camera = c.Camera()) {
            camera->CullingMask = cullingMask;
            camera->LayerCullDistances = layerCullDistances;
            camera->LayerCullSpherical = spherical;
        }
    });
}

void CameraManager::PreTransformUpdateFixedUpdate() {
    ForEach([](CameraController& c) { c.PreTransformUpdateFixedUpdate(); });
}

void CameraManager::PostTransformUpdateFixedUpdate() {
    ForEach([](CameraController& c) { c.PostTransformUpdateFixedUpdate(); });
}

void CameraManager::OnRaceFinished() {
    ForEach([](CameraController& c) { c.OnRaceFinished(); });
}

void CameraManager::OnResetRace() {
    ForEach([](CameraController& c) { c.OnResetRace(); });
}

void CameraManager::Describe(Engine::FieldTable<CameraManager>& fields) {
    fields.Add("_chaseCameraPrefab", &CameraManager::_chaseCameraPrefab);
    fields.Add("_trackCameraPrefab", &CameraManager::_trackCameraPrefab);
}

void DescribeEnum(Engine::EnumTable<CameraManager::Camera>& values) {
    values.Add("Chase", CameraManager::Camera::Chase);
    values.Add("Track", CameraManager::Camera::Track);
    values.Add("Cutscene", CameraManager::Camera::Cutscene);
}

} // namespace Tandor
