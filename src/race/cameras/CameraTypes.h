/// Registers the race cameras' component types for content and baked scenes.
#pragma once

namespace Tandor {

void RegisterCameraTypes();

} // namespace Tandor
