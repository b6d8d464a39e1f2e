/// A font face loaded from a file, shaped with HarfBuzz and rasterised with FreeType on demand.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Engine {

/// One shaped glyph of a run, in pixels at the size it was shaped at.
struct ShapedGlyph {
    uint32_t GlyphIndex = 0;
    uint32_t Cluster = 0; ///< Index of the first UTF-16 unit of the character it came from.
    float Advance = 0;
    float OffsetX = 0, OffsetY = 0;
};

/// A glyph's bitmap, one byte of coverage per pixel, with its placement from the pen position.
struct GlyphBitmap {
    int Width = 0, Height = 0;
    int BearingX = 0; ///< Pixels from the pen to the bitmap's left edge.
    int BearingY = 0; ///< Pixels from the baseline up to the bitmap's top edge.
    std::span<const uint8_t> Pixels;
};

struct FontMetrics {
    float Ascender = 0;  ///< Pixels above the baseline.
    float Descender = 0; ///< Pixels below the baseline, negative.
    float LineHeight = 0;
};

class Font {
public:
    /// Loads a font file; throws std::runtime_error with the path when it cannot be read.
    static std::shared_ptr<Font> Load(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return mPath; }
    FontMetrics Metrics(float pixelSize) const;
    /// Shapes UTF-16 text into `out`, returning the number of glyphs written (at most out.size()).
    /// `tabularFigures` gives every digit the same advance, so running times do not jitter.
    size_t Shape(std::u16string_view text, float pixelSize, bool tabularFigures,
                 std::span<ShapedGlyph> out) const;
    /// The glyph for a code point, or 0 when the face lacks it.
    uint32_t GlyphFor(char32_t codePoint) const;
    /// Rasterises a glyph; the pixels stay valid until the next call.
    GlyphBitmap Rasterise(uint32_t glyphIndex, float pixelSize) const;

private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> mImpl;
    std::string mPath;
};

} // namespace Engine
