/// The renderer joined to the frame loop: late in each frame it moves particles, videos and debug
/// lines on by the frame time, and in the drawing phase it draws every camera into the window,
/// then the 2D overlays (UI canvases, debug panel) on top, and shows the frame.
#pragma once

#include "engine/render/QuadBatcher.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/pipeline/Renderer.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Window;

class RenderSystem {
public:
    /// Needs the window's context current; hooks into the frame loop until destroyed.
    explicit RenderSystem(Window& window);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// Called after the cameras with the batcher begun at the window's size, lowest order first.
    using OverlayId = int;
    OverlayId AddOverlay(std::function<void(QuadBatcher&)> draw, int order = 0);
    void RemoveOverlay(OverlayId id);

    /// Shows each frame in the window when done; tools reading pixels back turn it off.
    bool PresentEachFrame = true;

    /// Draws one frame now, outside the frame loop (screenshots, tools).
    void DrawFrame();

    Renderer& GetRenderer() { return *mRenderer; }
    SceneRenderer& Scenes() { return mScenes; }
    QuadBatcher& Overlay() { return mBatcher; }

private:
    /// The screens' background when no camera draws (menus over an empty scene).
    static void ClearWindow();
    struct OverlayEntry {
        OverlayId Id;
        int Order;
        std::function<void(QuadBatcher&)> Draw;
    };

    Window& mWindow;
    std::unique_ptr<Renderer> mRenderer;
    SceneRenderer mScenes;
    QuadBatcher mBatcher;
    std::vector<OverlayEntry> mOverlays;
    OverlayId mNextOverlay = 1;
    uint64_t mTickHook = 0, mDrawHook = 0;
};

} // namespace Engine
