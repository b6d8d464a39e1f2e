/*
 * Lays text out into glyphs and draws them as quads from the shared glyph atlas. Both PrepareDraw
 * and Draw go through LayOut, which rebuilds the layout only when a key of the text version, font,
 * style and box differs from the last one. PrepareDraw requests the glyphs from the atlas before
 * the frame's first batch, and Draw then looks up the same ones and emits them. PreferredSize
 * measures into a layout and key of its own, so measuring never disturbs what is drawn.
 */
#include "engine/ui/Label.h"

#include "engine/core/Utf.h"
#include "engine/render/QuadBatcher.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace Engine {

// Must cover whatever affects the layout: a style field left out here would change without the
// text being laid out again. A default key has text version 0 and labels start at 1, so the first
// comparison fails and the first layout runs.
bool Label::LayoutKey::operator==(const LayoutKey& o) const {
    return TextVersion == o.TextVersion && FontFace == o.FontFace && Size == o.Size && MinSize == o.MinSize &&
           LineSpacing == o.LineSpacing && BoxWidth == o.BoxWidth && BoxHeight == o.BoxHeight &&
           TextColor.r == o.TextColor.r && TextColor.g == o.TextColor.g && TextColor.b == o.TextColor.b &&
           TextColor.a == o.TextColor.a && Align == o.Align && VerticalAlign == o.VerticalAlign &&
           Wrap == o.Wrap && ShrinkToFit == o.ShrinkToFit && TabularFigures == o.TabularFigures &&
           RichText == o.RichText;
}

void Label::SetText(std::u16string_view text) {
    // Equal text leaves the version alone, which keeps both cached layouts valid.
    if (text == std::u16string_view(mText)) return;
    mText.assign(text.begin(), text.end());
    ++mTextVersion;
}

void Label::SetText(std::string_view utf8) {
    SetText(std::u16string_view(Utf::Utf8ToUtf16(Utf::SanitiseUtf8(utf8))));
}

TextStyle Label::MakeStyle(const Font* font, float scale) const {
    TextStyle style;
    style.FontFace = font;
    // Whole pixels keep glyphs on the atlas's size steps and crisp.
    style.Size = std::max(1.0f, std::round(FontSize * scale));
    // Rounded like the size: a FontSize of 15 at scale 1.5 gives 22.5 and becomes 23, and neither
    // value drops below 1.
    style.MinSize = std::max(1.0f, std::round(MinFontSize * scale));
    // StateTint is left out, because Draw multiplies it in; a button changing state needs no new
    // layout.
    style.TextColor = TintColor;
    style.Align = Align;
    style.VerticalAlign = VerticalAlign;
    style.LineSpacing = LineSpacing;
    style.Wrap = Wrap;
    style.ShrinkToFit = ShrinkToFit;
    style.TabularFigures = TabularFigures;
    style.RichText = RichText;
    return style;
}

Label::LayoutKey Label::MakeKey(const Font* font, float scale, float boxWidth, float boxHeight) const {
    TextStyle s = MakeStyle(font, scale);
    return {mTextVersion, font,          s.Size,           s.MinSize,    s.LineSpacing,
            boxWidth,     boxHeight,     s.TextColor,      int(s.Align), int(s.VerticalAlign),
            s.Wrap,       s.ShrinkToFit, s.TabularFigures, s.RichText};
}

Vector2 Label::PreferredSize(UISystem& system, float width) {
    const Font* font = system.GetFont(FontName);
    if (!font) return {};
    // Measured at the reference size (one pixel per unit); wrapping needs a width to wrap at.
    float boxWidth = Wrap && width > 0 ? width : 1e6f;
    // The height of 1e6 stands for unlimited room. Shrinking is switched off in both key and
    // style, so the result is the size at the full FontSize.
    LayoutKey key = MakeKey(font, 1, boxWidth, 1e6f);
    key.ShrinkToFit = false;
    if (!(key == mMeasured)) {
        TextStyle style = MakeStyle(font, 1);
        style.ShrinkToFit = false;
        style.VerticalAlign = TextVerticalAlign::Top;
        mMeasure.Layout(mText, style, boxWidth, 1e6f);
        mMeasured = key;
    }
    // Rounded up so that a box of this size is not a fraction too small for the text.
    return {std::ceil(mMeasure.Width()), std::ceil(mMeasure.Height())};
}

const Font* Label::LayOut(UISystem& system) {
    if (mText.empty()) return nullptr;
    const RectTransform& rect = GetRect();
    PixelRect screen = rect.ScreenRect();
    const Font* font = system.GetFont(FontName);
    if (!font || screen.Width <= 0 || screen.Height <= 0) return nullptr;
    // The font follows the vertical scale alone; abs keeps the size positive when the element is
    // mirrored.
    float scale = std::abs(rect.ScreenScale().y);
    LayoutKey key = MakeKey(font, scale, screen.Width, screen.Height);
    if (!(key == mLaidOut)) {
        mLayout.Layout(mText, MakeStyle(font, scale), screen.Width, screen.Height);
        mLaidOut = key;
    }
    return font;
}

void Label::PrepareDraw(UISystem& system) {
    const Font* font = LayOut(system);
    if (!font) return;
    GlyphAtlas& atlas = system.Atlas();
    // Font, glyph index and applied size must match the lookup in Draw, or the glyph would first
    // reach the atlas after the frame's drawing has begun.
    for (const LaidGlyph& glyph : mLayout.Glyphs())
        atlas.Get(*font, glyph.GlyphIndex, mLayout.AppliedSize());
}

void Label::Draw(UIDrawContext& context) {
    const Font* font = LayOut(context.System);
    if (!font) return;
    PixelRect screen = GetRect().ScreenRect();
    Color tint = StateTint;
    // TintColor is already in each glyph's colour from the layout, so only the state tint and
    // group alpha remain to be applied.
    tint.a *= context.Alpha;
    GlyphAtlas& atlas = context.System.Atlas();
    Texture* texture = &context.System.AtlasTexture();
    float inv = 1.0f / static_cast<float>(atlas.Size());
    // Screen y points up, so the text hangs from YMax. Rounding the corner once shifts the whole
    // text together and keeps its spacing.
    float left = std::round(screen.X), top = std::round(screen.YMax());
    QuadBatcher::Quad quad;
    quad.Kind = QuadBatcher::Kinds::Glyph;
    quad.Image = texture;
    for (const LaidGlyph& glyph : mLayout.Glyphs()) {
        const AtlasGlyph& placed = atlas.Get(*font, glyph.GlyphIndex, mLayout.AppliedSize());
        if (placed.Width <= 0 || placed.Height <= 0) continue;
        float x = left + glyph.X + static_cast<float>(placed.BearingX);
        float y = top + glyph.Y + static_cast<float>(placed.BearingY);
        quad.Rect = {x, y - static_cast<float>(placed.Height), float(placed.Width), float(placed.Height)};
        // Atlas pixels become fractions of its side: X 256 in an atlas of 1024 gives 0.25.
        quad.Uv = {placed.X * inv, placed.Y * inv, (placed.X + placed.Width) * inv,
                   (placed.Y + placed.Height) * inv};
        quad.SetColor({glyph.GlyphColor.r * tint.r, glyph.GlyphColor.g * tint.g, glyph.GlyphColor.b * tint.b,
                       glyph.GlyphColor.a * tint.a});
        context.Batcher.Draw(quad);
    }
}

void DescribeEnum(EnumTable<TextAlign>& values) {
    values.Add("Left", TextAlign::Left);
    values.Add("Center", TextAlign::Center);
    values.Add("Right", TextAlign::Right);
}

void DescribeEnum(EnumTable<TextVerticalAlign>& values) {
    values.Add("Top", TextVerticalAlign::Top);
    values.Add("Middle", TextVerticalAlign::Middle);
    values.Add("Bottom", TextVerticalAlign::Bottom);
}

void Label::OnBeforeSerialize() {
    // SetText does not touch _text, so it has to be refreshed here before the fields are written.
    _text = Utf::Utf16ToUtf8(mText);
}

void Label::OnAfterDeserialize() {
    // Goes through SetText so that loaded text bumps the version and is laid out again.
    SetText(std::string_view(_text));
}

void Label::Describe(FieldTable<Label>& fields) {
    fields.Base<Graphic>();
    fields.Add("Text", &Label::_text);
    fields.Add("Font", &Label::FontName);
    fields.Add("FontSize", &Label::FontSize);
    fields.Add("MinFontSize", &Label::MinFontSize);
    fields.Add("Align", &Label::Align);
    fields.Add("VerticalAlign", &Label::VerticalAlign);
    fields.Add("LineSpacing", &Label::LineSpacing);
    fields.Add("Wrap", &Label::Wrap);
    fields.Add("ShrinkToFit", &Label::ShrinkToFit);
    fields.Add("TabularFigures", &Label::TabularFigures);
    fields.Add("RichText", &Label::RichText);
}

} // namespace Engine
