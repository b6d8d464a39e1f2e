/*
 * Runs the UI's frame: input, then layout, then drawing, each called from a hook or overlay set up
 * by the two attach methods. Layout resolves rectangles from the root canvases down, and drawing
 * and hit testing both rely on those results. Draw walks the sorted canvases twice, first to
 * gather glyphs on the shared atlas and then to emit quads. Raycast walks the same trees in the
 * opposite order, so the topmost graphic is found first. PrepareBranch, DrawBranch and
 * RaycastBranch must agree on which nested canvases they leave to be handled as layers of their
 * own.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Log.h"
#include "engine/render/QuadBatcher.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFontList.h"
#include "engine/ui/UIInputModule.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutGroup.h"

#include <fmt/format.h>

#include <filesystem>

namespace Engine {

namespace {
constexpr int kAtlasSize = 1024;

// The comparison is strict, so canvases of equal order are never swapped and keep their order in
// the list.
bool SortsBefore(const Canvas* a, const Canvas* b) {
    return a->SortOrder < b->SortOrder;
}

/// The alpha of the canvas groups above and on an object, for a nested layer drawn on its own.
float InheritedAlpha(const SceneObject& object) {
    float alpha = 1;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (auto* group = o->GetComponent<CanvasGroup>(); group && group->Enabled()) {
            alpha *= group->Alpha;
            // The group's own alpha is already counted when the walk stops. A group of 0.5 below
            // one of 0.8 gives 0.4, or 0.5 if it ignores its parents.
            if (group->IgnoreParentGroups) break;
        }
    }
    return alpha;
}

// Drawing and hit testing share this, so what a mask cuts away cannot be pressed. A width of 100
// with padding 10 at scale 2 leaves 60; padding larger than the rectangle gives a size of zero,
// not a negative one.
PixelRect ClipOf(const RectTransform& rect, const RectMask& mask) {
    PixelRect r = rect.ScreenRect();
    float inset = mask.Padding * std::abs(rect.ScreenScale().x);
    return {r.X + inset, r.Y + inset, std::max(0.0f, r.Width - 2 * inset),
            std::max(0.0f, r.Height - 2 * inset)};
}
} // namespace

UISystem& UISystem::Main() {
    static UISystem system;
    return system;
}

// The texture is the same size as the atlas, so SyncAtlas can copy the page over whole. Default
// fonts that are missing or fail to load are only logged and do not stop construction.
UISystem::UISystem()
    : mAtlas(kAtlasSize),
      mAtlasTexture(std::make_unique<Texture>(kAtlasSize, kAtlasSize, Texture::Formats::R8)),
      mInput(std::make_unique<UIInputModule>(*this)) {
    mAtlasTexture->Name = "UI glyphs";
    RegisterDefaultFonts();
}

UISystem::~UISystem() {
    Detach();
}

void UISystem::SetScreenSize(int width, int height) {
    // A window reported as 0 by 0 is laid out as 1 by 1, which keeps zero sizes out of the scale
    // calculation.
    mScreenWidth = std::max(1, width);
    mScreenHeight = std::max(1, height);
}

// The hooks capture this object, so they have to be removed before it goes; the destructor does
// that through Detach. Each call adds another pair of hooks.
void UISystem::AttachToFrameLoop() {
    // Input runs after the devices are read (they hook in at order 0).
    mHooks.push_back(FrameLoop::AddHook(
        FramePhase::Input, [this] { mInput->Process(); }, 100));
    mHooks.push_back(FrameLoop::AddHook(FramePhase::Layout, [this] { Layout(); }));
}

void UISystem::AttachToRenderer(RenderSystem& renderer) {
    // Kept as a plain pointer, so the renderer must still exist when Detach runs.
    mRenderer = &renderer;
    mOverlay = renderer.AddOverlay([this](QuadBatcher& batcher) { Draw(batcher); }, 0);
}

// Can be called repeatedly or without any attach, because the hook list and the renderer pointer
// are emptied.
void UISystem::Detach() {
    for (uint64_t hook : mHooks)
        FrameLoop::RemoveHook(hook);
    mHooks.clear();
    if (mRenderer) mRenderer->RemoveOverlay(mOverlay);
    mRenderer = nullptr;
}

void UISystem::RegisterDefaultFonts() {
    const std::pair<const char*, const char*> defaults[] = {
        {"Heading", "/usr/share/fonts/opentype/inter/Inter-BlackItalic.otf"},
        {"Body", "/usr/share/fonts/opentype/inter/Inter-Medium.otf"},
        {"Strong", "/usr/share/fonts/opentype/inter/Inter-Bold.otf"},
        {"Icons", "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"},
    };
    for (auto [name, path] : defaults) {
        // With an error code the check does not throw; a path that cannot be examined counts as
        // missing.
        std::error_code error;
        if (!std::filesystem::exists(path, error)) {
            Log::Warning(fmt::format("UI font {} is missing: {}", name, path));
            continue;
        }
        // One font that fails to load must not keep the rest from being registered.
        try {
            RegisterFont(name, path);
        } catch (const std::exception& e) {
            Log::Warning(e.what());
        }
    }
}

void UISystem::RegisterFont(std::string name, const std::string& path) {
    // Loaded before the list is touched, so if this throws, the font already registered under the
    // name stays in use.
    std::shared_ptr<Font> face = Font::Load(path);
    for (NamedFont& font : mFonts)
        if (font.Name == name) {
            // Labels and the glyph atlas know faces by address: keep the old one alive so that
            // no new face can take its address and its cached glyphs.
            if (font.Face) mRetiredFonts.push_back(std::move(font.Face));
            // This also fills an entry that GetFont left empty after a miss, so a name registered
            // late starts working from then on.
            font.Face = std::move(face);
            return;
        }
    mFonts.push_back({std::move(name), std::move(face)});
}

// Returns how many fonts were registered: a list of three with one bad file gives 2, and the other
// two are usable.
int UISystem::UseFonts(const UIFontList& list) {
    int registered = 0;
    for (const UIFontEntry& entry : list.Fonts) {
        try {
            RegisterFont(entry.Name, entry.File);
            ++registered;
        } catch (const std::exception& e) {
            Log::Error(fmt::format("UI font {}: {}", entry.Name, e.what()));
        }
    }
    return registered;
}

const Font* UISystem::GetFont(std::string_view name) {
    for (const NamedFont& font : mFonts)
        if (font.Name == name) return font.Face.get();
    // Remember the miss so the log shows it once, not every frame.
    mFonts.push_back({std::string(name), nullptr});
    Log::Error(fmt::format("UI font \"{}\" is not registered", name));
    return nullptr;
}

// Layout: every root canvas covers the screen at its scaler's scale; below it, each layout
// group places its children before they are resolved, so one walk settles the whole tree.
void UISystem::Layout() {
    for (Canvas* canvas : Canvas::All()) {
        // Nested canvases are resolved as part of their root's tree.
        if (!canvas->IsRoot()) continue;
        float scale = 1;
        if (auto* scaler = canvas->GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
            scale = scaler->ScaleFor(float(mScreenWidth), float(mScreenHeight));
        canvas->SetScaleFactor(scale);
        RectTransform& rect = canvas->GetRect();
        rect.ResolveAsRoot({0, 0, float(mScreenWidth), float(mScreenHeight)}, scale);
        LayoutBranch(canvas->GetSceneObject(), rect);
    }
    // A second loop, because the root factors must all be set before nested canvases copy them. A
    // root finds itself and keeps its value.
    for (Canvas* canvas : Canvas::All()) {
        const Canvas* root = canvas;
        while (const Canvas* parent = root->ParentCanvas())
            root = parent;
        canvas->SetScaleFactor(root->ScaleFactor());
    }
}

// Settles only this rectangle and what lies below it, from the parent's rectangle as last
// resolved. The parent's own layout group is not run again, so siblings do not move. A rectangle
// without a parent needs the full layout.
void UISystem::RebuildImmediate(RectTransform& rect) {
    if (RectTransform* parent = rect.ParentRect()) {
        if (auto* fitter = rect.GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled())
            fitter->Fit(*this, rect, parent->Rect());
        rect.Resolve(parent->Rect(), parent->ScreenOrigin(), parent->ScreenScale());
        LayoutBranch(rect.GetSceneObject(), rect);
    } else {
        Layout();
    }
}

void UISystem::LayoutBranch(SceneObject& object, RectTransform& rect) {
    if (auto* group = object.GetComponent<LayoutGroup>(); group && group->Enabled())
        group->Arrange(*this, rect);
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = *object.GetChild(i);
        // Inactive children are not resolved and keep the rectangle they last had.
        if (!child.ActiveSelf() || child.IsDestroyed()) continue;
        if (auto* childRect = child.GetComponent<RectTransform>()) {
            // Fitting goes before Resolve, so that the rectangle is resolved with the fitted size.
            if (auto* fitter = child.GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled())
                fitter->Fit(*this, *childRect, rect.Rect());
            childRect->Resolve(rect.Rect(), rect.ScreenOrigin(), rect.ScreenScale());
            LayoutBranch(child, *childRect);
        } else {
            // An object without a RectTransform is transparent to layout: its children are
            // resolved against the nearest rectangle above.
            LayoutBranch(child, rect);
        }
    }
}

void UISystem::Draw(QuadBatcher& batcher) {
    // The list is a member, so its storage is used again from frame to frame.
    mOrder.clear();
    for (Canvas* canvas : Canvas::All())
        if (&canvas->DrawingCanvas() == canvas && canvas->GetSceneObject().ActiveInHierarchy())
            mOrder.push_back(canvas);
    // Insertion sort: stable, and it allocates nothing.
    for (size_t i = 1; i < mOrder.size(); ++i)
        for (size_t j = i; j > 0 && SortsBefore(mOrder[j], mOrder[j - 1]); --j)
            std::swap(mOrder[j], mOrder[j - 1]);
    // The frame's glyphs go onto the atlas page, and the page up to the texture, before any
    // batch is drawn: a batch drawn early (its texture slots full) would otherwise show glyphs
    // new this frame as blanks. A page that fills and is cleared on the way is filled again,
    // so that every glyph of the frame is on the page the frame draws from.
    for (int pass = 0; pass < 2; ++pass) {
        // A changed generation means the page was cleared during the pass and glyphs gathered
        // earlier in it are gone. If it is unchanged, one pass is enough.
        const uint64_t generation = mAtlas.Generation();
        for (Canvas* canvas : mOrder) {
            SceneObject& object = canvas->GetSceneObject();
            PrepareBranch(object, *canvas, object.Parent() ? InheritedAlpha(*object.Parent()) : 1.0f);
        }
        if (mAtlas.Generation() == generation) break;
    }
    SyncAtlas();
    for (Canvas* canvas : mOrder) {
        SceneObject& object = canvas->GetSceneObject();
        // Starts from the parent, because DrawBranch applies the object's own group. Starting from
        // the object would count a group of 0.5 twice and give 0.25.
        float alpha = object.Parent() ? InheritedAlpha(*object.Parent()) : 1.0f;
        DrawBranch(object, *canvas, batcher, alpha);
    }
    // Uploads glyphs that were added only while drawing; if there were none, this does nothing.
    SyncAtlas();
}

void UISystem::PrepareBranch(SceneObject& object, const Canvas& canvas, float alpha) {
    // The same branches as DrawBranch visits.
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    if (auto* nested = object.GetComponent<Canvas>();
        nested && nested != &canvas && nested->Enabled() && nested->OverrideSorting)
        return;
    if (auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled())
        alpha = group->IgnoreParentGroups ? group->Alpha : alpha * group->Alpha;
    // Ends the whole branch, including any group further down that ignores its parents.
    if (alpha <= 0) return;
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* graphic = dynamic_cast<Graphic*>(object.GetComponentAt(i)); graphic && graphic->Enabled())
            graphic->PrepareDraw(*this);
    for (size_t i = 0; i < object.ChildCount(); ++i)
        PrepareBranch(*object.GetChild(i), canvas, alpha);
}

void UISystem::DrawBranch(SceneObject& object, const Canvas& canvas, QuadBatcher& batcher, float alpha) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    if (auto* nested = object.GetComponent<Canvas>();
        nested && nested != &canvas && nested->Enabled() && nested->OverrideSorting)
        return; // drawn as a layer of its own
    if (auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled())
        alpha = group->IgnoreParentGroups ? group->Alpha : alpha * group->Alpha;
    if (alpha <= 0) return;
    UIDrawContext context{batcher, *this, alpha};
    // The object's own graphics come before its children, so children appear on top.
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* graphic = dynamic_cast<Graphic*>(object.GetComponentAt(i)); graphic && graphic->Enabled())
            graphic->Draw(context);
    RectMask* mask = object.GetComponent<RectMask>();
    RectTransform* rect = object.GetComponent<RectTransform>();
    // Decided once and kept, so each push has its pop. The clip starts after the object's own
    // graphics, so a mask cuts its children but not its own picture.
    bool clips = mask && mask->Enabled() && rect;
    if (clips) batcher.PushClip(ClipOf(*rect, *mask));
    for (size_t i = 0; i < object.ChildCount(); ++i)
        DrawBranch(*object.GetChild(i), canvas, batcher, alpha);
    if (clips) batcher.PopClip();
}

void UISystem::SyncAtlas() {
    // Unless the atlas has changed since the last upload, the texture is left alone; otherwise the
    // whole page is sent, not just the new glyphs.
    if (mAtlas.Version() == mUploadedAtlasVersion) return;
    mAtlasTexture->SetPixels(0, 0, mAtlas.Size(), mAtlas.Size(), mAtlas.Pixels());
    mUploadedAtlasVersion = mAtlas.Version();
}

Graphic* UISystem::Raycast(Vector2 screen) const {
    // Walk the layers from the top: the highest sort order, and within it the last drawn, wins.
    const Canvas* best = nullptr;
    Graphic* hit = nullptr;
    for (Canvas* canvas : Canvas::All()) {
        if (&canvas->DrawingCanvas() != canvas || !canvas->GetSceneObject().ActiveInHierarchy()) continue;
        // Equal orders pass this test, so the later canvas in the list wins, matching the stable
        // sort in Draw. With orders 0, 5 and 5 all hit, the last one is returned. A canvas without
        // a hit does not become best, so lower ones can still win.
        if (best && canvas->SortOrder < best->SortOrder) continue;
        if (Graphic* found = RaycastBranch(canvas->GetSceneObject(), *canvas, screen)) {
            best = canvas;
            hit = found;
        }
    }
    return hit;
}

Graphic* UISystem::RaycastBranch(SceneObject& object, const Canvas& canvas, Vector2 screen) const {
    if (!object.ActiveSelf() || object.IsDestroyed()) return nullptr;
    if (auto* nested = object.GetComponent<Canvas>();
        nested && nested != &canvas && nested->Enabled() && nested->OverrideSorting)
        return nullptr;
    // Takes the children out of hit testing along with the object.
    if (auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled() && !group->BlocksRaycasts)
        return nullptr;
    // Only a raycaster that is present and disabled blocks the branch; having none does not.
    if (auto* raycaster = object.GetComponent<GraphicRaycaster>(); raycaster && !raycaster->Enabled())
        return nullptr;
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (auto* mask = object.GetComponent<RectMask>(); mask && mask->Enabled() && rect) {
        PixelRect clip = ClipOf(*rect, *mask);
        // Points on the edge count as inside. A point outside misses the masked object itself as
        // well as its children.
        if (screen.x < clip.X || screen.x > clip.XMax() || screen.y < clip.Y || screen.y > clip.YMax()) {
            return nullptr;
        }
    }
    // Children are tried last to first and before the object's own graphics, the reverse of
    // drawing. Decrementing inside the test lets the unsigned index reach 0 and stop: three
    // children give 2, 1, 0, and none gives no turn.
    for (size_t i = object.ChildCount(); i-- > 0;)
        if (Graphic* found = RaycastBranch(*object.GetChild(i), canvas, screen)) return found;
    // Without a rectangle the object itself cannot be hit, but its children have already had their
    // turn.
    if (!rect) return nullptr;
    for (size_t i = object.ComponentCount(); i-- > 0;) {
        auto* graphic = dynamic_cast<Graphic*>(object.GetComponentAt(i));
        // Alpha plays no part here, so a graphic faded to nothing still takes hits while
        // RaycastTarget is set.
        if (graphic && graphic->Enabled() && graphic->RaycastTarget && rect->ContainsScreenPoint(screen))
            return graphic;
    }
    return nullptr;
}

} // namespace Engine
