/*
 * Has the graphs still playing an asset dropped before its tracks go, and works out how long the
 * timeline lasts.
 */
#include "engine/timeline/TimelineAsset.h"

#include "engine/timeline/PlayableDirector.h"

namespace Engine {

TimelineAsset::~TimelineAsset() {
    while (!mGraphs.empty()) {
        // A destroyed graph erases itself from mGraphs, so a smaller size shows that the director
        // let it go.
        const size_t before = mGraphs.size();
        mGraphs.back()->Director().OnAssetDestroyed();
        if (mGraphs.size() == before) mGraphs.pop_back(); // never loop on a graph that will not go
    }
}

void TimelineAsset::Describe(FieldTable<TimelineAsset>& fields) {
    fields.Base<Asset>();
    fields.Add("FixedDuration", &TimelineAsset::FixedDuration);
    fields.Add("Tracks", &TimelineAsset::Tracks);
    fields.Add("Markers", &TimelineAsset::Markers);
}

double TimelineAsset::Duration() const {
    // A fixed length of 0 counts as set.
    if (FixedDuration >= 0) return FixedDuration;
    double end = 0;
    for (const auto& track : Tracks)
        if (track) end = std::max(end, track->End());
    for (const auto& marker : Markers)
        if (marker) end = std::max(end, marker->Time);
    return end;
}

} // namespace Engine
