#include "engine/ui/UIImage.h"

#include "engine/render/QuadBatcher.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace Engine {

namespace {
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
} // namespace

void UIImage::Draw(UIDrawContext& context) {
    const RectTransform& rect = GetRect();
    PixelRect screen = rect.ScreenRect();
    if (screen.Width <= 0 || screen.Height <= 0) return;
    float scale = std::abs(rect.ScreenScale().y);
    Color color = DrawColor(context.Alpha);
    if (color.a <= 0) return;

    if (Icon != 0) {
        const Font* icons = context.System.GetFont("Icons");
        if (!icons) return;
        uint32_t glyph = icons->GlyphFor(Icon);
        if (glyph == 0) return;
        float size = std::round(std::min(screen.Width, screen.Height));
        GlyphAtlas& atlas = context.System.Atlas();
        const AtlasGlyph& placed = atlas.Get(*icons, glyph, size);
        float inv = 1.0f / static_cast<float>(atlas.Size());
        QuadBatcher::Quad quad;
        quad.Kind = QuadBatcher::Kinds::Glyph;
        quad.Image = &context.System.AtlasTexture();
        // Centre the bitmap itself: icon glyphs fill their em box, so this matches the design grid.
        quad.Rect = {std::round(screen.X + (screen.Width - placed.Width) * 0.5f),
                     std::round(screen.Y + (screen.Height - placed.Height) * 0.5f), float(placed.Width),
                     float(placed.Height)};
        quad.Uv = {placed.X * inv, placed.Y * inv, (placed.X + placed.Width) * inv,
                   (placed.Y + placed.Height) * inv};
        quad.SetColor(color);
        context.Batcher.Draw(quad);
        return;
    }

    QuadBatcher::Quad quad;
    quad.Rect = screen;
    quad.Uv = UvRect;
    float fill = Mathf::Clamp01(FillAmount);
    if (FillMethod == FillMethods::Horizontal) {
        if (fill <= 0) return;
        float width = screen.Width * fill;
        float du = (UvRect.z - UvRect.x) * (1 - fill);
        if (FillFromEnd) {
            quad.Rect.X = screen.XMax() - width;
            quad.Uv.x += du;
        } else {
            quad.Uv.z -= du;
        }
        quad.Rect.Width = width;
    } else if (FillMethod == FillMethods::Vertical) {
        if (fill <= 0) return;
        float height = screen.Height * fill;
        float dv = (UvRect.w - UvRect.y) * (1 - fill);
        if (FillFromEnd) {
            quad.Rect.Y = screen.YMax() - height;
            quad.Uv.w -= dv; // keep the top of the picture
        } else {
            quad.Uv.y += dv; // keep the bottom of the picture
        }
        quad.Rect.Height = height;
    }
    if (Sprite) {
        quad.Kind = QuadBatcher::Kinds::Textured;
        quad.Image = Sprite.get();
    }
    if (UseGradient)
        for (size_t k = 0; k < 4; ++k)
            quad.Colors[k] = Multiply(Gradient[k], color);
    else
        quad.SetColor(color);
    quad.CornerRadius = CornerRadius * scale;
    quad.Slant = Slant * (rect.ScreenScale().x / (scale > 0 ? scale : 1));
    quad.OutlineWidth = OutlineWidth * scale;
    quad.OutlineColor = OutlineColor;
    quad.OutlineColor.a *= context.Alpha;
    context.Batcher.Draw(quad);
}

} // namespace Engine
