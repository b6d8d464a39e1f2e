/// A point in time on a timeline that the director reports to its receivers when playback passes it.
#pragma once

#include "engine/core/fields/FieldTable.h"

namespace Engine {

class Marker {
public:
    virtual ~Marker() = default;

    double Time = 0; ///< Seconds from the start of the timeline.

    static void Describe(FieldTable<Marker>& fields);
};

} // namespace Engine
