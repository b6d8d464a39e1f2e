/*
 * Checks what a playing graph hands to its mixers and clips: input weights, local times and start,
 * stop and destroy calls. A recording track makes a mixer that copies its inputs on each
 * evaluation, and its clips make probes that log their callbacks. Both write into storage owned by
 * the track, so the tests read results straight from the track after moving the director. The
 * asset that owns the track must therefore outlive the graph built from it.
 */
#include "TimelineFixture.h"

#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

/// One clip's behaviour, noting what the graph tells it.
struct ClipProbe : PlayableBehaviour {
    // Borrowed from the track and used without a null check, so the asset must set it before the
    // graph makes any call.
    std::vector<std::string>* Log = nullptr;
    std::string Name;
    void OnBehaviourPlay(Playable&, const FrameInfo&) override { Log->push_back(Name + " play"); }
    void OnBehaviourPause(Playable&, const FrameInfo&) override { Log->push_back(Name + " pause"); }
    void OnPlayableDestroy(Playable&) override { Log->push_back(Name + " destroy"); }
};

// Stands as the clip's content. Each probe gets the shared log pointer and its own name, so lines
// from several clips land in one list in call order.
struct ProbeAsset : PlayableAsset {
    std::vector<std::string>* Log = nullptr;
    std::string Name;
    std::unique_ptr<PlayableBehaviour> CreateBehaviour(PlayableGraph&, Object*) override {
        auto probe = std::make_unique<ClipProbe>();
        probe->Log = Log;
        probe->Name = Name;
        return probe;
    }
};

struct Sample {
    std::vector<float> Weights;
    std::vector<double> Times;
    std::vector<std::string> Names;
};

/// A mixer that records what it is given each evaluation.
struct RecordingMixer : PlayableBehaviour {
    Sample* Last = nullptr;
    void ProcessFrame(Playable& playable, const FrameInfo&, Object*) override {
        *Last = {};
        // Inputs are recorded even at zero weight and in index order, so a clip that is not
        // current still has an entry the tests can check.
        for (int i = 0; i < playable.GetInputCount(); ++i) {
            Last->Weights.push_back(playable.GetInputWeight(i));
            Last->Times.push_back(playable.GetInput(i)->GetTime());
            // The result is dereferenced unchecked, so each clip on a recording track must come
            // from ProbeAsset, as Add ensures.
            Last->Names.push_back(playable.GetInput(i)->GetBehaviour<ClipProbe>()->Name);
        }
    }
};

struct RecordingTrack : TrackAsset {
    Sample Last;
    std::vector<std::string> Log;
    std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableGraph&, Object*, int) override {
        auto mixer = std::make_unique<RecordingMixer>();
        mixer->Last = &Last;
        return mixer;
    }
    // The clip takes ownership of the asset, while the log pointer leads back to this track. Clips
    // keep the order of the Add calls, which becomes the mixer's input order.
    void Add(std::string name, double start, double duration) {
        TimelineClip clip;
        clip.Start = start;
        clip.Duration = duration;
        auto asset = std::make_unique<ProbeAsset>();
        asset->Log = &Log;
        asset->Name = std::move(name);
        clip.Asset = std::move(asset);
        Clips.push_back(std::move(clip));
    }
};

using GraphTest = TimelineTesting::TimelineFixture;

} // namespace

TEST_F(GraphTest, MixerSeesEveryInputWithOverlapWeightsAndLocalTimes) {
    auto asset = std::make_unique<TimelineAsset>();
    auto& track = asset->AddTrack<RecordingTrack>("ui");
    track.Add("b", 1.0, 1.0); // authored after "a" on the timeline, first in input order
    track.Add("a", 0.0, 1.5);
    PlayableDirector& director = MakeDirector();
    director.Play(asset.get(), DirectorWrapMode::Hold, 0);

    struct Case {
        double time;
        std::vector<float> weights; // input order: b, a
        std::vector<double> times;
    };
    // "b" covers 1.0 to 2.0 and "a" 0.0 to 1.5. At 1.25 the overlap is half done, so both weigh
    // 0.5 and b's local time is 1.25 - 1.0 = 0.25. Outside its span a clip weighs 0 and its time
    // stays at the nearer edge: 0 for "b" at 0.5, 1.5 for "a" at 1.75.
    const Case cases[] = {
        {0.5, {0, 1}, {0, 0.5}},
        {1.25, {0.5f, 0.5f}, {0.25, 1.25}}, // overlap 1.0 … 1.5 cross-fades
        {1.75, {1, 0}, {0.75, 1.5}},
    };
    for (const Case& c : cases) {
        director.SetTime(c.time);
        director.Evaluate();
        EXPECT_EQ(track.Last.Names, (std::vector<std::string>{"b", "a"}));
        ASSERT_EQ(track.Last.Weights.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_FLOAT_EQ(track.Last.Weights[i], c.weights[i]) << c.time;
            EXPECT_DOUBLE_EQ(track.Last.Times[i], c.times[i]) << c.time;
        }
    }
}

TEST_F(GraphTest, AGapBelongsToTheEarlierClipsHoldElseToTheLaterOnes) {
    using E = ClipExtrapolation;
    struct Case {
        E aPost, bPre;
        double time;
        std::vector<float> weights; // a, b
    };
    // "a" covers 0 to 1 and "b" 2 to 3, so 1.5 is in the gap. When both would hold there, the
    // earlier clip wins; when neither does, both weigh 0.
    const Case cases[] = {
        {E::Hold, E::Hold, 1.5, {1, 0}}, {E::None, E::Hold, 1.5, {0, 1}}, {E::None, E::None, 1.5, {0, 0}},
        {E::None, E::Hold, -1, {0, 0}}, // a later clip's hold reaches back only to the clip before it
        {E::Hold, E::None, 9, {0, 1}},  // the last clip's hold reaches on without end
    };
    for (const Case& c : cases) {
        auto asset = std::make_unique<TimelineAsset>();
        auto& track = asset->AddTrack<RecordingTrack>();
        track.Add("a", 0, 1);
        track.Add("b", 2, 1);
        track.Clips[0].PostExtrapolation = c.aPost;
        track.Clips[1].PreExtrapolation = c.bPre;
        // Fixed for every case, so that time 9, well past the end of "b" at 3, still gives it full
        // weight.
        track.Clips[1].PostExtrapolation = E::Hold;
        PlayableDirector& director = MakeDirector();
        director.Play(asset.get(), DirectorWrapMode::Hold, c.time);
        director.Evaluate();
        EXPECT_EQ(track.Last.Weights, c.weights)
            << static_cast<int>(c.aPost) << static_cast<int>(c.bPre) << " at " << c.time;
    }
}

TEST_F(GraphTest, ClipsAreToldWhenTheyStartStopAndGo) {
    auto asset = std::make_unique<TimelineAsset>();
    auto& track = asset->AddTrack<RecordingTrack>();
    track.Add("x", 0.5, 0.5);
    track.Clips[0].PostExtrapolation = ClipExtrapolation::Hold;
    asset->FixedDuration = 2;
    PlayableDirector& director = MakeDirector();
    director.Play(asset.get(), DirectorWrapMode::None, 0);
    // The ticks reach 0.25, 0.75 and 1.25, then stop at the fixed 2.0. The clip covers 0.5 to 1.0,
    // and being held past 1.0 must bring neither a pause nor a second play.
    director.Tick(0.25);
    director.Tick(0.5); // enters the clip
    director.Tick(0.5); // held after its end: still current, full weight
    EXPECT_FLOAT_EQ(track.Last.Weights[0], 1);
    director.Tick(5); // the end of the timeline stops the graph
    EXPECT_EQ(track.Log, (std::vector<std::string>{"x play", "x pause"}));
    EXPECT_FALSE(director.IsPlaying());

    auto empty = std::make_unique<TimelineAsset>();
    // Changing the asset tears down the old graph, which makes the probe log its destruction. The
    // old asset is still in scope, so its log can be read.
    director.SetAsset(empty.get());
    EXPECT_EQ(track.Log.back(), "x destroy");
}

TEST_F(GraphTest, MutedTracksAndEmptyDirectorsDoNothing) {
    auto asset = std::make_unique<TimelineAsset>();
    auto& muted = asset->AddTrack<RecordingTrack>();
    muted.Add("m", 0, 1);
    muted.Muted = true;
    PlayableDirector& director = MakeDirector();
    director.Evaluate(); // no asset
    director.Tick(1);
    EXPECT_FALSE(director.IsPlaying());
    director.Play(asset.get(), DirectorWrapMode::Hold, 0.5);
    director.Evaluate();
    // The mixer of a muted track never ran, so the sample is still as it was constructed.
    EXPECT_TRUE(muted.Last.Weights.empty());
    EXPECT_EQ(director.Graph()->TrackCount(), 0);
    // With no tracks in the graph, an index out of range gives null.
    EXPECT_EQ(director.Graph()->Mixer(3), nullptr);
}
