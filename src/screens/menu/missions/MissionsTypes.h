/// Makes the daily missions screen and its widgets known to content.
#pragma once

namespace Tandor {

void RegisterMissionsTypes();

} // namespace Tandor
