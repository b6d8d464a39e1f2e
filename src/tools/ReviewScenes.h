/// The car review stand and the touch timing test, as `tandor-tools view` scenes.
#pragma once

#include "tools/DevelopmentScenes.h"

#include <vector>

namespace Tandor::Tools {

std::vector<DevelopmentScene> ReviewScenes();

} // namespace Tandor::Tools
