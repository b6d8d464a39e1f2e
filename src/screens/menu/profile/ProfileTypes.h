/// Makes the profile screen, its pages and region widgets known to content.
#pragma once

namespace Tandor {

void RegisterProfileTypes();

} // namespace Tandor
