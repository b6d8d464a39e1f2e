#include "engine/timeline/TimelineAsset.h"

namespace Engine {

double TimelineAsset::Duration() const {
    if (FixedDuration >= 0) return FixedDuration;
    double end = 0;
    for (const auto& track : Tracks)
        if (track) end = std::max(end, track->End());
    for (const auto& marker : Markers)
        if (marker) end = std::max(end, marker->Time);
    return end;
}

} // namespace Engine
