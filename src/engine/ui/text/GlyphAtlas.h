/// A single-channel texture page that caches rasterised glyphs by font, glyph and pixel size.
#pragma once

#include "engine/ui/text/Font.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {

/// Where a glyph sits in the atlas, in pixels, and how it is placed from the pen.
struct AtlasGlyph {
    int X = 0, Y = 0, Width = 0, Height = 0;
    int BearingX = 0, BearingY = 0;
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(int size = 1024);

    /// The cached glyph, rasterising it on first use. A glyph that does not fit clears the page and
    /// starts again (callers re-request what they draw each time they rebuild).
    const AtlasGlyph& Get(const Font& font, uint32_t glyphIndex, float pixelSize);

    int Size() const { return mSize; }
    const std::vector<uint8_t>& Pixels() const { return mPixels; }
    /// Bumped whenever pixels change, so the renderer knows when to upload again.
    uint64_t Version() const { return mVersion; }
    /// Bumped when the page was cleared: every cached placement is void.
    uint64_t Generation() const { return mGeneration; }
    /// A white texel, for drawing solid shapes through the same texture.
    static constexpr int kWhiteX = 0, kWhiteY = 0;

private:
    struct Key {
        const Font* FontPtr;
        uint32_t Glyph;
        int SizeQ; ///< Pixel size in quarter pixels.
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.FontPtr) ^ (static_cast<size_t>(k.Glyph) * 0x9E3779B1u) ^
                   (static_cast<size_t>(k.SizeQ) << 40);
        }
    };
    void Clear();
    bool Place(int w, int h, int& x, int& y);

    int mSize;
    std::vector<uint8_t> mPixels;
    std::unordered_map<Key, AtlasGlyph, KeyHash> mGlyphs;
    int mShelfX = 0, mShelfY = 0, mShelfHeight = 0;
    uint64_t mVersion = 1, mGeneration = 1;
};

} // namespace Engine
