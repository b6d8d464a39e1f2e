/*
 * Points go from world to viewport through the view-projection matrix and come back as rays
 * through its inverse, with the screen variants only scaling by the pixel size. All of them read
 * the camera's fields and transform at the time of the call, so nothing is cached. Render
 * listeners for both moments share one list, which Notify filters and calls in the order they were
 * added.
 */
#include "engine/render/components/Camera.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

struct CallbackEntry {
    int Id;
    bool Begin;
    Camera::RenderCallback Call;
};

// A function-local static is built on first use, so listeners can register even during static
// initialisation elsewhere.
std::vector<CallbackEntry>& Callbacks() {
    static std::vector<CallbackEntry> callbacks;
    return callbacks;
}
// Begin and end listeners draw from the same counter, so an id alone is enough to remove either
// kind.
int sNextCallbackId = 1;

void Notify(Camera& camera, bool begin) {
    // Copy the ids first: a listener may add or remove listeners while it runs. The buffer is
    // kept between calls; a listener that draws another camera gets a fresh one.
    static thread_local int sDepth = 0;
    static thread_local std::vector<std::vector<int>> sBuffers;
    if (int(sBuffers.size()) <= sDepth) sBuffers.resize(sDepth + 1);
    std::vector<int>& ids = sBuffers[sDepth];
    ids.clear();
    // Restores the depth on every way out, including an exception that the catch below does not
    // handle.
    struct DepthGuard {
        DepthGuard() { ++sDepth; }
        ~DepthGuard() { --sDepth; }
    } guard;
    for (const auto& entry : Callbacks())
        if (entry.Begin == begin) ids.push_back(entry.Id);
    // A nested Notify may grow sBuffers and move its inner vectors. The loop's iterators survive
    // that because a moved vector keeps its heap buffer, but the ids reference must not be used
    // again after a call.
    for (int id : ids) {
        auto& list = Callbacks();
        // Looked up afresh each time: a listener removed by an earlier one is skipped, and one
        // added meanwhile waits for the next notification.
        auto it = std::find_if(list.begin(), list.end(), [id](const CallbackEntry& e) { return e.Id == id; });
        if (it == list.end()) continue;
        // Called through a copy, since a listener that removes itself or adds another could
        // destroy or move the stored function while it runs.
        auto call = it->Call;
        try {
            call(camera);
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
}

} // namespace

Matrix4x4 Camera::ProjectionMatrix() const {
    float nearClip = std::max(NearClipPlane, 1e-4f);
    float farClip = std::max(FarClipPlane, nearClip + 1e-3f);
    if (Orthographic) {
        float h = OrthographicSize, w = h * Aspect();
        return Matrix4x4::Orthographic(-w, w, -h, h, nearClip, farClip);
    }
    return Matrix4x4::Perspective(Mathf::Clamp(FieldOfView, 1.0f, 179.0f), Aspect(), nearClip, farClip);
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    return Matrix4x4::View(t.Position(), t.Rotation());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector4 clip = ViewProjectionMatrix() * Vector4(world, 1.0f);
    float depth = Vector3::Dot(world - GetTransform().Position(), GetTransform().Forward());
    // Avoids dividing by zero for points in the camera's own plane. In perspective, points behind
    // the camera come out mirrored, so check the sign of z before using x and y.
    float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, depth};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * float(PixelWidth), v.y * float(PixelHeight), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Ray ray = ViewportPointToRay({viewport.x, viewport.y});
    // z is depth along the view direction, measured from the camera itself.
    Vector3 forward = GetTransform().Forward(), eye = GetTransform().Position();
    // The ray starts on the near plane, so its own depth is taken off: with near 0.3 and z = 10
    // the point lies 9.7 further on.
    if (Orthographic) return ray.Origin + forward * (viewport.z - Vector3::Dot(ray.Origin - eye, forward));
    float along = Vector3::Dot(ray.Direction, forward);
    // Dividing by the cosine turns depth into distance along a slanted ray: z = 10 with along =
    // 0.8 gives 12.5.
    return eye + ray.Direction * (along > 1e-6f ? viewport.z / along : viewport.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    float w = float(std::max(PixelWidth, 1)), h = float(std::max(PixelHeight, 1));
    return ViewportToWorldPoint({screen.x / w, screen.y / h, screen.z});
}

// Unprojects the point on the near and far planes (-1 and 1 in GL's depth range), which serves
// both projections. The origin is therefore on the near plane, not at the eye.
Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    Matrix4x4 inverse = ViewProjectionMatrix().Inverse();
    Vector2 ndc(viewport.x * 2 - 1, viewport.y * 2 - 1);
    Vector3 nearPoint = inverse.MultiplyPoint({ndc.x, ndc.y, -1});
    Vector3 farPoint = inverse.MultiplyPoint({ndc.x, ndc.y, 1});
    return {nearPoint, (farPoint - nearPoint).Normalized()};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    float w = float(std::max(PixelWidth, 1)), h = float(std::max(PixelHeight, 1));
    return ViewportPointToRay({screen.x / w, screen.y / h});
}

CameraData Camera::MakeCameraData() const {
    CameraData data;
    const Transform& t = GetTransform();
    data.Position = t.Position();
    data.Rotation = t.Rotation();
    data.View = WorldToCameraMatrix();
    data.Projection = ProjectionMatrix();
    data.Near = NearClipPlane;
    data.Far = FarClipPlane;
    data.FieldOfView = FieldOfView;
    data.Aspect = Aspect();
    data.Clear = ClearFlags;
    data.Background = BackgroundColor;
    return data;
}

// Goes through cameras in the order they were enabled; a tagged one wins at once, wherever it
// stands.
Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* camera : AllCameras()) {
        if (!camera->IsActiveAndEnabled()) continue;
        if (camera->GetSceneObject().CompareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

int Camera::AddBeginCameraRendering(RenderCallback callback) {
    Callbacks().push_back({sNextCallbackId, true, std::move(callback)});
    return sNextCallbackId++;
}

int Camera::AddEndCameraRendering(RenderCallback callback) {
    Callbacks().push_back({sNextCallbackId, false, std::move(callback)});
    return sNextCallbackId++;
}

void Camera::RemoveRenderCallback(int id) {
    std::erase_if(Callbacks(), [id](const CallbackEntry& e) { return e.Id == id; });
}

void Camera::NotifyBeginRendering(Camera& camera) {
    Notify(camera, true);
}

void Camera::NotifyEndRendering(Camera& camera) {
    Notify(camera, false);
}

} // namespace Engine
