/// The colours of the track's world, written as sRGB and held linear for lighting.
#pragma once

#include "engine/core/Color.h"

#include <cmath>

namespace Tandor::TrackPalette {

// Text that does not parse gives white. The power 2.2 approximates the sRGB curve, so a channel of
// 0.5 becomes about 0.218, while alpha passes unchanged. The result is already linear, and
// converting it again would darken it twice.
inline Engine::Color Srgb(const char* hex) {
    const Engine::Color c = Engine::Color::FromHex(hex).value_or(Engine::Color::White());
    auto lin = [](float v) { return std::pow(v, 2.2f); };
    return {lin(c.r), lin(c.g), lin(c.b), c.a};
}

// As inline variables these are one object each for the whole program, computed when it starts.
inline const Engine::Color Asphalt = Srgb("#3B3E4C");
inline const Engine::Color AsphaltLight = Srgb("#444858");
inline const Engine::Color Line = Srgb("#E9ECF5");
inline const Engine::Color KerbRed = Srgb("#F0425E");
inline const Engine::Color KerbWhite = Srgb("#F4F6FC");
inline const Engine::Color Wall = Srgb("#D5DBEA");
inline const Engine::Color WallShade = Srgb("#A9B1C8");
inline const Engine::Color WallLine = Srgb("#2F7BFF");
inline const Engine::Color Concrete = Srgb("#9A9DB4");
inline const Engine::Color ConcreteDark = Srgb("#6E7290");
inline const Engine::Color Grass = Srgb("#5DB06E");
inline const Engine::Color GrassDark = Srgb("#4E9E61");
inline const Engine::Color Earth = Srgb("#8A6A58");
inline const Engine::Color Boost = Srgb("#35D0FF");
inline const Engine::Color BoostHot = Srgb("#FFC93C");
inline const Engine::Color Drift = Srgb("#B46BFF");
// Has the same value as BoostHot but stands alone, so either can change without the other.
inline const Engine::Color Sign = Srgb("#FFC93C");
inline const Engine::Color SignDark = Srgb("#1B1E27");
inline const Engine::Color Lamp = Srgb("#FFF1C8");

} // namespace Tandor::TrackPalette
