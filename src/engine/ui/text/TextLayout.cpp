/*
 * Turns tagged text into positioned, coloured glyphs in three stages. Parse strips the tags into
 * mChars, one entry per visible unit with its colour and spacing, and mirrors the units in mPlain.
 * Arrange shapes mPlain at one size, breaks the glyphs into lines, measures them and aligns them
 * in the box. Layout parses once and then repeats Arrange at smaller sizes while the result
 * overflows and the style allows shrinking. Shaped glyphs lead back to their characters by
 * cluster, so mChars and mPlain must keep equal lengths.
 */
#include "engine/ui/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// `at` must not exceed text.size(), since the subtraction is unsigned.
bool StartsWith(std::u16string_view text, size_t at, std::u16string_view prefix) {
    return text.size() - at >= prefix.size() && text.substr(at, prefix.size()) == prefix;
}
int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}
// Takes six digits, which leave alpha at 255, or eight. "FF8000" gives 255, 128, 0, 255. On
// failure `out` is left untouched.
bool ParseHexColor(std::u16string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    uint8_t b[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        b[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = Color::FromBytes(b[0], b[1], b[2], b[3]);
    return true;
}
/// A decimal number at the start of `s`, with an optional "em" unit; pixels otherwise.
float ParseNumber(std::u16string_view s, bool& em) {
    // `scale` also records whether the point has been passed: 0 means still in the whole part.
    // "1.25em" goes 1, then 1 + 2 * 0.1, then + 5 * 0.01. A second point, a sign or a letter ends
    // the number.
    float value = 0, scale = 0;
    for (char16_t c : s) {
        if (c >= u'0' && c <= u'9') {
            if (scale == 0) {
                value = value * 10 + static_cast<float>(c - u'0');
            } else {
                value += static_cast<float>(c - u'0') * scale;
                scale *= 0.1f;
            }
        } else if (c == u'.' && scale == 0) {
            scale = 0.1f;
        } else {
            break;
        }
    }
    em = s.find(u"em") != std::u16string_view::npos;
    return value;
}
} // namespace

void TextLayout::Parse(std::u16string_view text, const TextStyle& style) {
    mChars.clear();
    Color color = style.TextColor;
    float mono = 0; // negative: pixels; positive: em
    for (size_t i = 0; i < text.size();) {
        if (style.RichText && text[i] == u'<') {
            // A "<" with no ">" after it is kept as an ordinary character.
            size_t close = text.find(u'>', i);
            if (close != std::u16string_view::npos) {
                std::u16string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag == u"br") {
                    mChars.push_back({u'\n', color, mono, true});
                } else if (!tag.empty() && tag[0] == u'#') {
                    Color c;
                    if (ParseHexColor(tag.substr(1), c)) {
                        // The tag's alpha is multiplied by the style's, so faded text stays faded:
                        // half of a half gives a quarter.
                        color = c.WithAlpha(c.a * style.TextColor.a);
                    } else {
                        known = false;
                    }
                } else if (tag == u"/color") {
                    color = style.TextColor;
                } else if (StartsWith(tag, 0, u"mspace=")) {
                    bool em = false;
                    float v = ParseNumber(tag.substr(7), em);
                    // The sign carries the unit: "0.6em" is stored as 0.6 and "14" as -14, which
                    // Arrange tells apart.
                    mono = em ? v : -v;
                } else if (tag == u"/mspace") {
                    mono = 0;
                } else {
                    known = false;
                }
                // Unknown or malformed tags fall through, so their "<" and the text after it are
                // shown as written.
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        char16_t unit = text[i];
        mChars.push_back({unit, color, mono, unit == u'\n'});
        ++i;
    }
    // One unit per entry of mChars, so a cluster indexes both. Line breaks are shaped as spaces;
    // BreakAfter is what still marks them.
    mPlain.clear();
    for (const Char& c : mChars)
        mPlain.push_back(c.BreakAfter ? u' ' : c.Unit);
}

bool TextLayout::Arrange(const TextStyle& style, float size, float boxWidth, float boxHeight) {
    const Font& font = *style.FontFace;
    mShaped.resize(mPlain.size() + 8);
    size_t count = font.Shape(mPlain, size, style.TabularFigures, mShaped);
    mAdvance.assign(mPlain.size(), 0.0f);
    for (size_t g = 0; g < count; ++g) {
        // Relies on mPlain not being empty, or size() - 1 would wrap round; Layout returns before
        // calling with an empty one.
        uint32_t cluster = std::min<uint32_t>(mShaped[g].Cluster, static_cast<uint32_t>(mPlain.size() - 1));
        const Char& c = mChars[cluster];
        float advance = mShaped[g].Advance;
        // Em spacing follows the size being tried while pixel spacing does not: 0.6em is 12 pixels
        // at size 20 and 6 at size 10, but 14 pixels stays 14.
        if (c.Monospace > 0) advance = c.Monospace * size;
        if (c.Monospace < 0) advance = -c.Monospace;
        mShaped[g].Advance = advance;
        mAdvance[cluster] += advance;
    }
    FontMetrics metrics = font.Metrics(size);
    float lineHeight = metrics.LineHeight * style.LineSpacing;

    // Break into lines: greedy, at spaces, never inside a word unless the word alone is too wide.
    mGlyphs.clear();
    mLines.clear();
    mLineWidths.clear();
    float penX = 0;
    size_t lineStart = 0;
    size_t lastSpaceGlyph = SIZE_MAX;
    bool overflow = false;
    // Closes the line [lineStart, end). The glyphs up to `end` must already be in mGlyphs, with X
    // measured from the line's own start. Forgetting the last space keeps a later wrap from
    // breaking inside a finished line.
    auto endLine = [&](size_t end) {
        mLines.emplace_back(lineStart, end);
        float width = 0;
        for (size_t k = lineStart; k < end; ++k)
            width = std::max(width, mGlyphs[k].X + mShaped[k].Advance);
        mLineWidths.push_back(width);
        lineStart = end;
        lastSpaceGlyph = SIZE_MAX;
    };
    for (size_t g = 0; g < count; ++g) {
        uint32_t cluster = std::min<uint32_t>(mShaped[g].Cluster, static_cast<uint32_t>(mPlain.size() - 1));
        const Char& c = mChars[cluster];
        // The half pixel absorbs rounding. `g > lineStart` leaves at least one glyph on each line,
        // however narrow the box, and a space never starts a wrap but may run past the edge.
        if (style.Wrap && penX + mShaped[g].Advance > boxWidth + 0.5f && g > lineStart &&
            mPlain[cluster] != u' ') {
            if (lastSpaceGlyph != SIZE_MAX && lastSpaceGlyph + 1 < g + 1) {
                // Move the word after the last space to the next line.
                size_t wordStart = lastSpaceGlyph + 1;
                endLine(wordStart);
                // The moved word starts again at 0: with its first glyph at 60 and the pen at 85,
                // the shift is 60 and the pen goes on from 25. If the space was the previous
                // glyph, nothing has to move and the pen returns to 0.
                float shift = wordStart < mGlyphs.size() ? mGlyphs[wordStart].X : penX;
                for (size_t k = wordStart; k < mGlyphs.size(); ++k)
                    mGlyphs[k].X -= shift;
                penX -= shift;
            } else {
                // No space to break at on this line, so the word itself is split before this
                // glyph.
                endLine(g);
                penX = 0;
            }
        }
        mGlyphs.push_back(
            {mShaped[g].GlyphIndex, penX + mShaped[g].OffsetX, mShaped[g].OffsetY, c.CharColor});
        if (mPlain[cluster] == u' ') lastSpaceGlyph = g;
        penX += mShaped[g].Advance;
        if (c.BreakAfter) {
            endLine(g + 1);
            penX = 0;
        }
    }
    // Closes the last line unless a break already did, and guarantees one line even when shaping
    // gave no glyphs.
    if (lineStart < mGlyphs.size() || mLines.empty()) endLine(mGlyphs.size());

    mLineCount = static_cast<int>(mLines.size());
    mWidth = 0;
    for (float w : mLineWidths)
        mWidth = std::max(mWidth, w);
    // Line spacing counts only between lines: ascender 20, descender -5, line height 30 and three
    // lines make 25 + 60 = 85.
    mHeight = metrics.Ascender - metrics.Descender + lineHeight * static_cast<float>(mLineCount - 1);
    overflow = mHeight > boxHeight + 0.5f || (!style.Wrap && mWidth > boxWidth + 0.5f) ||
               (style.Wrap && mWidth > boxWidth + 0.5f);

    // Place lines: alignment within the box, baselines going down (negative y).
    float top = 0;
    // With a box of 100 and text of 40, Middle starts at -30 and Bottom at -60. Text taller than
    // the box gets a positive top and sticks out above.
    if (style.VerticalAlign == TextVerticalAlign::Middle) top = -(boxHeight - mHeight) * 0.5f;
    if (style.VerticalAlign == TextVerticalAlign::Bottom) top = -(boxHeight - mHeight);
    for (size_t line = 0; line < mLines.size(); ++line) {
        float width = mLineWidths[line];
        float x0 = 0;
        if (style.Align == TextAlign::Center) x0 = (boxWidth - width) * 0.5f;
        if (style.Align == TextAlign::Right) x0 = boxWidth - width;
        float baseline = top - metrics.Ascender - lineHeight * static_cast<float>(line);
        for (size_t k = mLines[line].first; k < mLines[line].second; ++k) {
            // Rounded only after alignment, so that glyphs land on whole pixels wherever the line
            // starts.
            mGlyphs[k].X = std::round(mGlyphs[k].X + x0);
            mGlyphs[k].Y = std::round(baseline + mGlyphs[k].Y);
        }
    }
    mAppliedSize = size;
    return !overflow;
}

void TextLayout::Layout(std::u16string_view text, const TextStyle& style, float boxWidth, float boxHeight) {
    mGlyphs.clear();
    mLineCount = 0;
    mWidth = mHeight = 0;
    mAppliedSize = style.Size;
    if (!style.FontFace || text.empty()) return;
    Parse(text, style);
    // Text made only of tags, such as "<#FF0000>", leaves nothing to shape.
    if (mPlain.empty()) return;
    float size = style.Size;
    // Each try is at least one step smaller, for example 24, 22, 20, 18, down to MinSize. The
    // result at MinSize is kept even if it still overflows.
    while (!Arrange(style, size, boxWidth, boxHeight) && style.ShrinkToFit && size > style.MinSize) {
        size = std::max(style.MinSize, std::floor(size * 0.92f));
    }
}

} // namespace Engine
