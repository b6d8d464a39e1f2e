/*
 * Turns the unmuted tracks of a timeline into playables and drives them at a given time.
 * Construction makes a mixer per track and a behaviour per clip, then works out once where clips
 * blend and what stretch of time each covers. Evaluate turns those results into weights and local
 * times, sends play and pause when coverage changes, and runs a track's mixer after its clips. The
 * asset lists its live graphs, so its destructor can have them dropped while the tracks still
 * exist.
 */
#include "engine/timeline/PlayableGraph.h"

#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"

#include <limits>
#include <numeric>

namespace Engine {

PlayableGraph::PlayableGraph(PlayableDirector& director, TimelineAsset& asset)
    : mDirector(director), mAsset(asset) {
    asset.mGraphs.push_back(this);
    for (const auto& top : asset.Tracks) {
        if (!top || top->Muted) continue;
        // A muted track silences its sub-tracks with it.
        top->Visit([&](TrackAsset& track) {
            for (const TrackAsset* up = &track; up; up = up->Parent())
                if (up->Muted) return;
            Build(track);
        });
    }
}

PlayableGraph::~PlayableGraph() {
    std::erase(mAsset.mGraphs, this);
    for (auto& playable : mPlayables)
        if (playable->GetBehaviour()) playable->GetBehaviour()->OnPlayableDestroy(*playable);
}

void PlayableGraph::Build(TrackAsset& track) {
    TrackState state;
    state.Track = &track;
    const int count = static_cast<int>(track.Clips.size());
    // The mixer is made before its clips, so the start, stop and destroy callbacks, which walk
    // mPlayables in order, reach it ahead of them.
    state.Mixer = &Make(track.CreateTrackMixer(*this, Owner(), count));
    for (TimelineClip& clip : track.Clips) {
        ClipState clipState;
        clipState.Clip = &clip;
        clipState.Node = &Make(track.CreateClipBehaviour(*this, Owner(), clip));
        clipState.Node->Duration = clip.GetDuration();
        // Input i of the mixer belongs to clip i; Evaluate relies on this when it writes the
        // weights.
        state.Mixer->Inputs.push_back({clipState.Node, 0});
        state.Clips.push_back(clipState);
    }
    ResolveCoverage(state);
    mTracks.push_back(std::move(state));
}

Playable& PlayableGraph::Make(std::unique_ptr<PlayableBehaviour> behaviour) {
    // A null from a track hook becomes an empty behaviour, so Evaluate and Stop can call
    // GetBehaviour() without a test.
    if (!behaviour) behaviour = std::make_unique<PlayableBehaviour>();
    mPlayables.push_back(std::make_unique<Playable>(std::move(behaviour)));
    return *mPlayables.back();
}

Object* PlayableGraph::Owner() const {
    return &mDirector.GetSceneObject();
}

Object* PlayableGraph::Resolve(std::string_view referenceName) const {
    return mDirector.GetReferenceValue(referenceName);
}

Playable* PlayableGraph::Mixer(int track) const {
    if (track < 0 || track >= TrackCount()) return nullptr;
    return mTracks[static_cast<size_t>(track)].Mixer;
}

const TrackAsset* PlayableGraph::Track(int track) const {
    if (track < 0 || track >= TrackCount()) return nullptr;
    return mTracks[static_cast<size_t>(track)].Track;
}

// Overlapping neighbours cross-fade over their overlap; gaps belong to the earlier clip's post-extrapolation
// when it has one, else to the later clip's pre-extrapolation.
void PlayableGraph::ResolveCoverage(TrackState& state) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Indices are sorted instead of the clips, because state.Clips must stay in mixer input order.
    // The stable sort keeps clips with equal starts in authored order.
    std::vector<size_t> order(state.Clips.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return state.Clips[a].Clip->Start < state.Clips[b].Clip->Start;
    });
    for (size_t k = 0; k < order.size(); ++k) {
        ClipState& c = state.Clips[order[k]];
        c.CoverFrom = c.Clip->Start;
        c.CoverTo = c.Clip->End();
        if (k + 1 < order.size()) {
            ClipState& next = state.Clips[order[k + 1]];
            // Clips at 0 to 4 and 3 to 6 overlap by 1 second and cross-fade from 3 to 4. The caps
            // matter when one clip lies inside another: 0 to 10 and 2 to 4 overlap by 8, but the
            // second blends in over its own 2 seconds.
            const double overlap = c.Clip->End() - next.Clip->Start;
            if (overlap > 0) {
                c.BlendOut = std::min(overlap, c.Clip->GetDuration());
                next.BlendIn = std::min(overlap, next.Clip->GetDuration());
            }
        }
    }
    for (size_t k = 0; k < order.size(); ++k) {
        ClipState& c = state.Clips[order[k]];
        const bool hasNext = k + 1 < order.size();
        const double nextStart = hasNext ? state.Clips[order[k + 1]].Clip->Start : inf;
        // A clip ending at 2 with the next starting at 5 covers up to 5, and the last clip covers
        // without end. The max keeps a clip's own end when the next one overlaps it.
        if (c.Clip->PostExtrapolation != ClipExtrapolation::None) c.CoverTo = std::max(c.CoverTo, nextStart);
        const bool previousFills =
            k > 0 && state.Clips[order[k - 1]].Clip->PostExtrapolation != ClipExtrapolation::None;
        const double previousEnd = k > 0 ? state.Clips[order[k - 1]].Clip->End() : -inf;
        // Reaches back to the previous clip's end, or without limit for the first clip.
        if (c.Clip->PreExtrapolation != ClipExtrapolation::None && !previousFills)
            c.CoverFrom = std::min(c.CoverFrom, previousEnd);
    }
}

void PlayableGraph::Evaluate(double time, const FrameInfo& frame) {
    if (!mStarted) {
        mStarted = true;
        for (auto& playable : mPlayables)
            playable->GetBehaviour()->OnGraphStart(*playable);
    }
    for (TrackState& track : mTracks) {
        Object* bound = mDirector.GetBinding(track.Track);
        for (size_t i = 0; i < track.Clips.size(); ++i) {
            ClipState& c = track.Clips[i];
            Playable& node = *c.Node;
            const bool inside = time >= c.Clip->Start && time <= c.Clip->End();
            const bool current = time >= c.CoverFrom && time <= c.CoverTo;
            float weight = 0;
            // Ramps apply only inside the clip; in a gap it covers by extrapolation it has full
            // weight, and elsewhere 0.
            if (inside)
                weight = c.Clip->WeightAt(time, c.BlendIn, c.BlendOut);
            else if (current)
                weight = 1;
            node.Time = c.Clip->ExtrapolatedLocalTime(time);
            track.Mixer->Inputs[i].Weight = weight;

            FrameInfo clipFrame = frame;
            clipFrame.Weight = weight;
            PlayableBehaviour& behaviour = *node.GetBehaviour();
            // Play and pause fire only on a change of coverage. A clip that loses coverage gets
            // its pause with weight 0 and no frame callbacks after it.
            if (current && !node.Current) behaviour.OnBehaviourPlay(node, clipFrame);
            if (!current && node.Current) behaviour.OnBehaviourPause(node, clipFrame);
            node.Current = current;
            if (current) {
                behaviour.PrepareFrame(node, clipFrame);
                behaviour.ProcessFrame(node, clipFrame, bound);
            }
        }
        // Mixers run on every evaluation and see every input, weight 0 included.
        Playable& mixer = *track.Mixer;
        mixer.Time = time;
        mixer.GetBehaviour()->PrepareFrame(mixer, frame);
        mixer.GetBehaviour()->ProcessFrame(mixer, frame, bound);
    }
}

void PlayableGraph::Stop() {
    // A second Stop, or one before the first evaluation, does nothing; the next Evaluate after a
    // Stop sends OnGraphStart again.
    if (!mStarted) return;
    mStarted = false;
    for (TrackState& track : mTracks)
        for (ClipState& c : track.Clips)
            if (c.Node->Current) {
                c.Node->Current = false;
                c.Node->GetBehaviour()->OnBehaviourPause(*c.Node, FrameInfo{});
            }
    for (auto& playable : mPlayables)
        playable->GetBehaviour()->OnGraphStop(*playable);
}

} // namespace Engine
