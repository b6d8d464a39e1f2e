/*
 * Runs two frame loop hooks, one that moves time-driven visuals on and one that draws the cameras,
 * the overlays over them and then presents. DrawFrame can also be called directly. The overlay
 * list stays sorted on insertion, so drawing just walks it.
 */
#include "engine/render/RenderSystem.h"
#include "engine/core/Log.h"
#include "engine/render/Window.h"
#include "engine/render/gpu/Gl.h"
#include "engine/render/gpu/RenderTarget.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"

namespace Engine {

// The scene renderer gets the raw pointer of mRenderer, so mRenderer must stay declared before
// mScenes.
RenderSystem::RenderSystem(Window& window)
    : mWindow(window), mRenderer(std::make_unique<Renderer>()), mScenes(mRenderer.get()) {
    mRenderer->WarmUp();
    // Scaled time: a paused game (time scale 0) freezes smoke and videos with it.
    mTickHook = FrameLoop::AddHook(
        FramePhase::LateUpdate, [] { SceneRenderer::Tick(Time::DeltaTime()); }, 100);
    mDrawHook = FrameLoop::AddHook(FramePhase::Drawing, [this] { DrawFrame(); });
}

RenderSystem::~RenderSystem() {
    // The drawing hook holds this object's pointer, so it must be gone before the members are.
    FrameLoop::RemoveHook(mTickHook);
    FrameLoop::RemoveHook(mDrawHook);
}

RenderSystem::OverlayId RenderSystem::AddOverlay(std::function<void(QuadBatcher&)> draw, int order) {
    OverlayId id = mNextOverlay++;
    // Finds the first entry with a greater order, so equal orders draw in the order they were
    // added: a new 0 among 0, 0, 10 goes in at index 2.
    auto at = std::upper_bound(mOverlays.begin(), mOverlays.end(), order,
                               [](int o, const OverlayEntry& e) { return o < e.Order; });
    mOverlays.insert(at, OverlayEntry{id, order, std::move(draw)});
    return id;
}

void RenderSystem::RemoveOverlay(OverlayId id) {
    std::erase_if(mOverlays, [id](const OverlayEntry& e) { return e.Id == id; });
}

void RenderSystem::ClearWindow() {
    glClearColor(0.04f, 0.06f, 0.13f, 1.0f);
    // glClear leaves depth untouched while depth writes are off, so they are turned on first.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void RenderSystem::DrawFrame() {
    int width = mWindow.Width(), height = mWindow.Height();
    if (width <= 0 || height <= 0) return; // minimised
    int drawn = mScenes.RenderAll(width, height);
    RenderTarget::BindDefault(width, height);
    // Cameras drawing into textures do not count here, so the window is still cleared when only
    // those ran.
    if (drawn == 0) ClearWindow();
    mBatcher.Begin(width, height);
    for (size_t k = 0; k < mOverlays.size(); ++k) {
        // An overlay that throws a standard exception is logged, and the remaining overlays, the
        // batch's end and the present still happen.
        try {
            mOverlays[k].Draw(mBatcher);
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
    mBatcher.End();
    if (PresentEachFrame) mWindow.Present();
}

} // namespace Engine
