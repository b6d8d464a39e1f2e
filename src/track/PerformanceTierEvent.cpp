/*
 * Holds one process-wide current tier and one event in function-local statics, which are built on
 * first use.
 */
#include "track/PerformanceTierEvent.h"

namespace Tandor {

namespace {
std::optional<PerformanceTier>& CurrentSlot() {
    static std::optional<PerformanceTier> current;
    return current;
}
} // namespace

Engine::Event<const PerformanceTier&>& PerformanceTierEvent::Applied() {
    static Engine::Event<const PerformanceTier&> event;
    return event;
}

const std::optional<PerformanceTier>& PerformanceTierEvent::Current() {
    return CurrentSlot();
}

void PerformanceTierEvent::Raise(const PerformanceTier& tier) {
    CurrentSlot() = tier;
    // The tier is stored first, so a listener that calls Current() already sees the new one.
    // Listeners receive a reference to the stored copy, not to the caller's object.
    Applied().Invoke(*CurrentSlot());
}

void PerformanceTierEvent::ResetCurrent() {
    CurrentSlot().reset();
}

} // namespace Tandor
