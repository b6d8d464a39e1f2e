/// Draws a line or a paragraph of text. It keeps its own UTF-16 buffer, so a label whose text is
/// set every frame (a running time) neither allocates nor lays out again unless the text changed.
/// Rich-text tags: `<br>`, `<#RRGGBB>`, `</color>`, `<mspace=…>`; RichText off shows them literally.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/text/TextLayout.h"

#include <string>
#include <string_view>

namespace Engine {

void DescribeEnum(EnumTable<TextAlign>& values);
void DescribeEnum(EnumTable<TextVerticalAlign>& values);

class Label : public Graphic {
public:
    /// Font by the UI system's names ("Heading", "Body", "Icons"), looked up when first drawn.
    std::string FontName = "Body";
    float FontSize = 24;    ///< Canvas units.
    float MinFontSize = 10; ///< Canvas units; the floor of ShrinkToFit.
    TextAlign Align = TextAlign::Left;
    TextVerticalAlign VerticalAlign = TextVerticalAlign::Middle;
    float LineSpacing = 1;
    bool Wrap = false;
    bool ShrinkToFit = false;
    bool TabularFigures = false;
    bool RichText = true;

    /// Copies the text in; no allocation once the buffer has grown to the longest text shown.
    void SetText(std::u16string_view text);
    /// Converts from UTF-8 (allocates on the way; use the UTF-16 form on hot paths).
    void SetText(std::string_view utf8);
    std::u16string_view Text() const { return mText; }
    /// Bumped on every change of the text.
    uint64_t TextVersion() const { return mTextVersion; }

    /// The size the text wants, in canvas units: unwrapped width, and height at `width` when wrapping.
    Vector2 PreferredSize(UISystem& system, float width = -1);
    /// The layout of the last draw, in pixels.
    const TextLayout& LastLayout() const { return mLayout; }

    void Draw(UIDrawContext& context) override;
    void PrepareDraw(UISystem& system) override;

    static void Describe(FieldTable<Label>& fields);
    /// Content and copies carry the text as UTF-8.
    void OnBeforeSerialize();
    void OnAfterDeserialize();

private:
    struct LayoutKey {
        uint64_t TextVersion = 0;
        const Font* FontFace = nullptr;
        float Size = 0, MinSize = 0, LineSpacing = 0, BoxWidth = -1, BoxHeight = -1;
        Color TextColor;
        int Align = 0, VerticalAlign = 0;
        bool Wrap = false, ShrinkToFit = false, TabularFigures = false, RichText = false;
        bool operator==(const LayoutKey& o) const;
    };
    TextStyle MakeStyle(const Font* font, float scale) const;
    LayoutKey MakeKey(const Font* font, float scale, float boxWidth, float boxHeight) const;
    /// Lays the text out for its box when that changed; the font, or null when nothing is drawn.
    const Font* LayOut(UISystem& system);

    std::u16string mText;
    std::string _text; ///< The text as content writes it.
    uint64_t mTextVersion = 1;
    TextLayout mLayout;
    LayoutKey mLaidOut;
    TextLayout mMeasure;
    LayoutKey mMeasured;
};

} // namespace Engine
