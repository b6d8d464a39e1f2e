/// The game's changes of graphics tier. The settings that choose a tier live in the game data,
/// above the race; they raise each applied tier here, where the race hub and the track parts can
/// hear it without knowing the settings.
#pragma once

#include "engine/scene/Event.h"
#include "track/PerformanceTier.h"

#include <optional>

namespace Tandor {

class PerformanceTierEvent {
public:
    static Engine::Event<const PerformanceTier&>& Applied();
    /// The tier raised last; none before the first.
    static const std::optional<PerformanceTier>& Current();
    /// Keeps the tier as the current one, then tells every listener.
    static void Raise(const PerformanceTier& tier);
    /// Forgets the current tier (tests start from none).
    static void ResetCurrent();
};

} // namespace Tandor
