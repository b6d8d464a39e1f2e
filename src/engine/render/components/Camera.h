/// A view into the scene: projection, what it culls, how it clears, and the conversions between
/// world, viewport and screen. Cameras draw in Depth order, lowest first.
#pragma once

#include "engine/render/components/ActiveList.h"
#include "engine/render/pipeline/RenderFrame.h"
#include "engine/scene/Component.h"

#include <array>
#include <functional>

namespace Engine {

class RenderTarget;

struct Ray {
    Vector3 Origin;
    Vector3 Direction; ///< Unit length.
    Vector3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

class Camera : public Component {
public:
    float FieldOfView = 60.0f; ///< Vertical, degrees, 1..179.
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;
    bool Orthographic = false;
    float OrthographicSize = 5.0f; ///< Half the view's height in metres.
    int CullingMask = -1;          ///< One bit per layer; a renderer is drawn when its layer's bit is set.
    /// Per layer: renderers further than this are culled; 0 uses the far plane.
    std::array<float, 32> LayerCullDistances{};
    /// Cull by distance from the camera (true) or by depth along its view (false).
    bool LayerCullSpherical = false;
    CameraData::ClearModes ClearFlags = CameraData::ClearModes::Sky;
    Color BackgroundColor{0.1f, 0.1f, 0.15f};
    float Depth = 0;
    bool AllowMSAA = true;
    bool UsePostEffects = true;
    /// Draws into this target rather than the window when set.
    RenderTarget* TargetTexture = nullptr;

    /// Size of what it draws into, in pixels; set by the renderer before each draw and usable
    /// without a GL context for conversions.
    int PixelWidth = 1280;
    int PixelHeight = 720;
    float Aspect() const { return PixelHeight > 0 ? float(PixelWidth) / float(PixelHeight) : 1.0f; }

    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    /// Pixels from the bottom-left, z = metres in front of the camera (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// (0, 0) bottom-left to (1, 1) top-right, z as above.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    /// z is the distance in front of the camera to place the point at.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;

    /// Fills what the renderer needs to know about this camera.
    CameraData MakeCameraData() const;

    /// The enabled camera tagged "MainCamera", else the first enabled one; none when there is none.
    static Camera* Main();
    static const std::vector<Camera*>& AllCameras() { return ActiveList<Camera>::All(); }

    /// Called with each camera just before it draws and just after; listeners are kept until
    /// removed by the id they were given.
    using RenderCallback = std::function<void(Camera&)>;
    static int AddBeginCameraRendering(RenderCallback callback);
    static int AddEndCameraRendering(RenderCallback callback);
    static void RemoveRenderCallback(int id);
    static void NotifyBeginRendering(Camera& camera);
    static void NotifyEndRendering(Camera& camera);

protected:
    void OnEnable() override { ActiveList<Camera>::Add(this); }
    void OnDisable() override { ActiveList<Camera>::Remove(this); }
    void OnDestroy() override { ActiveList<Camera>::Remove(this); }
};

} // namespace Engine
