/// Makes the run-time track components known by name to content and baked scenes.
#pragma once

namespace Tandor {

/// Safe to call more than once; also registers the collision types a track scene holds.
void RegisterTrackTypes();

} // namespace Tandor
