// The 2D batcher: shapes, clipping and gradients by their pixels, and how few draws a menu takes.
#include "GpuFixture.h"

#include "engine/render/DebugPanel.h"
#include "engine/render/QuadBatcher.h"
#include "engine/render/gpu/Gl.h"
#include "engine/render/gpu/RenderTarget.h"

namespace Engine::Testing {
namespace {

// Draws quads through a batcher into a small offscreen target and judges them by single pixels,
// then counts draw calls for a menu-sized load and drives a debug panel with a simulated pointer.
// The pixel tests share one path: clear a fresh target, queue quads between Begin and End, and
// read the pixels back after End. Batcher coordinates count up from the bottom while images count
// rows from the top, so samples go through a flipping helper. The panel test needs no GL and
// depends on what the panel remembers from one frame to the next.
class QuadBatcherPixels : public GpuTest {
protected:
    /// Draws into a cleared 100 × 100 target and reads it back (rows from the top).
    template <class F>
    Image Draw(F&& draw) {
        RenderTarget target(100, 100);
        target.Bind();
        // Alpha starts at zero, so a sample with almost no alpha means that nothing was drawn
        // there.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        mBatcher.Begin(100, 100);
        draw(mBatcher);
        mBatcher.End();
        return target.ReadPixels();
    }
    QuadBatcher mBatcher;
};

// Pixel (x, y) with y counted up from the bottom, as the batcher's rectangles are.
Color At(const Image& image, int x, int y) {
    // In a 100-pixel-high image y = 12 reads row 87; without the flip the slant test would see its
    // shape mirrored.
    return image.GetPixel(x, image.Height - 1 - y);
}

TEST_F(QuadBatcherPixels, RoundedOutlinedShapeLeavesItsCornersEmpty) {
    Image image = Draw([](QuadBatcher& b) {
        QuadBatcher::Quad quad;
        quad.Rect = {10, 10, 80, 80};
        quad.SetColor(Color::Red());
        quad.CornerRadius = 20;
        quad.OutlineWidth = 4;
        quad.OutlineColor = Color::Green();
        b.Draw(quad);
    });
    // The corner's circle is centred at (30, 30) with radius 20, and this pixel lies about 25 away
    // from it.
    EXPECT_LT(At(image, 12, 12).a, 0.1f) << "corner cut by the radius";
    EXPECT_GT(At(image, 50, 50).r, 0.9f) << "inside";
    Color edge = At(image, 50, 11);
    EXPECT_GT(edge.g, 0.9f) << "outline along the edge";
    EXPECT_LT(edge.r, 0.1f);
}

TEST_F(QuadBatcherPixels, SlantedShapeLeansRight) {
    Image image = Draw([](QuadBatcher& b) {
        QuadBatcher::Quad quad;
        quad.Rect = {20, 10, 60, 80};
        quad.SetColor(Color::White());
        // The lean is a fraction of the height: 0.25 × 80 = 20.
        quad.Slant = 0.25f; // the top edge sits 20 px right of the bottom edge
        b.Draw(quad);
    });
    // The four samples sit 5 px inside the rectangle's left and right sides, so an upright shape
    // would fill them all.
    EXPECT_GT(At(image, 25, 12).a, 0.9f) << "bottom-left is inside";
    EXPECT_LT(At(image, 25, 87).a, 0.1f) << "top-left is cut away";
    EXPECT_GT(At(image, 75, 87).a, 0.9f) << "top-right is inside";
    EXPECT_LT(At(image, 75, 12).a, 0.1f) << "bottom-right is cut away";
}

TEST_F(QuadBatcherPixels, ClipsToNestedRectanglesAndKeepsTheGradient) {
    Image image = Draw([](QuadBatcher& b) {
        QuadBatcher::Quad quad;
        quad.Rect = {0, 0, 100, 100};
        quad.Colors = {Color::Red(), Color::Red(), Color::Blue(), Color::Blue()}; // left red, right blue
        b.PushClip({0, 0, 60, 100});
        // The inner clip reaches past the outer one on purpose: 0..60 and 20..120 must intersect
        // to 20..60, not replace each other.
        b.PushClip({20, 0, 100, 100});
        b.Draw(quad);
        b.PopClip();
        b.PopClip();
    });
    EXPECT_LT(At(image, 10, 50).a, 0.1f) << "left of the inner clip";
    EXPECT_LT(At(image, 80, 50).a, 0.1f) << "right of the outer clip";
    Color left = At(image, 22, 50), right = At(image, 58, 50);
    EXPECT_GT(left.r, right.r);
    EXPECT_LT(left.b, right.b);
    // The visible part matches the unclipped gradient: about 22 % and 58 % of the way across.
    EXPECT_NEAR(right.b, 0.58f, 0.06f);
}

TEST_F(QuadBatcherPixels, TurnedQuadsTurnAboutTheirPivotAndStillClip) {
    Image image = Draw([](QuadBatcher& b) {
        QuadBatcher::Quad bar;
        bar.Rect = {45, 10, 10, 80}; // a tall bar through the centre
        bar.SetColor(Color::White());
        // Turning about the centre (50, 50) makes the bar cover x 10..90 and y 45..55, of which
        // the clip then removes x 70..90.
        bar.Rotation = 90; // now lying across
        b.PushClip({0, 0, 70, 100});
        b.Draw(bar);
        b.PopClip();
    });
    EXPECT_GT(At(image, 20, 50).a, 0.9f) << "left arm of the turned bar";
    EXPECT_LT(At(image, 50, 20).a, 0.1f) << "where the upright bar was";
    EXPECT_LT(At(image, 80, 50).a, 0.1f) << "right arm, outside the clip";
}

TEST_F(QuadBatcherPixels, AFullScreenMenuOfShapesTextAndIconsTakesOneDrawPerTextureSet) {
    Texture glyphs(64, 64, Texture::Formats::R8), icons(32, 32), sprite(16, 16), photo(16, 16), extra(8, 8);
    RenderTarget target(1280, 720);
    target.Bind();
    DebugPanel panel;
    mBatcher.Begin(1280, 720);
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 4; ++col) {
            QuadBatcher::Quad card;
            card.Rect = {40.0f + col * 300, 40.0f + row * 55, 280, 50};
            card.SetColor(Color(0.1f, 0.1f, 0.2f));
            card.CornerRadius = 8;
            card.OutlineWidth = 1;
            card.OutlineColor = Color::White();
            mBatcher.Draw(card);
            for (int g = 0; g < 12; ++g) {
                QuadBatcher::Quad glyph;
                glyph.Kind = QuadBatcher::Kinds::Glyph;
                glyph.Image = &glyphs;
                glyph.Rect = {60.0f + col * 300 + g * 12, 55.0f + row * 55, 10, 16};
                mBatcher.Draw(glyph);
            }
            QuadBatcher::Quad icon;
            icon.Kind = QuadBatcher::Kinds::Textured;
            // Neighbouring cards use different icon textures, so a batcher that started a new draw
            // at each texture change would fail the count below.
            icon.Image = (row + col) % 3 == 0 ? &icons : ((row + col) % 3 == 1 ? &sprite : &photo);
            icon.Rect = {280.0f + col * 300, 50.0f + row * 55, 30, 30};
            mBatcher.Draw(icon);
        }
    // The panel draws into the batch that is already open, so its quads count towards the same
    // single draw.
    panel.Begin(mBatcher, 900, 700, 300, "Debug");
    panel.Label("frame 16.6 ms");
    panel.End();
    mBatcher.End();
    // The cards alone give 48 × (1 shape + 12 glyphs + 1 icon) = 672 quads.
    EXPECT_GT(mBatcher.QuadCount(), 600);
    EXPECT_EQ(mBatcher.DrawCalls(), 1) << "four textures fit one batch";

    mBatcher.Begin(1280, 720);
    for (Texture* t : {&glyphs, &icons, &sprite, &photo, &extra}) {
        QuadBatcher::Quad q;
        q.Kind = QuadBatcher::Kinds::Textured;
        q.Image = t;
        q.Rect = {0, 0, 10, 10};
        mBatcher.Draw(q);
    }
    mBatcher.End();
    // Begin starts the count afresh, so this is 2 and not 3.
    EXPECT_EQ(mBatcher.DrawCalls(), 2) << "a fifth texture starts a new batch";
    EXPECT_LE(mBatcher.DrawCalls(), 20);
}

TEST(DebugPanel, AButtonClicksOnReleaseOverItAndASliderFollowsTheDrag) {
    QuadBatcher batcher; // no GL needed to lay out and hit-test
    DebugPanel panel;
    float value = 0.0f;
    bool clicked = false;
    auto frame = [&](Vector2 pointer, bool down) {
        // The pointer is set before the widgets are laid out, because they test against it as they
        // are called.
        panel.SetPointer(pointer, down);
        batcher.Begin(400, 400);
        panel.Begin(batcher, 0, 400, 200, "Panel");
        clicked = panel.Button("Reset");
        panel.Slider("Gain", value, 0, 10);
        panel.End();
        batcher.End();
    };
    // Rows from the top: header 24 px, button 32 px, slider below it.
    frame({100, 360}, false);
    // With the panel's top at 400, the header ends at 376 and the button at 344, so y = 360 is the
    // button's middle.
    frame({100, 360}, true);
    EXPECT_FALSE(clicked);
    frame({100, 360}, false);
    EXPECT_TRUE(clicked);
    frame({100, 330}, true); // pressed on the slider row at its middle
    frame({100, 330}, true);
    // x = 100 is halfway across the 200 px panel, and half of the range 0..10 is 5.
    EXPECT_NEAR(value, 5.0f, 0.3f);
    // The pointer has left the panel but is still held down, so the slider keeps following it and
    // clamps to its maximum.
    frame({250, 330}, true); // dragged past the end
    EXPECT_FLOAT_EQ(value, 10.0f);
}

} // namespace
} // namespace Engine::Testing
