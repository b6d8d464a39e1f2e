/// Runs the UI: resolves every canvas's rectangles and layout groups each frame, draws the
/// canvases in sort order through the 2D batcher, finds what lies under a point, and owns the
/// fonts and glyph atlas that labels share.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/GlyphAtlas.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Canvas;
class Graphic;
class QuadBatcher;
class RectTransform;
class RenderSystem;
class SceneObject;
class Texture;
class UIFontList;
class UIInputModule;
struct PixelRect;

class UISystem {
public:
    /// The UI of the program's window.
    static UISystem& Main();
    UISystem();
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    /// Pixels of the screen the canvases cover.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return mScreenWidth; }
    int ScreenHeight() const { return mScreenHeight; }

    /// Hooks input handling and layout into the frame loop (undone by FrameLoop::Reset or Detach).
    void AttachToFrameLoop();
    /// Draws the canvases as an overlay of the renderer, following its window's size.
    void AttachToRenderer(RenderSystem& renderer);
    void Detach();

    /// Resolves every root canvas and what is below it.
    void Layout();
    /// Resolves one branch at once from its parent's last layout, layout groups included.
    void RebuildImmediate(RectTransform& rect);
    /// Draws every canvas, lowest sort order first, into a begun batcher.
    void Draw(QuadBatcher& batcher);

    /// The topmost graphic that takes hits at a screen point (pixels, y up), or null.
    Graphic* Raycast(Vector2 screen) const;

    /// A named font ("Heading", "Body", "Icons"); null with a log line when it is unknown.
    const Font* GetFont(std::string_view name);
    /// Registers or replaces a font by name; throws when the file cannot be read.
    void RegisterFont(std::string name, const std::string& path);
    /// Registers every font of a list; one that cannot be read is logged and skipped, keeping
    /// the font registered before under that name. Returns how many were registered.
    int UseFonts(const UIFontList& list);
    GlyphAtlas& Atlas() { return mAtlas; }
    Texture& AtlasTexture() { return *mAtlasTexture; }

    UIInputModule& Input() { return *mInput; }

private:
    struct NamedFont {
        std::string Name;
        std::shared_ptr<Font> Face;
    };
    void RegisterDefaultFonts();
    void LayoutBranch(SceneObject& object, RectTransform& rect);
    void DrawBranch(SceneObject& object, const Canvas& canvas, QuadBatcher& batcher, float alpha);
    void PrepareBranch(SceneObject& object, const Canvas& canvas, float alpha);
    Graphic* RaycastBranch(SceneObject& object, const Canvas& canvas, Vector2 screen) const;
    void SyncAtlas();

    int mScreenWidth = 1280, mScreenHeight = 720;
    std::vector<NamedFont> mFonts;
    std::vector<std::shared_ptr<Font>> mRetiredFonts;
    GlyphAtlas mAtlas;
    std::unique_ptr<Texture> mAtlasTexture;
    uint64_t mUploadedAtlasVersion = 0;
    std::unique_ptr<UIInputModule> mInput;
    std::vector<Canvas*> mOrder; ///< Drawing layers, reused each frame.
    std::vector<uint64_t> mHooks;
    RenderSystem* mRenderer = nullptr;
    int mOverlay = 0;
};

} // namespace Engine
