/// A point in time on a timeline that the director reports to its receivers when playback passes it.
#pragma once

namespace Engine {

class Marker {
public:
    virtual ~Marker() = default;

    double Time = 0; ///< Seconds from the start of the timeline.
};

} // namespace Engine
