/// The live form of one timeline on one director: a mixer per track, a behaviour per clip, evaluated at a
/// time.
#pragma once

#include "engine/timeline/Playable.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class Object;
class PlayableDirector;
class TimelineAsset;
class TrackAsset;
class TimelineClip;

class PlayableGraph {
public:
    /// Builds the mixers and clip behaviours at once; the track hooks may ask the director for bindings.
    PlayableGraph(PlayableDirector& director, TimelineAsset& asset);
    /// Destroys every playable, telling each behaviour first.
    ~PlayableGraph();
    PlayableGraph(const PlayableGraph&) = delete;
    PlayableGraph& operator=(const PlayableGraph&) = delete;

    PlayableDirector& Director() const { return mDirector; }
    TimelineAsset& Asset() const { return mAsset; }
    /// The director's object, handed to track and clip hooks as the owner.
    Object* Owner() const;
    /// A named object reference of the director, as clips resolve their exposed references.
    Object* Resolve(std::string_view referenceName) const;

    int TrackCount() const { return static_cast<int>(mTracks.size()); }
    /// The mixer of the i-th unmuted track (sub-tracks follow their parent), or null for a bad index.
    Playable* Mixer(int track) const;
    const TrackAsset* Track(int track) const;

    /// Sets every clip's weight and local time for the timeline time, then runs clips and mixers.
    void Evaluate(double time, const FrameInfo& frame);
    /// Pauses the clips that are current and tells every behaviour the graph has stopped.
    void Stop();

private:
    struct ClipState {
        TimelineClip* Clip = nullptr;
        Playable* Node = nullptr;
        double BlendIn = 0, BlendOut = 0;  ///< Seconds of overlap with the neighbours.
        double CoverFrom = 0, CoverTo = 0; ///< Timeline range in which the clip is current.
    };
    struct TrackState {
        TrackAsset* Track = nullptr;
        Playable* Mixer = nullptr;
        std::vector<ClipState> Clips; ///< In the track's clip order, which is the mixer's input order.
    };

    void Build(TrackAsset& track);
    Playable& Make(std::unique_ptr<PlayableBehaviour> behaviour);
    void ResolveCoverage(TrackState& state);

    PlayableDirector& mDirector;
    TimelineAsset& mAsset;
    std::vector<std::unique_ptr<Playable>> mPlayables;
    std::vector<TrackState> mTracks;
    bool mStarted = false;
};

} // namespace Engine
