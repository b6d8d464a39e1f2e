/*
 * Loads a font file and answers questions about it in pixels: FreeType supplies the face, metrics
 * and bitmaps, and HarfBuzz turns text into positioned glyphs. Both work on one face that has a
 * single current size, so each size-dependent method calls SetSize first. The const methods still
 * change that size, the shaping buffer and the scratch pixels, so one Font must not be used from
 * two threads at once.
 */
#include "engine/ui/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <cmath>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace Engine {

namespace {
// Started on first use and not closed, so faces can still be released late in shutdown. If
// starting fails, the next call tries again.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType could not start");
        return lib;
    }();
    return library;
}
// HarfBuzz works in 26.6 fixed point when the FreeType face is sized in pixels.
constexpr float kFixed = 64.0f;
} // namespace

struct Font::Impl {
    FT_Face Face = nullptr;
    hb_font_t* HbFont = nullptr;
    hb_buffer_t* Buffer = nullptr;
    float SizedAt = -1;
    std::vector<uint8_t> Scratch;

    void SetSize(float pixelSize) {
        // Shaping and rasterising often repeat one size, so an unchanged size costs nothing. The
        // initial -1 makes the first real size go through.
        if (pixelSize == SizedAt) return;
        // At 72 dpi one point is one pixel, so 13.5 pixels is passed as 13.5 * 64 = 864.
        FT_Set_Char_Size(Face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * kFixed)), 72, 72);
        // HarfBuzz keeps its own scale for the face; without this call it would go on shaping at
        // the previous size.
        hb_ft_font_changed(HbFont);
        SizedAt = pixelSize;
    }
    // The null checks cover a Load that threw before everything was created. The HarfBuzz font
    // holds its own reference to the face, so FT_Done_Face gives up only the one taken in Load.
    ~Impl() {
        if (Buffer) hb_buffer_destroy(Buffer);
        if (HbFont) hb_font_destroy(HbFont);
        if (Face) FT_Done_Face(Face);
    }
};

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::shared_ptr<Font> font(new Font());
    font->mImpl = std::make_unique<Impl>();
    font->mPath = path;
    if (FT_New_Face(Library(), path.c_str(), 0, &font->mImpl->Face) != 0)
        throw std::runtime_error("cannot load font " + path);
    font->mImpl->HbFont = hb_ft_font_create_referenced(font->mImpl->Face);
    font->mImpl->Buffer = hb_buffer_create();
    hb_buffer_pre_allocate(font->mImpl->Buffer, 256);
    return font;
}

// Defined here because destroying mImpl needs the complete Impl type.
Font::~Font() = default;

FontMetrics Font::Metrics(float pixelSize) const {
    mImpl->SetSize(pixelSize);
    const FT_Size_Metrics& m = mImpl->Face->size->metrics;
    return {m.ascender / kFixed, m.descender / kFixed, m.height / kFixed};
}

size_t Font::Shape(std::u16string_view text, float pixelSize, bool tabularFigures,
                   std::span<ShapedGlyph> out) const {
    if (text.empty() || out.empty()) return 0;
    mImpl->SetSize(pixelSize);
    hb_buffer_t* buffer = mImpl->Buffer;
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()), static_cast<int>(text.size()),
                        0, static_cast<int>(text.size()));
    // Picks script, direction and language from the buffer's contents, so it must follow the text.
    // The whole string is shaped as one run.
    hb_buffer_guess_segment_properties(buffer);
    // The tnum feature gives digits equal widths where the font supports it; the range 0 to the
    // largest unsigned value covers the whole text.
    static const hb_feature_t kTabular = {HB_TAG('t', 'n', 'u', 'm'), 1, 0, static_cast<unsigned>(-1)};
    hb_shape(mImpl->HbFont, buffer, tabularFigures ? &kTabular : nullptr, tabularFigures ? 1 : 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    // Glyphs beyond the caller's span are dropped. The count need not match the text length, as
    // ligatures merge characters and some characters become several glyphs.
    size_t n = std::min<size_t>(count, out.size());
    for (size_t i = 0; i < n; ++i) {
        // After shaping, codepoint holds a glyph index of this face, not a character, and cluster
        // is the UTF-16 position in the text that the glyph came from.
        out[i] = {info[i].codepoint, info[i].cluster, pos[i].x_advance / kFixed, pos[i].x_offset / kFixed,
                  pos[i].y_offset / kFixed};
    }
    return n;
}

uint32_t Font::GlyphFor(char32_t codePoint) const {
    // Gives 0, the missing-glyph index, when the face has no glyph for the character.
    return FT_Get_Char_Index(mImpl->Face, codePoint);
}

GlyphBitmap Font::Rasterise(uint32_t glyphIndex, float pixelSize) const {
    mImpl->SetSize(pixelSize);
    FT_Face face = mImpl->Face;
    // A glyph that cannot be loaded or rendered comes back as an empty bitmap instead of an
    // exception.
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return {};
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return {};
    const FT_Bitmap& bm = face->glyph->bitmap;
    GlyphBitmap out;
    out.Width = static_cast<int>(bm.width);
    out.Height = static_cast<int>(bm.rows);
    out.BearingX = face->glyph->bitmap_left;
    out.BearingY = face->glyph->bitmap_top;
    // Rows may be padded (pitch > width) or stored bottom-up (pitch < 0): copy them tightly.
    std::vector<uint8_t>& scratch = mImpl->Scratch;
    // Normal rendering yields one coverage byte per pixel, so width times rows is the byte count.
    // A space gives 0 and copies nothing.
    scratch.resize(static_cast<size_t>(bm.width) * bm.rows);
    for (unsigned row = 0; row < bm.rows && bm.buffer; ++row) {
        const uint8_t* src = bm.pitch >= 0
                                 ? bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch
                                 : bm.buffer + static_cast<ptrdiff_t>(bm.rows - 1 - row) * -bm.pitch;
        std::memcpy(scratch.data() + static_cast<size_t>(row) * bm.width, src, bm.width);
    }
    out.Pixels = scratch;
    return out;
}

} // namespace Engine
