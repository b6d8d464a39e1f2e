/// Switches of the track tools that change what a build writes (the drawing switches live with
/// the collision debug tools).
#pragma once

namespace Tandor {

struct TrackToolSwitches {
    static inline bool DisableGrass = false;
    static inline bool DisableEnvVolumeCollision = false;
};

} // namespace Tandor
