/// Chains tasks one after another, each made only when its turn comes.
#pragma once

#include "engine/scene/Task.h"

#include <functional>
#include <vector>

namespace Tandor {

class RoutineUtils {
public:
    using RoutineFactory = std::function<Engine::Task()>;

    /// One task that runs each routine to its end in order; an empty list ends at once. A
    /// factory that is empty or makes no task is skipped.
    static Engine::Task ChainRoutines(std::vector<RoutineFactory> routines);
};

} // namespace Tandor
