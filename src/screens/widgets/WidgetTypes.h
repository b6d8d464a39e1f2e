/// Makes the widget kit's components known by name to content.
#pragma once

namespace Tandor {

/// Safe to call more than once.
void RegisterWidgetTypes();

} // namespace Tandor
