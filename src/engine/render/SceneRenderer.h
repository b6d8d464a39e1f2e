/// Turns the scene's render components into frames and draws them: culling per camera, picking
/// each renderer's lights and reflection probe, capturing probes, particles and debug lines.
/// Culling and frame building need no GL context; drawing does.
#pragma once

#include "engine/render/components/Camera.h"
#include "engine/render/pipeline/RenderFrame.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class MeshRenderer;
class Light;
class LodGroup;
class ParticleSystem;
class PostEffectVolume;
class Renderer;
class RenderTarget;
class ReflectionProbe;
class Scene;

class SceneRenderer {
public:
    /// Without a renderer it only culls and builds frames (tools and tests without a GPU).
    explicit SceneRenderer(Renderer* renderer = nullptr);
    ~SceneRenderer();

    /// Only objects of this scene are drawn when set; every scene when none. A scene given here
    /// is walked for its components, so it draws even when built in edit mode, where no hook runs.
    const Scene* SceneFilter = nullptr;

    /// The renderers a camera draws: enabled, on an active object in its culling mask, inside
    /// its layer's cull distance, shown by their level-of-detail group and inside the view.
    void Cull(const Camera& camera, std::vector<MeshRenderer*>& visible) const;
    /// Fills the frame for a camera (sets the camera's pixel size first), marks what it sees as
    /// visible and calls those renderers' will-render notifications.
    void BuildFrame(Camera& camera, int width, int height, RenderFrame& frame);
    /// The probe whose box holds `position`: highest importance, then the smallest box.
    ReflectionProbe* FindProbe(Vector3 position) const;

    /// Moves time-driven visuals on: particles, video players and timed debug lines.
    static void Tick(float deltaTime);

    /// Draws one camera into `target` (or the window of width × height), with the begin and end
    /// notifications around it; first captures the probes that ask for it unless told not to.
    void RenderCamera(Camera& camera, RenderTarget* target, int width, int height, bool updateProbes = true);
    /// Clears every renderer's visible flag; RenderAll does it once per frame.
    static void ResetVisibility();
    /// Every enabled camera in depth order, each into its own target or the window; returns how
    /// many drew into the window.
    int RenderAll(int width, int height);
    /// Captures every probe that asks for it (real-time probes every frame).
    void UpdateProbes(const Camera* camera);

private:
    /// The drawable components of this frame, gathered once per frame or capture.
    struct Gathered {
        std::vector<MeshRenderer*> Renderers;
        std::vector<Light*> Lights;
        std::vector<ReflectionProbe*> Probes;
        std::vector<ParticleSystem*> Particles;
        std::vector<PostEffectVolume*> Volumes;
        std::vector<LodGroup*> LodGroups;
    };
    void Gather() const;
    ReflectionProbe* FindGatheredProbe(Vector3 position) const;
    void AddRenderer(MeshRenderer& renderer, RenderFrame& frame) const;
    void AddParticles(const Camera& camera, RenderFrame& frame) const;
    bool InScene(const Component& component) const;

    Renderer* mRenderer;
    RenderFrame mFrame, mProbeFrame;
    std::vector<MeshRenderer*> mVisible;
    mutable Gathered mGathered;
    std::vector<ReflectionProbe*> mProbesToCapture;
    std::vector<Camera*> mCameras;
};

/// Draws the scene from a camera into a picture and writes it as PNG; opens a hidden window for
/// its GL context when none is current. False (with a log line) when it cannot; throws
/// GraphicsUnavailable when there is no GL ES 3.0.
bool RenderScreenshot(const Scene* scene, Camera& camera, int width, int height, const std::string& path);

} // namespace Engine
