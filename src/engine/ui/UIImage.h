/// Draws a rectangle: a sprite or a flat or four-colour shape, rounded or slanted, with an
/// outline, partly filled, or a glyph of the icon font. Shapes are drawn from their distance to
/// the edge, so they stay sharp at any window size.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISprite.h"

#include <array>
#include <memory>

namespace Engine {

class Texture;
class UISprite;

class UIImage : public Graphic {
public:
    enum class FillMethods { None, Horizontal, Vertical };

    /// The picture, from content; neither this nor Picture draws a flat shape.
    Handle<UISprite> Sprite;
    /// A picture made in code (a render target, a downloaded avatar); used when Sprite is unset.
    std::shared_ptr<Texture> Picture;
    /// Texture window within the sprite's own: (u, v) of the top-left and of the bottom-right
    /// corner, v downwards.
    Vector4 UvRect{0, 0, 1, 1};
    float CornerRadius = 0; ///< Canvas units.
    float Slant = 0;        ///< Horizontal shift per unit of height; positive leans right.
    float OutlineWidth = 0; ///< Canvas units, inside the edge.
    Color OutlineColor = Color::Clear();
    /// Bottom-left, top-left, top-right, bottom-right, multiplied with the tint when UseGradient.
    std::array<Color, 4> Gradient{Color::White(), Color::White(), Color::White(), Color::White()};
    bool UseGradient = false;
    /// A code point of the icon font; not 0 draws that glyph, centred and fitted, instead.
    char32_t Icon = 0;
    FillMethods FillMethod = FillMethods::None;
    float FillAmount = 1;     ///< 0 to 1 of the rectangle, from the left or the bottom.
    bool FillFromEnd = false; ///< Fill from the right or the top instead.

    void Draw(UIDrawContext& context) override;
    void PrepareDraw(UISystem& system) override;

    static void Describe(FieldTable<UIImage>& fields);
    friend void DescribeEnum(EnumTable<FillMethods>& values);
};

} // namespace Engine
