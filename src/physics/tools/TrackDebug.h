/// Debug switches of the track and collision tools.
#pragma once

namespace Tandor {

struct TrackDebug {
    /// Draws every collision shape's world box and geometry.
    static inline bool DisplayTrackCollision = false;
};

} // namespace Tandor
