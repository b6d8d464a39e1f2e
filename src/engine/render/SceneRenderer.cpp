/*
 * Gathers the drawable components, culls them for a camera and turns what is left into draw items,
 * lights and post effects for the renderer. RenderAll sorts the cameras, captures reflection
 * probes once and then runs RenderCamera for each, which builds a frame and has it drawn. The
 * gathered lists are shared state: AddRenderer, AddParticles and FindGatheredProbe read them, so a
 * gather must come first, and Cull does it for BuildFrame. Frames and lists are members that are
 * refilled on every use, so calls on one instance must not overlap.
 */
#include "engine/render/SceneRenderer.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Frustum.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Window.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/LodGroup.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/components/PostEffectVolume.h"
#include "engine/render/components/ReflectionProbe.h"
#include "engine/render/components/VideoPlayer.h"
#include "engine/render/gpu/GpuContext.h"
#include "engine/render/gpu/RenderLog.h"
#include "engine/render/gpu/RenderTarget.h"
#include "engine/render/pipeline/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

SceneRenderer::SceneRenderer(Renderer* renderer) : mRenderer(renderer) {}
SceneRenderer::~SceneRenderer() = default;

namespace {

/// Drawn when enabled on an active object; unlike IsActiveAndEnabled this holds in edit mode too.
bool IsDrawn(const Component& c) {
    return !c.IsDestroyed() && c.Enabled() && c.GetSceneObject().ActiveInHierarchy();
}

template <class T>
void CopyDrawn(const std::vector<T*>& from, std::vector<T*>& to) {
    // Clearing keeps the vector's capacity, so refilling it each frame rarely allocates.
    to.clear();
    for (T* item : from)
        if (IsDrawn(*item)) to.push_back(item);
}

} // namespace

// RenderAll tests cameras with this; the other components are filtered in Gather by walking the
// scene itself.
bool SceneRenderer::InScene(const Component& component) const {
    return !SceneFilter || component.GetSceneObject().GetScene() == SceneFilter;
}

// Refills mGathered, which is mutable so that the const queries can do this. The lists hold
// borrowed pointers, valid only while the components live, so gather again after objects may have
// been destroyed.
void SceneRenderer::Gather() const {
    Gathered& g = mGathered;
    if (!SceneFilter) {
        CopyDrawn(MeshRenderer::All(), g.Renderers);
        CopyDrawn(Light::All(), g.Lights);
        CopyDrawn(ReflectionProbe::All(), g.Probes);
        CopyDrawn(ParticleSystem::All(), g.Particles);
        CopyDrawn(PostEffectVolume::All(), g.Volumes);
        CopyDrawn(LodGroup::All(), g.LodGroups);
        return;
    }
    g.Renderers.clear(), g.Lights.clear(), g.Probes.clear(), g.Particles.clear(), g.Volumes.clear();
    g.LodGroups.clear();
    for (SceneObject* root : SceneFilter->GetRootObjects())
        root->Visit(
            [&](SceneObject& object) {
                for (size_t k = 0; k < object.ComponentCount(); ++k) {
                    Component* c = object.GetComponentAt(k);
                    // The casts below form one chain, so a component lands in one list at most.
                    if (!c || !IsDrawn(*c)) continue;
                    if (auto* r = dynamic_cast<MeshRenderer*>(c))
                        g.Renderers.push_back(r);
                    else if (auto* l = dynamic_cast<Light*>(c))
                        g.Lights.push_back(l);
                    else if (auto* p = dynamic_cast<ReflectionProbe*>(c))
                        g.Probes.push_back(p);
                    else if (auto* ps = dynamic_cast<ParticleSystem*>(c))
                        g.Particles.push_back(ps);
                    else if (auto* v = dynamic_cast<PostEffectVolume*>(c))
                        g.Volumes.push_back(v);
                }
            },
            false);
}

// Refills the gathered lists and applies the level-of-detail groups for this camera before testing
// any renderer, because the first test reads what the groups decided. The result replaces the old
// content of `visible` and keeps the gathered order.
void SceneRenderer::Cull(const Camera& camera, std::vector<MeshRenderer*>& visible) const {
    visible.clear();
    Frustum frustum = Frustum::FromMatrix(camera.ViewProjectionMatrix());
    Vector3 eye = camera.GetTransform().Position();
    Vector3 forward = camera.GetTransform().Forward();
    Gather();
    for (LodGroup* group : mGathered.LodGroups)
        group->ApplyFor(camera);
    for (MeshRenderer* r : mGathered.Renderers) {
        if (r->IsLodHidden()) continue;
        // Clamped so that the shift below stays within the mask's 32 bits; a layer of 40 is
        // treated as 31.
        int layer = std::clamp(r->GetSceneObject().Layer, 0, 31);
        if ((camera.CullingMask & (1 << layer)) == 0) continue;
        Bounds box = r->WorldBounds();
        float limit = camera.LayerCullDistances[layer];
        // A limit of zero or less means the layer has no cull distance.
        if (limit > 0) {
            // Spherical measures straight to the box's centre, otherwise only the depth along the
            // view counts. A centre 40 ahead and 30 to the side is 50 away by the first and 40 by
            // the second, so a limit of 45 drops it only in spherical mode. Centres behind the
            // camera give a negative depth and pass on to the frustum test.
            float distance = camera.LayerCullSpherical ? Vector3::Distance(box.center, eye)
                                                       : Vector3::Dot(box.center - eye, forward);
            if (distance > limit) continue;
        }
        if (!frustum.Intersects(box)) continue;
        visible.push_back(r);
    }
}

// Gathers afresh, so it can be called at any time, at the price of replacing the lists of an
// earlier gather.
ReflectionProbe* SceneRenderer::FindProbe(Vector3 position) const {
    Gather();
    return FindGatheredProbe(position);
}

// Searches the lists as they stand, so one gather serves every renderer in a frame.
ReflectionProbe* SceneRenderer::FindGatheredProbe(Vector3 position) const {
    ReflectionProbe* best = nullptr;
    float bestVolume = 0;
    for (ReflectionProbe* probe : mGathered.Probes) {
        // A probe with no texture has nothing to reflect and must not win over one that has.
        if (!probe->Texture()) continue;
        if (!probe->WorldBounds().Contains(position)) continue;
        Vector3 size = probe->Size;
        // The absolute value keeps a negative size from counting as the smallest box. With equal
        // importance, a 4 x 3 x 4 box (48) beats a 10 x 4 x 10 one (400); on a full tie the probe
        // gathered first stays.
        float volume = std::fabs(size.x * size.y * size.z);
        if (!best || probe->Importance > best->Importance ||
            (probe->Importance == best->Importance && volume < bestVolume)) {
            best = probe;
            bestVolume = volume;
        }
    }
    return best;
}

// Appends one draw item per submesh that has a material, all sharing the same matrix, bounds and
// reflection. The probe search relies on an earlier Gather.
void SceneRenderer::AddRenderer(MeshRenderer& r, RenderFrame& frame) const {
    Mesh* mesh = r.GetMeshForDrawing();
    // The empty check also protects the `size() - 1` below, which would wrap round to a huge
    // index.
    if (!mesh || r.SharedMaterials.empty()) return;
    DrawItem item;
    item.Source = mesh;
    item.LocalToWorld = r.GetTransform().LocalToWorldMatrix();
    item.WorldBounds = mesh->Bounds().Transformed(item.LocalToWorld);
    item.Block = r.PropertyBlock();
    item.CastShadows = r.ShadowCastingMode == MeshRenderer::ShadowCastingModes::On;
    item.Layer = std::clamp(r.GetSceneObject().Layer, 0, 31);
    if (r.ReflectionProbeUsage != MeshRenderer::ReflectionProbeUsages::Off) {
        Transform* anchor = r.ProbeAnchor.TryGet();
        // A renderer anchored to a probe uses that probe even outside its box (a car's own probe).
        ReflectionProbe* probe = anchor ? anchor->GetSceneObject().GetComponent<ReflectionProbe>() : nullptr;
        // An anchor without a usable probe still matters: the search then starts from the anchor's
        // position instead of the centre of the renderer's bounds.
        if (!probe || !IsDrawn(*probe) || !probe->Texture())
            probe = FindGatheredProbe(anchor ? anchor->Position() : item.WorldBounds.center);
        if (probe) {
            item.Reflection = probe->Texture();
            item.ReflectionIntensity = probe->Intensity;
        }
    }
    // A mesh that reports no submeshes still gets one pass, as submesh 0.
    for (int sub = 0; sub < std::max(1, mesh->SubMeshCount()); ++sub) {
        // When materials run short the last one repeats: four submeshes with two materials use 0,
        // 1, 1, 1.
        const auto& material = r.SharedMaterials[std::min<size_t>(sub, r.SharedMaterials.size() - 1)];
        // An empty slot hides only its own submesh.
        if (!material) continue;
        item.SubMesh = sub;
        // The item borrows the material, so the renderer's material list must stay unchanged until
        // the frame has been drawn.
        item.Surface = material.get();
        frame.Items.push_back(item);
    }
}

// Rebuilds each system's mesh as one camera-facing quad per particle, with corners already in
// world space. The systems themselves are not tested against the frustum here, only against the
// culling mask.
void SceneRenderer::AddParticles(const Camera& camera, RenderFrame& frame) const {
    Vector3 right = camera.GetTransform().Right(), up = camera.GetTransform().Up();
    for (ParticleSystem* system : mGathered.Particles) {
        if (!system->RenderMaterial) continue;
        int layer = std::clamp(system->GetSceneObject().Layer, 0, 31);
        if ((camera.CullingMask & (1 << layer)) == 0) continue;
        // The mesh belongs to the system and is overwritten for every camera, so a frame must be
        // drawn before the next one is built.
        Mesh& mesh = system->DrawMesh();
        MeshData& d = mesh.Data;
        d.Positions.clear();
        d.Colors.clear();
        d.Uv0.clear();
        d.Normals.clear();
        d.Uv1.clear();
        d.SubMeshes.resize(1);
        auto& indices = d.SubMeshes[0].Indices;
        indices.clear();
        // Tested after the arrays are emptied, so a system with no particles adds no item and
        // keeps no old quads.
        if (system->ParticleCount() == 0) continue;
        Matrix4x4 toWorld = system->SimulationToWorld();
        Bounds box;
        bool first = true;
        for (const auto& p : system->Particles()) {
            // Share of the lifetime used up, which drives both fades: age 1 of 4 gives 0.25.
            float life = Mathf::Clamp01(p.Age / p.Lifetime);
            Color tint = p.Tint;
            if (system->ColorOverLifetime.Enabled)
                tint =
                    tint * Color::Lerp(system->ColorOverLifetime.Start, system->ColorOverLifetime.End, life);
            float size = p.Size;
            if (system->SizeOverLifetime.Enabled)
                size *= Mathf::Lerp(system->SizeOverLifetime.Start, system->SizeOverLifetime.End, life);
            Vector3 c = toWorld.MultiplyPoint3x4(p.Position);
            Vector3 rx = right * (size * 0.5f), uy = up * (size * 0.5f);
            // Index of this quad's first corner. The third particle starts at 8 and its triangles
            // are 8, 9, 10 and 8, 10, 11.
            auto base = uint32_t(d.Positions.size());
            // Corners in the order that faces the camera (clockwise on screen).
            d.Positions.insert(d.Positions.end(), {c - rx - uy, c - rx + uy, c + rx + uy, c + rx - uy});
            d.Uv0.insert(d.Uv0.end(), {{0, 1}, {0, 0}, {1, 0}, {1, 1}});
            d.Colors.insert(d.Colors.end(), {tint, tint, tint, tint});
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            // Starts the box at the first particle; growing a default box would pull the origin
            // into it.
            if (first) box = Bounds(c, Vector3::Zero()), first = false;
            box.Encapsulate(Bounds(c, Vector3(size, size, size)));
        }
        d.Bounds = box;
        mesh.MarkModified();
        DrawItem item;
        item.Source = &mesh;
        item.Surface = system->RenderMaterial.get();
        item.WorldBounds = box;
        item.CastShadows = false;
        frame.Items.push_back(item);
    }
}

// Turns what one camera sees into a complete frame. The order matters: pixel size, camera data,
// culling, notifications, and only then the items, since each step reads what the earlier ones
// set.
void SceneRenderer::BuildFrame(Camera& camera, int width, int height, RenderFrame& frame) {
    frame.Clear();
    // Set before the camera data and the culling matrix are read, and never below 1, so a width of
    // 0 is stored as 1.
    camera.PixelWidth = std::max(1, width);
    camera.PixelHeight = std::max(1, height);
    frame.Camera = camera.MakeCameraData();
    // Also gathers the lights, particles and volumes used further down.
    Cull(camera, mVisible);
    for (MeshRenderer* r : mVisible) {
        // Only ever set to true here; clearing is left to ResetVisibility, so the flag adds up
        // over several cameras.
        r->SetVisible(true);
        // Notified before its values are read, so a renderer can turn to face this camera.
        for (size_t k = 0; k < r->GetSceneObject().ComponentCount(); ++k)
            if (auto* listener = dynamic_cast<IRenderNotified*>(r->GetSceneObject().GetComponentAt(k))) {
                // A listener that throws is logged and the others still run. The visible list is
                // already fixed, so a renderer moved by its listener is not culled again.
                try {
                    listener->OnWillRenderObject(camera);
                } catch (const std::exception& e) {
                    RenderLog::Error("OnWillRenderObject: {}", e.what());
                }
            }
    }
    // A separate pass, so every listener has run before any renderer's values are read, even if
    // one listener changes another object.
    for (MeshRenderer* r : mVisible)
        AddRenderer(*r, frame);
    AddParticles(camera, frame);
    // The sun first, then the other lights.
    for (Light* light : mGathered.Lights)
        if (light->Type == Light::Types::Directional) {
            frame.Lights.push_back(light->MakeLightData());
            // Stops at the first directional light gathered; the next loop skips that type, so
            // further ones stay out of the frame.
            break;
        }
    for (Light* light : mGathered.Lights)
        if (light->Type != Light::Types::Directional) frame.Lights.push_back(light->MakeLightData());
    frame.PostEffects = camera.UsePostEffects;
    frame.Post = PostEffectVolume::Blend(mGathered.Volumes);
    DebugDraw::CollectInto(frame.Lines);
}

// Takes no account of scene filter or camera. Call it once per frame, not per camera, or the
// effects run too fast.
void SceneRenderer::Tick(float deltaTime) {
    ParticleSystem::UpdateAll(deltaTime);
    VideoPlayer::AdvanceAll(deltaTime);
    DebugDraw::Advance(deltaTime);
}

// Captures the probes that ask for it, each through its own frame built around the probe's
// position. The camera, which may be null, only supplies the frame's camera data and does no
// culling.
void SceneRenderer::UpdateProbes(const Camera* camera) {
    if (!mRenderer) return;
    int maxResolution = QualitySettings::Current().ReflectionResolution;
    Gather();
    std::vector<ReflectionProbe*>& probes = mProbesToCapture;
    probes.clear();
    for (ReflectionProbe* probe : mGathered.Probes)
        if (probe->NeedsCapture()) probes.push_back(probe);
    for (ReflectionProbe* probe : probes) {
        // One frame is reused for all probes, so what the previous probe put in must go first.
        mProbeFrame.Clear();
        if (camera) mProbeFrame.Camera = camera->MakeCameraData();
        Vector3 at = probe->GetTransform().Position();
        Transform* self = &probe->GetTransform();
        for (MeshRenderer* r : mGathered.Renderers) {
            int layer = std::clamp(r->GetSceneObject().Layer, 0, 31);
            if ((probe->CullingMask & (1 << layer)) == 0) continue;
            // No level of detail is picked for the probe; whatever was chosen last still stands.
            if (r->IsLodHidden()) continue;
            // What carries the probe does not see itself.
            if (r->ProbeAnchor.TryGet() == self) continue;
            Bounds box = r->WorldBounds();
            // Both sides are squared, which saves the root: a far plane of 50 drops boxes whose
            // squared distance is above 2500.
            if (box.SqrDistance(at) > probe->FarClipPlane * probe->FarClipPlane) continue;
            AddRenderer(*r, mProbeFrame);
        }
        // Items picked up a reflection in AddRenderer, which may be the very cubemap about to be
        // drawn into; sampling a texture while rendering to it is undefined in OpenGL.
        for (auto& item : mProbeFrame.Items)
            item.Reflection.reset();
        // The sun first, as the renderer expects.
        for (Light* light : mGathered.Lights)
            if (light->Type == Light::Types::Directional)
                mProbeFrame.Lights.push_back(light->MakeLightData());
        for (Light* light : mGathered.Lights)
            if (light->Type != Light::Types::Directional)
                mProbeFrame.Lights.push_back(light->MakeLightData());
        // The quality level caps the size: a probe asking for 256 on a level that allows 32 is
        // captured at 32.
        Cubemap& target = probe->CaptureTarget(std::min(probe->Resolution, maxResolution));
        // A new cubemap (first capture, or a resolution change) needs all six faces.
        bool fresh = !target.Ready();
        int face = probe->NextFace();
        // A face of -1 draws all six; otherwise the probe's own choice is passed on.
        mRenderer->RenderCubemap(mProbeFrame, at, probe->NearClipPlane, probe->FarClipPlane, target,
                                 fresh ? -1 : face);
        // Reached only when the capture did not throw, so a failed one is not marked as done.
        probe->MarkCaptured();
    }
}

// Covers the renderers of every scene, whatever the filter. It must run before the frame's first
// camera; between cameras it would wipe what the earlier ones saw.
void SceneRenderer::ResetVisibility() {
    for (MeshRenderer* r : MeshRenderer::All())
        r->SetVisible(false);
}

void SceneRenderer::RenderCamera(Camera& camera, RenderTarget* target, int width, int height,
                                 bool updateProbes) {
    if (!mRenderer) {
        RenderLog::Warning("no renderer: camera {} is not drawn", camera.GetSceneObject().Name);
        return;
    }
    // A target's own size wins over the size passed in.
    if (target) width = target->Width(), height = target->Height();
    // Sent before probes and frame are built, so changes a listener makes to the camera still
    // count for this picture.
    Camera::NotifyBeginRendering(camera);
    if (updateProbes) UpdateProbes(&camera);
    BuildFrame(camera, width, height, mFrame);
    mRenderer->Render(mFrame, target, width, height);
    Camera::NotifyEndRendering(camera);
}

// The camera with the lowest depth comes first and is the one handed to the probe capture.
int SceneRenderer::RenderAll(int width, int height) {
    auto& cameras = mCameras;
    cameras.clear();
    for (Camera* c : Camera::AllCameras())
        if (c->IsActiveAndEnabled() && InScene(*c)) cameras.push_back(c);
    // Insertion sort with a strict comparison, so cameras of equal depth keep their order: depths
    // 1, 0, 0 become 0, 0, 1 with the two zeros unswapped.
    for (size_t k = 1; k < cameras.size(); ++k) // stable, without a buffer
        for (size_t j = k; j > 0 && cameras[j]->Depth < cameras[j - 1]->Depth; --j)
            std::swap(cameras[j], cameras[j - 1]);
    ResetVisibility();
    // Probes capture once per frame, however many cameras then draw.
    if (!cameras.empty()) UpdateProbes(cameras.front());
    int toWindow = 0;
    for (Camera* c : cameras) {
        // Passes false because the probes were captured above; true would capture again for each
        // camera.
        RenderCamera(*c, c->TargetTexture, width, height, false);
        if (!c->TargetTexture) ++toWindow;
    }
    return toWindow;
}

bool RenderScreenshot(const Scene* scene, Camera& camera, int width, int height, const std::string& path) {
    if (width <= 0 || height <= 0) {
        RenderLog::Error("screenshot size {}x{} is not valid", width, height);
        return false;
    }
    // Declared outside the inner block so that the window, and its context, outlive the renderer
    // and target that are destroyed at the block's end. It stays null when a context already
    // exists.
    std::unique_ptr<Window> window;
    if (!GpuContext::Alive()) {
        Window::Options options;
        options.Hidden = true;
        options.Width = width;
        options.Height = height;
        window = Window::Open(options);
    }
    bool written = false;
    {
        Renderer renderer;
        SceneRenderer sceneRenderer(&renderer);
        sceneRenderer.SceneFilter = scene;
        RenderTarget target(width, height);
        // Real-time probes and particles settle over a frame; draw twice so the picture shows them.
        sceneRenderer.RenderCamera(camera, &target, width, height);
        sceneRenderer.RenderCamera(camera, &target, width, height);
        written = target.ReadPixels().SavePng(path);
    }
    return written;
}

} // namespace Engine
