/// Draws a rectangle: a sprite or a flat or four-colour shape, rounded or slanted, with an
/// outline, partly filled, or a glyph of the icon font. Shapes are drawn from their distance to
/// the edge, so they stay sharp at any window size.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

#include <array>
#include <memory>

namespace Engine {

class Texture;

class UIImage : public Graphic {
public:
    enum class FillMethods { None, Horizontal, Vertical };

    std::shared_ptr<Texture> Sprite; ///< None draws a flat shape.
    /// Texture window: (u, v) of the top-left and of the bottom-right corner, v downwards.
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
};

} // namespace Engine
