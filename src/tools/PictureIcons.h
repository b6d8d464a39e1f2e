/// The flat icons of the menus, drawn in the game's palette: tier gauges, tier trophies and the
/// daily missions' badges.
#pragma once

#include "engine/render/Image.h"

#include <optional>
#include <string>

namespace Tandor::Tools {

/// Square side of every icon, in pixels.
inline constexpr int kIconSize = 128;

/// A gauge whose needle and arc rise with the tier: rank 0 is the first tier of its region.
Engine::Image DrawTierIcon(int rank);
/// The trophy a tier's last level rewards, in the tier's colour.
Engine::Image DrawTierReward(int rank);
/// The icon for a mission picture's id ("Mission_Races", "Mission_MedalsGold", …); nothing for an
/// id it has no drawing for.
std::optional<Engine::Image> DrawMissionIcon(const std::string& imageId);

} // namespace Tandor::Tools
