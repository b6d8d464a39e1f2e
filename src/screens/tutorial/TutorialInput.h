/// Whether the player pressed anything this frame: a key, a mouse button, a finger or a pad
/// button. What the help screens wait for between their lines and pages.
#pragma once

namespace Tandor {

bool AnyPressThisFrame();

} // namespace Tandor
