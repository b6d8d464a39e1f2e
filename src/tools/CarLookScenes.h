/// Development scenes of the car's looks: the car on a real track, driven by the autopilot from
/// a chase view, caught in a drift, a boost or a wall hit, and the replay ghost beside it.
#pragma once

#include "tools/DevelopmentScenes.h"

#include <vector>

namespace Tandor::Tools {

std::vector<DevelopmentScene> CarLookScenes();

} // namespace Tandor::Tools
