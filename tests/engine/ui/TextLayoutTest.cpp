/*
 * Exercises text layout and the glyph atlas with a real font from disk. The layout tests start
 * from the same plain style, switch on one feature and read the measured size, line count or
 * glyphs back. The atlas test asks for glyphs directly and watches two counters to tell a cached
 * glyph from a restart.
 */
#include "engine/ui/text/TextLayout.h"
#include "engine/ui/text/GlyphAtlas.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
// The function-local static loads the font on first use and keeps it alive afterwards, which
// matters because Style() hands out a raw pointer to it.
const Font& Inter() {
    static std::shared_ptr<Font> font = Font::Load("/usr/share/fonts/opentype/inter/Inter-Regular.otf");
    return *font;
}
TextStyle Style() {
    TextStyle s;
    s.FontFace = &Inter();
    s.Size = 20;
    return s;
}
} // namespace

TEST(TextLayout, WrapsAtSpacesAndAligns) {
    TextLayout layout;
    TextStyle style = Style();
    style.Wrap = true;
    style.Align = TextAlign::Right;
    layout.Layout(u"Drive through the gate to charge it", style, 120, 400);
    EXPECT_GE(layout.LineCount(), 3);
    EXPECT_LE(layout.Width(), 120.5f);
    for (const LaidGlyph& g : layout.Glyphs())
        EXPECT_LE(g.X, 120.0f);
}

TEST(TextLayout, ShrinksToFitUntilTheMinimum) {
    TextLayout layout;
    TextStyle style = Style();
    style.ShrinkToFit = true;
    style.Size = 40;
    style.MinSize = 12;
    layout.Layout(u"A rather long single line of text", style, 200, 60);
    EXPECT_LT(layout.AppliedSize(), 40.0f);
    EXPECT_GE(layout.AppliedSize(), 12.0f);
    EXPECT_LE(layout.Width(), 200.5f);
}

TEST(TextLayout, TabularFiguresKeepTimesSteady) {
    TextLayout a, b;
    TextStyle style = Style();
    style.TabularFigures = true;
    a.Layout(u"00:11.11", style, 500, 50);
    b.Layout(u"00:88.88", style, 500, 50);
    // In proportional figures a 1 is usually narrower than an 8, so equal widths show that the
    // digits share one advance.
    EXPECT_FLOAT_EQ(a.Width(), b.Width());
}

TEST(TextLayout, RichTextTagsAndLiteralMode) {
    TextLayout layout;
    TextStyle style = Style();
    // Tags produce no glyphs of their own, so index 1 is the b inside the colour tag, and the br
    // accounts for the second line.
    layout.Layout(u"a<#FF0000>b</color><br>c", style, 500, 200);
    ASSERT_EQ(layout.LineCount(), 2);
    const auto& g = layout.Glyphs();
    ASSERT_GE(g.size(), 3u);
    EXPECT_EQ(g[0].GlyphColor, Color::White());
    EXPECT_EQ(g[1].GlyphColor, Color::Red());

    style.RichText = false;
    // Laying out again replaces the earlier glyphs: the count is exactly three, not added to a, b
    // and c.
    layout.Layout(u"<b>", style, 500, 200);
    EXPECT_EQ(layout.Glyphs().size(), 3u); // shown as typed
}

TEST(GlyphAtlas, CachesGlyphsAndStartsOverWhenFull) {
    GlyphAtlas atlas(128);
    uint32_t glyph = Inter().GlyphFor(U'W');
    const AtlasGlyph& first = atlas.Get(Inter(), glyph, 30);
    EXPECT_GT(first.Width, 0);
    uint64_t version = atlas.Version();
    atlas.Get(Inter(), glyph, 30);
    EXPECT_EQ(atlas.Version(), version);
    uint64_t generation = atlas.Generation();
    // Sixty sizes, 20 to 79, are too many for this small atlas, so it has to restart at least
    // once.
    for (float size = 20; size < 80; size += 1)
        atlas.Get(Inter(), glyph, size);
    EXPECT_GT(atlas.Generation(), generation);
}
