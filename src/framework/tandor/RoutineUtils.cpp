/*
 * Awaits tasks in list order; the list is taken by value, so it outlives each suspension.
 */
#include "framework/tandor/RoutineUtils.h"

namespace Tandor {

Engine::Task RoutineUtils::ChainRoutines(std::vector<RoutineFactory> routines) {
    for (auto& factory : routines) {
        if (!factory) continue;
        Engine::Task routine = factory();
        if (routine.Valid()) co_await routine;
    }
}

} // namespace Tandor
