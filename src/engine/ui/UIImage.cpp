/*
 * Draws one image as a single quad handed to the batcher. PrepareDraw runs ahead of Draw and only
 * asks the atlas for the icon glyph, so that the page can be uploaded before any quad uses it.
 * Draw takes one of two paths: an icon is placed and returned early, while a picture or shape goes
 * through the sprite window, the fill, the colours and the edge settings in turn. Both methods
 * read the rectangle resolved by layout, so layout has to come first.
 */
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

void UIImage::PrepareDraw(UISystem& system) {
    if (Icon == 0) return;
    PixelRect screen = GetRect().ScreenRect();
    const Font* icons = system.GetFont("Icons");
    if (!icons || screen.Width <= 0 || screen.Height <= 0) return;
    // The size has to be worked out exactly as in Draw, or the glyph prepared would not be the one
    // drawn. A 40.3 by 24.6 rectangle asks for size 25 in both.
    if (uint32_t glyph = icons->GlyphFor(Icon); glyph != 0)
        system.Atlas().Get(*icons, glyph, std::round(std::min(screen.Width, screen.Height)));
}

void UIImage::Draw(UIDrawContext& context) {
    const RectTransform& rect = GetRect();
    PixelRect screen = rect.ScreenRect();
    if (screen.Width <= 0 || screen.Height <= 0) return;
    // The absolute value keeps the radius and outline positive when the rectangle is mirrored.
    float scale = std::abs(rect.ScreenScale().y);
    Color color = DrawColor(context.Alpha);
    // This leaves out the outline too, whatever its own colour.
    if (color.a <= 0) return;

    if (Icon != 0) {
        const Font* icons = context.System.GetFont("Icons");
        if (!icons) return;
        uint32_t glyph = icons->GlyphFor(Icon);
        if (glyph == 0) return;
        float size = std::round(std::min(screen.Width, screen.Height));
        GlyphAtlas& atlas = context.System.Atlas();
        const AtlasGlyph& placed = atlas.Get(*icons, glyph, size);
        // Converts atlas pixels to texture coordinates: on a page of 1024, pixel 512 becomes 0.5.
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
        // Fill, gradient, corners, slant and outline have no effect on an icon.
        return;
    }

    QuadBatcher::Quad quad;
    quad.Rect = screen;
    Texture* picture = Picture.get();
    Vector4 uv = UvRect;
    if (const UISprite* sprite = Sprite.TryGet(); sprite && sprite->Picture) {
        picture = sprite->Picture.get();
        // The image's window is taken within the sprite's.
        const Vector4& w = sprite->UvRect;
        // For a sprite window of (0.5, 0, 1, 0.5) and an image window of (0, 0, 0.5, 1), the
        // result is (0.5, 0, 0.75, 0.5).
        uv = {w.x + (w.z - w.x) * UvRect.x, w.y + (w.w - w.y) * UvRect.y, w.x + (w.z - w.x) * UvRect.z,
              w.y + (w.w - w.y) * UvRect.w};
    }
    quad.Uv = uv;
    float fill = Mathf::Clamp01(FillAmount);
    if (FillMethod == FillMethods::Horizontal) {
        if (fill <= 0) return;
        float width = screen.Width * fill;
        // The window is cut by the same share as the rectangle, so the picture is revealed rather
        // than squeezed. At a fill of 0.25, a 200 pixel width becomes 50 and a full window loses
        // 0.75 of u.
        float du = (uv.z - uv.x) * (1 - fill);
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
        // Screen y grows upwards but v grows downwards, so the sides to trim are swapped compared
        // with the horizontal case.
        float dv = (uv.w - uv.y) * (1 - fill);
        if (FillFromEnd) {
            quad.Rect.Y = screen.YMax() - height;
            quad.Uv.w -= dv; // keep the top of the picture
        } else {
            quad.Uv.y += dv; // keep the bottom of the picture
        }
        quad.Rect.Height = height;
    }
    if (picture) {
        quad.Kind = QuadBatcher::Kinds::Textured;
        quad.Image = picture;
    }
    if (UseGradient)
        for (size_t k = 0; k < 4; ++k)
            quad.Colors[k] = Multiply(Gradient[k], color);
    else
        quad.SetColor(color);
    quad.CornerRadius = CornerRadius * scale;
    // Slant is a ratio, so an equal scale on both axes leaves it alone; an x scale of 2 with a y
    // scale of 1 doubles it. The sign of x is kept, so mirroring flips the lean.
    quad.Slant = Slant * (rect.ScreenScale().x / (scale > 0 ? scale : 1));
    quad.OutlineWidth = OutlineWidth * scale;
    quad.OutlineColor = OutlineColor;
    // The outline fades with the canvas groups but does not take the tint.
    quad.OutlineColor.a *= context.Alpha;
    context.Batcher.Draw(quad);
}

void DescribeEnum(EnumTable<UIImage::FillMethods>& values) {
    values.Add("None", UIImage::FillMethods::None);
    values.Add("Horizontal", UIImage::FillMethods::Horizontal);
    values.Add("Vertical", UIImage::FillMethods::Vertical);
}

// Picture is not in the table, since it is set from code and not from content.
void UIImage::Describe(FieldTable<UIImage>& fields) {
    fields.Base<Graphic>();
    fields.Add("Sprite", &UIImage::Sprite);
    fields.Add("UvRect", &UIImage::UvRect);
    fields.Add("CornerRadius", &UIImage::CornerRadius);
    fields.Add("Slant", &UIImage::Slant);
    fields.Add("OutlineWidth", &UIImage::OutlineWidth);
    fields.Add("OutlineColor", &UIImage::OutlineColor);
    fields.Add("Gradient", &UIImage::Gradient);
    fields.Add("UseGradient", &UIImage::UseGradient);
    fields.Add("Icon", &UIImage::Icon);
    fields.Add("FillMethod", &UIImage::FillMethod);
    fields.Add("FillAmount", &UIImage::FillAmount);
    fields.Add("FillFromEnd", &UIImage::FillFromEnd);
}

} // namespace Engine
