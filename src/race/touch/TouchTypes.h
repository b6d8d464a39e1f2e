/// Registers the touch driving controls' component types with the content loader.
#pragma once

namespace Tandor {
void RegisterTouchTypes();
}
