/// Makes the help screens (paged tutorials, subtitles) known to content.
#pragma once

namespace Tandor {

void RegisterTutorialTypes();

} // namespace Tandor
