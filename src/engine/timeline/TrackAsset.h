/// A row of a timeline: clips that drive one bound object through the track's mixer, and markers.
#pragma once

#include "engine/timeline/Marker.h"
#include "engine/timeline/TimelineClip.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Object;
class PlayableGraph;

class TrackAsset {
public:
    virtual ~TrackAsset() = default;

    std::string Name;   ///< Unique within its timeline: directors bind tracks by name.
    bool Muted = false; ///< A muted track builds no mixer and passes no markers.
    /// What the track drives when its director has no binding for it: the descendant of the director's
    /// object at this "/"-separated path, "." for that object itself, nothing when empty.
    std::string BindingPath;
    /// Seconds added to every clip and marker of the track as it is read, so that one shared track can be
    /// placed anywhere on a timeline. It is folded into their times at once and reads back as 0.
    double Offset = 0;
    std::vector<TimelineClip> Clips;
    std::vector<std::unique_ptr<Marker>> Markers;
    /// Tracks grouped under this one. Each has a mixer of its own, and drives what this track drives
    /// unless the director binds it itself.
    std::vector<std::unique_ptr<TrackAsset>> SubTracks;

    /// The track this one sits under, or null for a top-level track; known once its timeline has been
    /// walked (as a director does when it builds a graph).
    const TrackAsset* Parent() const { return mParent; }

    /// The track's mixer, made once per graph with one input per clip. The default mixes nothing.
    virtual std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableGraph& graph, Object* owner,
                                                                int inputCount);
    /// One clip's behaviour; the default asks the clip's asset.
    virtual std::unique_ptr<PlayableBehaviour> CreateClipBehaviour(PlayableGraph& graph, Object* owner,
                                                                   TimelineClip& clip);

    /// Seconds at which its last clip or marker ends, sub-tracks included; 0 when empty.
    double End() const;

    static void Describe(FieldTable<TrackAsset>& fields);
    /// Folds Offset into the times. A derived track with a hook of its own calls this one too.
    void OnAfterDeserialize();

    TimelineClip& AddClip(double start, double duration, std::unique_ptr<PlayableAsset> asset = nullptr) {
        TimelineClip& clip = Clips.emplace_back();
        clip.Start = start;
        clip.Duration = duration;
        clip.Asset = std::move(asset);
        return clip;
    }

    template <typename T>
    T& AddMarker(double time) {
        auto marker = std::make_unique<T>();
        marker->Time = time;
        T& ref = *marker;
        Markers.push_back(std::move(marker));
        return ref;
    }

    template <typename T = TrackAsset>
    // The name is moved in; clang-tidy misses moves into a member of the template's type.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    T& AddSubTrack(std::string name = {}) {
        auto track = std::make_unique<T>();
        track->Name = std::move(name);
        track->mParent = this;
        T& ref = *track;
        SubTracks.push_back(std::move(track));
        return ref;
    }

    /// Calls visit(TrackAsset&) on this track, then its sub-tracks depth first, noting their parents.
    template <typename F>
    void Visit(F&& visit) {
        visit(*this);
        for (auto& sub : SubTracks)
            if (sub) {
                sub->mParent = this;
                sub->Visit(visit);
            }
    }

private:
    void Shift(double seconds);

    const TrackAsset* mParent = nullptr;
};

} // namespace Engine
