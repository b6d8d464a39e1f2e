/// One camera's frame as plain lists: what to draw, with which lights and effects. The scene's
/// components fill it; the renderer only reads it, so drawing can be tested without a scene.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/PostEffectSettings.h"

#include <array>
#include <vector>

namespace Engine {

struct DrawItem {
    Mesh* Source = nullptr;
    int SubMesh = 0;
    const Material* Surface = nullptr;
    const MaterialPropertyBlock* Block = nullptr; ///< Overrides; may be none.
    Matrix4x4 LocalToWorld;
    Bounds WorldBounds;
    bool CastShadows = true;
    int Layer = 0; ///< 0..31, for per-layer shadow distances.
    /// The reflection this renderer samples: its probe's cubemap; none falls back to the scene's.
    std::shared_ptr<Cubemap> Reflection;
    float ReflectionIntensity = 1.0f;
    bool Lines = false; ///< Draws the sub-mesh's indices as line pairs (debug drawing).
};

struct LightData {
    enum class Types { Directional, Point, Spot };
    Types Type = Types::Directional;
    Vector3 Position;
    Vector3 Direction{0, -1, 0}; ///< The way the light travels, unit length.
    Color Tint = Color::White();
    float Intensity = 1.0f;
    float Range = 10.0f;          ///< Metres, point and spot.
    float SpotAngle = 30.0f;      ///< Full outer cone, degrees.
    float InnerSpotAngle = 20.0f; ///< Full inner cone, degrees.
    bool Shadows = false;         ///< The sun only.
    float ShadowStrength = 1.0f;  ///< 0..1.
    int CullingMask = -1;         ///< Layers it lights, one bit per layer.
    /// Per layer: casters further from the camera than this throw no shadow; 0 means no limit.
    std::array<float, 32> LayerShadowCullDistances{};
};

struct CameraData {
    Vector3 Position;
    Quaternion Rotation;
    Matrix4x4 View;
    Matrix4x4 Projection;
    float Near = 0.3f, Far = 1000.0f;
    float FieldOfView = 60.0f; ///< Vertical, degrees.
    float Aspect = 16.0f / 9.0f;
    enum class ClearModes { Sky, SolidColor, DepthOnly, Nothing };
    ClearModes Clear = ClearModes::Sky;
    Color Background{0.1f, 0.1f, 0.15f};
    Matrix4x4 ViewProjection() const { return Projection * View; }
};

struct DebugLineVertex {
    Vector3 Position;
    Color Tint;
};

struct RenderFrame {
    CameraData Camera;
    std::vector<DrawItem> Items;
    std::vector<LightData> Lights; ///< The first directional light is the sun.
    PostEffectSettings Post;
    bool PostEffects = true;
    std::vector<DebugLineVertex> Lines; ///< Pairs of ends, drawn after everything else.
    bool DrawSky = true;

    void Clear() {
        Items.clear();
        Lights.clear();
        Lines.clear();
        Post = {};
    }
};

} // namespace Engine
