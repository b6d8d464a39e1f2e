/*
 * Packs glyph bitmaps onto shelves, rows filled from left to right and stacked through the page,
 * and remembers each placement by key. Get answers from the map, or rasterises, asks Place for
 * room and copies the pixels in. When no room is left it calls Clear and tries once more, which
 * voids the earlier placements and raises the generation.
 */
#include "engine/ui/text/GlyphAtlas.h"

#include <cmath>
#include <cstring>

namespace Engine {

namespace {
constexpr int kPadding = 1;
}

GlyphAtlas::GlyphAtlas(int size) : mSize(size), mPixels(static_cast<size_t>(size) * size, 0) {
    Clear();
}

void GlyphAtlas::Clear() {
    std::fill(mPixels.begin(), mPixels.end(), 0);
    mGlyphs.clear();
    // A small white block in the corner lets solid quads share the glyph texture.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            mPixels[static_cast<size_t>(y) * mSize + x] = 255;
    mShelfX = 4 + kPadding;
    mShelfY = 0;
    mShelfHeight = 4;
    ++mVersion;
    ++mGeneration;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w + kPadding > mSize || h + kPadding > mSize) return false;
    // A full row closes here; the next shelf starts past the tallest glyph of the old one.
    if (mShelfX + w + kPadding > mSize) {
        mShelfY += mShelfHeight + kPadding;
        mShelfX = 0;
        mShelfHeight = 0;
    }
    if (mShelfY + h + kPadding > mSize) return false;
    x = mShelfX;
    y = mShelfY;
    mShelfX += w + kPadding;
    mShelfHeight = std::max(mShelfHeight, h);
    return true;
}

// The returned reference points into the map, so it lasts only until a later call clears the page.
const AtlasGlyph& GlyphAtlas::Get(const Font& font, uint32_t glyphIndex, float pixelSize) {
    // Sizes are rounded to quarter pixels: 13.1 gives 52.4, kept as 52, and so shares the entry
    // rasterised at 13.0.
    Key key{&font, glyphIndex, static_cast<int>(std::lround(pixelSize * 4.0f))};
    if (auto it = mGlyphs.find(key); it != mGlyphs.end()) return it->second;
    GlyphBitmap bitmap = font.Rasterise(glyphIndex, key.SizeQ / 4.0f);
    AtlasGlyph glyph;
    glyph.Width = bitmap.Width;
    glyph.Height = bitmap.Height;
    glyph.BearingX = bitmap.BearingX;
    glyph.BearingY = bitmap.BearingY;
    if (bitmap.Width > 0 && bitmap.Height > 0) {
        int x = 0, y = 0;
        if (!Place(bitmap.Width, bitmap.Height, x, y)) {
            Clear();
            bitmap = font.Rasterise(glyphIndex, key.SizeQ / 4.0f);
            // Failing on a fresh page means the glyph is too large for it; a blank entry is cached
            // in its place.
            if (!Place(bitmap.Width, bitmap.Height, x, y)) return mGlyphs[key] = AtlasGlyph{};
        }
        for (int row = 0; row < bitmap.Height; ++row)
            std::memcpy(&mPixels[static_cast<size_t>(y + row) * mSize + x],
                        &bitmap.Pixels[static_cast<size_t>(row) * bitmap.Width],
                        static_cast<size_t>(bitmap.Width));
        glyph.X = x;
        glyph.Y = y;
        ++mVersion;
    }
    return mGlyphs[key] = glyph;
}

} // namespace Engine
