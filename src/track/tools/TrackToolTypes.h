/// Makes the authoring components of the track tools known by name, so that templates of segments
/// and environments can be copied into a build.
#pragma once

namespace Tandor {

/// Safe to call more than once; registers the run-time track types too.
void RegisterTrackToolTypes();

} // namespace Tandor
