/*
 * Decides whether the player's pass can be upgraded now, and prices the time it has left. Find
 * checks the pass before reading it and leaves the sum to CostFor.
 */
#include "screens/menu/store/VIPUpgradeOffer.h"

#include "gamedata/Globals.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"

#include <cmath>

namespace Tandor {

int VIPUpgradeOffer::CostFor(Engine::TimeSpan remaining, float costPerMinute) {
    if (remaining.Ticks <= 0) return 0;
    // The started minute is not charged: the fraction goes before the price is applied.
    const int64_t wholeMinutes = remaining.Ticks / Engine::TimeSpan::TicksPerMinute;
    // At 0.5 a minute, 7 minutes 40 seconds count as 7 minutes, which makes 3.5 and costs 3.
    return int(std::floor(double(costPerMinute) * double(wholeMinutes)));
}

std::optional<VIPUpgradeOffer> VIPUpgradeOffer::Find(const PlayerData& player, const TitleData& title) {
    if (player.VIPLevel != VIPLevels::Basic || !player.ActiveVIP || player.ActiveVIP->HasExpired())
        return std::nullopt;
    VIPUpgradeOffer offer;
    offer.Remaining = player.ActiveVIP->TimeRemaining();
    offer.Expiration = player.ActiveVIP->Expiration;
    offer.Cost = CostFor(offer.Remaining, title.Parameters.PremiumUpgradeCostPerMinute);
    return offer;
}

} // namespace Tandor
