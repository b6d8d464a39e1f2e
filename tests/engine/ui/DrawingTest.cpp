// What the canvases draw, read back as pixels, and what a frame of menu costs: draw calls and
// heap allocations.
#include "UiFixture.h"
#include "engine/render/GpuFixture.h"

#include "engine/render/QuadBatcher.h"
#include "engine/render/gpu/Gl.h"
#include "engine/render/gpu/RenderTarget.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Gallery.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"

#include <atomic>
#include <new>

namespace {
std::atomic<bool> sCounting{false};
std::atomic<long> sAllocations{0};
} // namespace

// The replacements below pair malloc with free themselves; GCC cannot see that across inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Counts heap allocations while a test asks, to hold an unchanged UI to drawing without any.
void* operator new(std::size_t size) {
    if (sCounting.load(std::memory_order_relaxed)) sAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The non-throwing form too: the graphics driver allocates with it and frees with plain delete.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (sCounting.load(std::memory_order_relaxed)) sAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace Engine::Testing {
namespace {

class UiPixels : public GpuTest {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        FrameLoop::SetTargetFrameRate(60);
        UISystem::Main().Input().Source = &mInput;
        UISystem::Main().AttachToFrameLoop();
    }
    void TearDown() override {
        UISystem::Main().Detach();
        UISystem::Main().Input().Source = nullptr;
        FrameLoop::Reset();
    }
    /// One frame of the loop, then the canvases drawn into a cleared target read back (rows from
    /// the top).
    Image Render(int width, int height) {
        UISystem::Main().SetScreenSize(width, height);
        FrameLoop::RunFrame();
        mInput.BeginFrame();
        RenderTarget target(width, height);
        target.Bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        mBatcher.Begin(width, height);
        UISystem::Main().Draw(mBatcher);
        mBatcher.End();
        return target.ReadPixels();
    }
    SceneObject& Canvas() {
        SceneObject& object = SceneObject::Create("Canvas");
        object.AddComponent<RectTransform>();
        object.AddComponent<Engine::Canvas>();
        return object;
    }
    static RectTransform& Box(SceneObject& parent, float x, float y, float w, float h, Color color) {
        SceneObject& object = SceneObject::Create("Box", &parent);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.Place({0, 0}, {x, y}, {w, h});
        object.AddComponent<UIImage>().TintColor = color;
        return rect;
    }
    /// Pixel (x, y) with y counted up from the bottom, as UI rectangles are.
    static Color At(const Image& image, int x, int y) { return image.GetPixel(x, image.Height - 1 - y); }

    ManualClock mClock;
    ScopedClock mUseClock{mClock};
    Input mInput;
    QuadBatcher mBatcher;
};

TEST_F(UiPixels, FillAmountMasksAndGlyphsShowWhereExpected) {
    SceneObject& canvas = Canvas();
    RectTransform& bar = Box(canvas, 10, 10, 80, 20, Color::Red());
    auto* fill = bar.GetComponent<UIImage>();
    fill->FillMethod = UIImage::FillMethods::Horizontal;
    fill->FillAmount = 0.5f;
    RectTransform& window = Box(canvas, 10, 40, 40, 40, Color::Clear());
    window.GetSceneObject().AddComponent<RectMask>();
    Box(window.GetSceneObject(), 20, 10, 60, 20, Color::Green()); // pokes out of the window
    RectTransform& icon = Box(canvas, 60, 40, 36, 36, Color::White());
    icon.GetComponent<UIImage>()->Icon = 0xE838; // a star
    RectTransform& text = Box(canvas, 0, 90, 100, 40, Color::Clear());
    Label& label = text.GetSceneObject().AddComponent<Label>();
    label.SetText(u"MMMM");
    label.FontSize = 28;
    label.Align = TextAlign::Center;

    Image image = Render(100, 140);
    EXPECT_GT(At(image, 20, 20).r, 0.9f) << "filled half";
    EXPECT_LT(At(image, 80, 20).r, 0.1f) << "unfilled half";
    EXPECT_GT(At(image, 40, 60).g, 0.9f) << "inside the mask";
    EXPECT_LT(At(image, 60, 60).g, 0.1f) << "clipped by the mask";
    EXPECT_GT(Brightness(image, 78, image.Height - 1 - 58, 4), 0.3f) << "the icon's glyph";
    float inside = Brightness(image, 50, image.Height - 1 - 110, 6);
    EXPECT_GT(inside, 0.2f) << "the label's glyphs";
    EXPECT_LT(Brightness(image, 50, image.Height - 1 - 135, 2), 0.05f) << "nothing above the label";
}

TEST_F(UiPixels, GlyphsNewThisFrameShowWhenPicturesFillTheBatchAfterThem) {
    SceneObject& canvas = Canvas();
    RectTransform& text = Box(canvas, 0, 60, 100, 40, Color::Clear());
    Label& label = text.GetSceneObject().AddComponent<Label>();
    label.SetText(u"WWWW"); // at a size no other test draws: rasterised in this frame
    label.FontSize = 29;
    label.Align = TextAlign::Center;
    // More pictures than the batch has texture slots: the batch is drawn before the frame ends.
    const Image white(2, 2, Color::White());
    std::vector<std::shared_ptr<Texture>> pictures;
    for (int i = 0; i < 6; ++i) {
        pictures.push_back(std::make_shared<Texture>(white));
        Box(canvas, float(i) * 15, 0, 10, 10, Color::White()).GetComponent<UIImage>()->Picture =
            pictures.back();
    }
    Image image = Render(100, 110);
    EXPECT_GT(Brightness(image, 50, image.Height - 1 - 80, 6), 0.2f) << "the label's glyphs, first frame";
}

TEST_F(UiPixels, LayersDrawBySortOrderAndGroupsFade) {
    SceneObject& canvas = Canvas();
    // Drawn first in the hierarchy, but a layer of its own above the rest.
    RectTransform& badge = Box(canvas, 10, 10, 40, 40, Color::Red());
    Engine::Canvas& layer = badge.GetSceneObject().AddComponent<Engine::Canvas>();
    layer.OverrideSorting = true;
    layer.SortOrder = 10;
    Box(canvas, 30, 10, 60, 40, Color::Green());
    RectTransform& faded = Box(canvas, 10, 60, 80, 30, Color::White());
    faded.GetSceneObject().AddComponent<CanvasGroup>().Alpha = 0.5f;

    Image image = Render(100, 100);
    EXPECT_GT(At(image, 40, 30).r, 0.9f) << "the badge's layer is on top";
    EXPECT_LT(At(image, 40, 30).g, 0.1f);
    EXPECT_GT(At(image, 70, 30).g, 0.9f);
    EXPECT_NEAR(At(image, 50, 75).r, 0.5f, 0.05f) << "half faded over black";

    layer.SortOrder = -1; // now under the canvas it sits in
    image = Render(100, 100);
    EXPECT_GT(At(image, 40, 30).g, 0.9f);
}

TEST_F(UiPixels, TextIsLaidOutAtTheScreensPixelSize) {
    SceneObject& canvas = Canvas();
    canvas.AddComponent<CanvasScaler>();
    RectTransform& text = Box(canvas, 10, 10, 300, 60, Color::Clear());
    Label& label = text.GetSceneObject().AddComponent<Label>();
    label.SetText(u"1:02.345");
    label.FontSize = 20;
    Render(1280, 720);
    EXPECT_FLOAT_EQ(label.LastLayout().AppliedSize(), 20);
    Render(2560, 1440);
    EXPECT_FLOAT_EQ(label.LastLayout().AppliedSize(), 40) << "rasterised at twice the size, not stretched";

    uint64_t version = label.TextVersion();
    label.SetText(u"1:02.345");
    EXPECT_EQ(label.TextVersion(), version) << "the same text is no change";
}

TEST_F(UiPixels, AFullScreenMenuTakesFewDrawCallsAndAnUnchangedFrameAllocatesNothing) {
    Scene& scene = SceneManager::CreateScene("Gallery");
    BuildGallery(scene);
    for (auto [width, height] : {std::pair{1280, 720}, {1024, 768}, {2560, 1080}}) {
        Render(width, height);
        Render(width, height);
        EXPECT_LE(mBatcher.DrawCalls(), 20) << width << "x" << height;
        EXPECT_GT(mBatcher.QuadCount(), 300);
    }

    // Warm up at one size, then hold a frame of the loop and the drawing to no allocations.
    UISystem::Main().SetScreenSize(1280, 720);
    RenderTarget target(1280, 720);
    for (int frame = 0; frame < 3; ++frame) {
        FrameLoop::RunFrame();
        mInput.BeginFrame();
        target.Bind();
        mBatcher.Begin(1280, 720);
        UISystem::Main().Draw(mBatcher);
        mBatcher.End();
    }
    sAllocations = 0;
    sCounting = true;
    FrameLoop::RunFrame();
    mInput.BeginFrame();
    target.Bind();
    mBatcher.Begin(1280, 720);
    UISystem::Main().Draw(mBatcher);
    mBatcher.End();
    sCounting = false;
    EXPECT_EQ(sAllocations.load(), 0);
}

TEST_F(UiPixels, ARunningTimeRelaysOutEachFrameWithoutAllocating) {
    SceneObject& canvas = Canvas();
    RectTransform& text = Box(canvas, 10, 10, 300, 60, Color::Clear());
    Label& label = text.GetSceneObject().AddComponent<Label>();
    label.TabularFigures = true;
    char16_t time[] = u"0:00.000";
    auto tick = [&](int millis) {
        time[0] = char16_t(u'0' + millis / 60000 % 10);
        time[2] = char16_t(u'0' + millis / 10000 % 6);
        time[3] = char16_t(u'0' + millis / 1000 % 10);
        time[5] = char16_t(u'0' + millis / 100 % 10);
        time[6] = char16_t(u'0' + millis / 10 % 10);
        time[7] = char16_t(u'0' + millis % 10);
        label.SetText(std::u16string_view(time, 8));
    };
    for (int digits = 0; digits < 10; ++digits) { // every glyph in the atlas, every buffer grown
        tick(digits * 11111);
        Render(320, 80);
    }
    RenderTarget target(320, 80);
    sAllocations = 0;
    sCounting = true;
    for (int frame = 0; frame < 5; ++frame) {
        tick(62345 + frame * 17);
        FrameLoop::RunFrame();
        target.Bind();
        mBatcher.Begin(320, 80);
        UISystem::Main().Draw(mBatcher);
        mBatcher.End();
    }
    sCounting = false;
    EXPECT_EQ(sAllocations.load(), 0);
    EXPECT_EQ(label.LastLayout().Glyphs().size(), 8u);
}

} // namespace
} // namespace Engine::Testing
