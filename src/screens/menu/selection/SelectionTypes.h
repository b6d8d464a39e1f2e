/// Makes the campaign browsing screens, their buttons and rating widgets known to content.
#pragma once

namespace Tandor {

void RegisterSelectionTypes();

} // namespace Tandor
