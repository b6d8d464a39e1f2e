/// Makes the race's components and assets known to content and baked scenes.
#pragma once

namespace Tandor {

void RegisterRaceTypes();

} // namespace Tandor
