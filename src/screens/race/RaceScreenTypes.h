/// Makes the race screens' components known by name to content.
#pragma once

namespace Tandor {

/// Safe to call more than once.
void RegisterRaceScreenTypes();

} // namespace Tandor
