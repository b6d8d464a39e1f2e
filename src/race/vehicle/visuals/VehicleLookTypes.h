/// Registers the car's looks, effects and sound types for content.
#pragma once

namespace Tandor {

void RegisterVehicleLookTypes();

} // namespace Tandor
