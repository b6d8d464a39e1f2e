/// Lays out a line or a paragraph of UTF-16 text in a box: rich-text tags, wrapping at spaces,
/// shrink-to-fit and alignment. Reuses its buffers, so laying out the same kind of text again
/// allocates nothing.
#pragma once

#include "engine/core/Color.h"
#include "engine/ui/text/Font.h"

#include <string_view>
#include <vector>

namespace Engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    const Font* FontFace = nullptr;
    float Size = 24;    ///< Pixels.
    float MinSize = 10; ///< Smallest size that shrink-to-fit goes down to.
    Color TextColor = Color::White();
    TextAlign Align = TextAlign::Left;
    TextVerticalAlign VerticalAlign = TextVerticalAlign::Middle;
    float LineSpacing = 1.0f; ///< Multiple of the font's line height.
    bool Wrap = false;
    bool ShrinkToFit = false;
    bool TabularFigures = false;
    /// When false, "<" and ">" are ordinary characters: player names and other outside text are
    /// shown exactly as written.
    bool RichText = true;
};

/// One glyph placed in the box. Coordinates are pixels from the box's top-left corner with y up,
/// so every line's baseline is at a negative y.
struct LaidGlyph {
    uint32_t GlyphIndex = 0;
    float X = 0, Y = 0;
    Color GlyphColor;
};

class TextLayout {
public:
    /// Lays out `text` in a box of the given size in pixels.
    void Layout(std::u16string_view text, const TextStyle& style, float boxWidth, float boxHeight);

    const std::vector<LaidGlyph>& Glyphs() const { return mGlyphs; }
    float AppliedSize() const { return mAppliedSize; } ///< After shrink-to-fit.
    float Width() const { return mWidth; }             ///< Of the widest line.
    float Height() const { return mHeight; }           ///< Of all lines.
    int LineCount() const { return mLineCount; }

private:
    struct Char {
        char16_t Unit;
        Color CharColor;
        float Monospace; ///< Fixed advance in em, or 0.
        bool BreakAfter;
    };
    void Parse(std::u16string_view text, const TextStyle& style);
    /// Shapes and breaks into lines at `size`; returns false when the result overflows the box.
    bool Arrange(const TextStyle& style, float size, float boxWidth, float boxHeight);

    std::vector<Char> mChars;
    std::u16string mPlain;
    std::vector<ShapedGlyph> mShaped;
    std::vector<float> mAdvance; ///< Per plain character: the advance of the glyphs it starts.
    std::vector<LaidGlyph> mGlyphs;
    std::vector<std::pair<size_t, size_t>> mLines; ///< [first, end) glyph ranges of mGlyphs.
    std::vector<float> mLineWidths;
    float mAppliedSize = 0, mWidth = 0, mHeight = 0;
    int mLineCount = 0;
};

} // namespace Engine
