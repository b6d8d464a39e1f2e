/// Conversions between the sRGB colours that pictures and the palette are written in and the
/// linear colours the lit world is computed in (the picture is encoded back when shown).
#pragma once

#include "engine/core/Color.h"

#include <string_view>

namespace Engine::ColorSpace {

/// Gamma 2.2 on red, green and blue; alpha is kept.
Color SrgbToLinear(Color c);
Color LinearToSrgb(Color c);
/// "#RRGGBB" or "#RRGGBBAA" as written in the palette, made linear; white when it does not parse.
Color LinearFromHex(std::string_view hex);

} // namespace Engine::ColorSpace
