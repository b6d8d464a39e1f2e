/// The offer to turn a Basic VIP pass into a Premium one for premium currency, priced by the
/// whole minutes the pass has left. The store and the upgrade question price it the same way.
#pragma once
#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

#include <optional>

namespace Tandor {

class PlayerData;
class TitleData;

struct VIPUpgradeOffer {
    int Cost = 0; ///< Premium currency.
    Engine::TimeSpan Remaining;
    Engine::DateTime Expiration; ///< UTC end of the Basic pass.

    /// floor(costPerMinute × whole minutes): the part minute is dropped before multiplying.
    static int CostFor(Engine::TimeSpan remaining, float costPerMinute);
    /// Only while the player holds an unexpired Basic pass.
    static std::optional<VIPUpgradeOffer> Find(const PlayerData& player, const TitleData& title);
};

} // namespace Tandor
