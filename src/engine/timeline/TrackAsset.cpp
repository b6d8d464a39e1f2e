/*
 * Supplies the default behaviours for tracks and clips, and keeps track times in timeline seconds.
 * After loading, a track's offset is folded into its clips, markers and sub-tracks, so End and the
 * graph can use the stored times directly.
 */
#include "engine/timeline/TrackAsset.h"

#include "engine/timeline/PlayableGraph.h"

#include <cmath>

namespace Engine {

std::unique_ptr<PlayableBehaviour> PlayableAsset::CreateBehaviour(PlayableGraph&, Object*) {
    return std::make_unique<PlayableBehaviour>();
}

std::unique_ptr<PlayableBehaviour> TrackAsset::CreateTrackMixer(PlayableGraph&, Object*, int) {
    return std::make_unique<PlayableBehaviour>();
}

std::unique_ptr<PlayableBehaviour> TrackAsset::CreateClipBehaviour(PlayableGraph& graph, Object* owner,
                                                                   TimelineClip& clip) {
    if (clip.Asset) return clip.Asset->CreateBehaviour(graph, owner);
    return std::make_unique<PlayableBehaviour>();
}

void TrackAsset::Describe(FieldTable<TrackAsset>& fields) {
    fields.Add("Name", &TrackAsset::Name);
    fields.Add("Muted", &TrackAsset::Muted);
    fields.Add("BindingPath", &TrackAsset::BindingPath);
    fields.Add("Offset", &TrackAsset::Offset);
    fields.Add("Clips", &TrackAsset::Clips);
    fields.Add("Markers", &TrackAsset::Markers);
    fields.Add("SubTracks", &TrackAsset::SubTracks);
}

void TrackAsset::OnAfterDeserialize() {
    // A non-finite offset is dropped, since adding it would spoil the time of every clip and
    // marker below.
    if (Offset == 0 || !std::isfinite(Offset)) {
        Offset = 0;
        return;
    }
    // Sub-tracks were read first and have folded their own offsets already; this one moves them too.
    Shift(Offset);
    // Cleared so that the shift cannot be applied twice. With offsets of 2 on a track and 1 on its
    // sub-track, a sub-track clip at 0 moves to 1, then to 3.
    Offset = 0;
}

void TrackAsset::Shift(double seconds) {
    for (TimelineClip& clip : Clips)
        clip.Start += seconds;
    for (auto& marker : Markers)
        if (marker) marker->Time += seconds;
    for (auto& sub : SubTracks)
        if (sub) sub->Shift(seconds);
}

double TrackAsset::End() const {
    // An empty track ends at 0. Muted is not looked at, so muting a track does not shorten the
    // timeline.
    double end = 0;
    for (const TimelineClip& clip : Clips)
        end = std::max(end, clip.End());
    for (const auto& marker : Markers)
        if (marker) end = std::max(end, marker->Time);
    for (const auto& sub : SubTracks)
        if (sub) end = std::max(end, sub->End());
    return end;
}

} // namespace Engine
