/// Makes the menus' screens, dialogs, overlays and views known to content by name.
#pragma once

namespace Tandor {

/// Safe to call more than once.
void RegisterMenuTypes();

} // namespace Tandor
