/*
 * Exercises PlayableDirector from marker delivery to bindings, waking and nested tracks. Most
 * tests build a small timeline, play it on a director from the fixture, advance it by explicit
 * deltas and compare the names a receiver wrote down with the expected order. The timeline stays
 * owned by the test and the director is given a raw pointer, so an asset must outlive its playback
 * unless its loss is what is being tested. Two tests go through TickAll or the frame loop instead,
 * to check which clock each director follows.
 */
#include "engine/timeline/PlayableDirector.h"
#include "TimelineFixture.h"

#include "engine/scene/Time.h"
#include "engine/timeline/ExposedReference.h"
#include "engine/timeline/INotificationReceiver.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelineTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Receivers are handed a plain Marker, so this subtype carries the label by which the tests tell
// one from another.
struct NamedMarker : Marker {
    std::string Name;
};

/// Writes down every marker it hears and may act on it.
struct Recorder : INotificationReceiver {
    std::vector<std::string> Heard;
    std::function<void(PlayableDirector&, const NamedMarker&)> OnHear;
    void OnNotify(PlayableDirector& director, const Marker& marker) override {
        // The cast is unchecked. It holds because the markers these tests deliver are all made
        // with AddMarker<NamedMarker>; a plain Marker here would be undefined behaviour.
        const auto& named = static_cast<const NamedMarker&>(marker);
        // The name is stored before the callback runs, so a marker that pauses, seeks or swaps the
        // asset is still listed, and listed ahead of whatever its callback sets off.
        Heard.push_back(named.Name);
        if (OnHear) OnHear(director, named);
    }
};

// Markers are added in the order given, not sorted, so callers can test authored order against
// time order. The fixed duration sets the end apart from the last marker's time.
std::unique_ptr<TimelineAsset> MarkedTimeline(std::initializer_list<std::pair<double, const char*>> marks,
                                              double duration) {
    auto asset = std::make_unique<TimelineAsset>();
    asset->FixedDuration = duration;
    for (auto [time, name] : marks)
        asset->AddMarker<NamedMarker>(time).Name = name;
    return asset;
}

using Names = std::vector<std::string>;
using DirectorTest = TimelineTesting::TimelineFixture;

} // namespace

TEST_F(DirectorTest, MarkersFireInTimeOrderWithStartAndEndIncluded) {
    // "end" is authored first and the two 0.5 markers share an instant, so the expected order
    // needs a sort by time that keeps ties in authored order.
    auto asset = MarkedTimeline({{1.0, "end"}, {0.0, "start"}, {0.5, "middle"}, {0.5, "middle2"}}, 1.0);
    PlayableDirector& director = MakeDirector();
    Recorder recorder;
    director.AddReceiver(recorder);
    director.Play(asset.get(), DirectorWrapMode::None, 0);
    EXPECT_TRUE(recorder.Heard.empty()); // playing is a seek: nothing fires until time advances

    director.Tick(0.25);
    EXPECT_EQ(recorder.Heard, Names{"start"});
    director.Tick(0.25); // exactly onto 0.5: ties fire in authored order
    EXPECT_EQ(recorder.Heard, (Names{"start", "middle", "middle2"}));
    director.Tick(0.25);
    // From 0.75 this would reach 1.75. Time is cut to the 1.0 duration, and the marker lying
    // exactly on the end still fires.
    director.Tick(1.0);
    EXPECT_EQ(recorder.Heard, (Names{"start", "middle", "middle2", "end"}));
    EXPECT_FALSE(director.IsPlaying()); // wrap None stops at the end
    EXPECT_DOUBLE_EQ(director.GetTime(), 1.0);
    director.Tick(1.0);
    EXPECT_EQ(recorder.Heard.size(), 4u);
}

TEST_F(DirectorTest, SeeksFireNothingAndPausedIsNotPlaying) {
    auto asset = MarkedTimeline({{0.2, "a"}, {0.6, "b"}}, 1.0);
    PlayableDirector& director = MakeDirector();
    Recorder recorder;
    director.AddReceiver(recorder);
    director.Play(asset.get(), DirectorWrapMode::Hold, 0);
    director.SetTime(0.5); // jumps over "a"
    director.Evaluate();
    director.Tick(0.0);
    EXPECT_TRUE(recorder.Heard.empty());

    director.Pause();
    EXPECT_FALSE(director.IsPlaying());
    // While paused, a positive delta moves nothing: time stays at 0.5 and "b" at 0.6 is not
    // reached.
    director.Tick(0.5);
    EXPECT_TRUE(recorder.Heard.empty());
    EXPECT_DOUBLE_EQ(director.GetTime(), 0.5);

    director.SetTime(0.6); // a marker exactly at a seek's target fires once time moves on from it
    director.Resume();
    director.Tick(0.1);
    EXPECT_EQ(recorder.Heard, Names{"b"});
    director.Tick(10); // Hold stays at the end, playing
    EXPECT_TRUE(director.IsPlaying());
    EXPECT_DOUBLE_EQ(director.GetTime(), 1.0);
    EXPECT_EQ(recorder.Heard, Names{"b"});
}

TEST_F(DirectorTest, LoopFiresTheEndAndTheStartOfEachPass) {
    auto asset = MarkedTimeline({{0.0, "start"}, {1.0, "end"}}, 1.0);
    PlayableDirector& director = MakeDirector();
    Recorder recorder;
    director.AddReceiver(recorder);
    director.Play(asset.get(), DirectorWrapMode::Loop, 0.5);
    // 0.5 + 0.75 = 1.25 wraps to 0.25. The marker at 1.0 is crossed first, then the one at 0.0 of
    // the next pass, hence "end" before "start".
    director.Tick(0.75);
    EXPECT_EQ(recorder.Heard, (Names{"end", "start"}));
    EXPECT_DOUBLE_EQ(director.GetTime(), 0.25);
    // From 0.25 the frame would cross the end five times. Four names are expected: "end" to finish
    // the current pass, "start" and "end" for one whole pass, and "start" for the pass it lands in
    // at 0.25.
    director.Tick(5.0); // a frame longer than the loop reports one pass
    EXPECT_EQ(recorder.Heard, (Names{"end", "start", "end", "start", "end", "start"}));
    EXPECT_NEAR(director.GetTime(), 0.25, 1e-12);
}

TEST_F(DirectorTest, ReceiverPausingOnAMarkerKeepsItsInstantAndDoesNotHearItAgain) {
    auto asset = MarkedTimeline({{0.5, "pause"}, {0.5, "sameInstant"}, {0.7, "later"}}, 1.0);
    PlayableDirector& director = MakeDirector();
    Recorder recorder;
    // Acts on "pause" alone. It stops playback, moves time back to the marker's own instant and
    // evaluates there, all from inside the Tick that is delivering the marker.
    recorder.OnHear = [](PlayableDirector& d, const NamedMarker& m) {
        if (m.Name != "pause") return;
        d.Pause();
        d.SetTime(m.Time);
        d.Evaluate();
    };
    director.AddReceiver(recorder);
    director.Play(asset.get(), DirectorWrapMode::None, 0);
    // "sameInstant" is at 0.5 as well, so it is still delivered after the pause. "later" at 0.7
    // lies beyond the time the receiver went back to and must wait.
    director.Tick(0.8); // passes all three, but the pause pulls time back to 0.5
    EXPECT_EQ(recorder.Heard, (Names{"pause", "sameInstant"}));
    EXPECT_FALSE(director.IsPlaying());
    EXPECT_DOUBLE_EQ(director.GetTime(), 0.5);

    director.Resume();
    // Runs from 0.5 to 0.8. Unlike an ordinary seek, whose target marker fires once time moves on,
    // the two markers at 0.5 were already heard and must not repeat.
    director.Tick(0.3);
    EXPECT_EQ(recorder.Heard, (Names{"pause", "sameInstant", "later"}));
}

TEST_F(DirectorTest, ReceiverSeekingOrSwappingCutsTheRestOfTheFrame) {
    auto first = MarkedTimeline({{0.1, "jump"}, {0.2, "skipped"}, {0.9, "target"}}, 1.0);
    auto second = MarkedTimeline({{0.0, "second"}, {0.3, "second-later"}}, 1.0);
    PlayableDirector& director = MakeDirector();
    Recorder recorder;
    // "jump" changes the time and "target" changes the asset, each during delivery. The lambda
    // captures by reference, so `second` must stay alive while the director can still deliver.
    recorder.OnHear = [&](PlayableDirector& d, const NamedMarker& m) {
        if (m.Name == "jump") d.SetTime(0.9);
        if (m.Name == "target") d.Play(second.get(), DirectorWrapMode::None, 0);
    };
    director.AddReceiver(recorder);
    director.Play(first.get(), DirectorWrapMode::None, 0);
    // The frame covers 0 to 0.5, but the seek at 0.1 drops the rest of it, so "skipped" at 0.2 is
    // never heard.
    director.Tick(0.5);
    EXPECT_EQ(recorder.Heard, Names{"jump"});
    director.Tick(0.05); // from the seek target: its marker fires
    EXPECT_EQ(recorder.Heard, (Names{"jump", "target"}));
    EXPECT_EQ(director.GetAsset(), second.get());
    // The swapped-in timeline starts at 0, so this frame covers 0 to 0.5 of it and fires both of
    // its markers, the one at 0.0 included.
    director.Tick(0.5);
    EXPECT_EQ(recorder.Heard, (Names{"jump", "target", "second", "second-later"}));
}

TEST_F(DirectorTest, ReceiversMayLeaveDuringDelivery) {
    auto asset = MarkedTimeline({{0.1, "a"}, {0.2, "b"}}, 1.0);
    PlayableDirector& director = MakeDirector();
    Recorder first, second;
    // Runs while "a" is being delivered, when `second` is still due to hear it; being removed must
    // take effect at once. On "b" it runs again, so removing an absent receiver must do no harm.
    first.OnHear = [&](PlayableDirector& d, const NamedMarker&) { d.RemoveReceiver(second); };
    director.AddReceiver(first);
    director.AddReceiver(second);
    // If the repeat were kept, `first` would hear each marker twice.
    director.AddReceiver(first); // once only
    director.Play(asset.get(), DirectorWrapMode::None, 0);
    director.Tick(0.5);
    EXPECT_EQ(first.Heard, (Names{"a", "b"}));
    EXPECT_TRUE(second.Heard.empty());
}

namespace {

/// A component that hears its own object's director.
struct ReceiverComponent : Component, INotificationReceiver {
    std::vector<std::string> Heard;
    void OnNotify(PlayableDirector&, const Marker& marker) override {
        // Needs NamedMarker for the same reason as Recorder. No AddReceiver call is made for this
        // type: sitting on the director's object is enough to be told.
        Heard.push_back(static_cast<const NamedMarker&>(marker).Name);
    }
};

} // namespace

TEST_F(DirectorTest, ComponentsOnTheObjectHearItsMarkersWhileEnabled) {
    auto asset = MarkedTimeline({{0.1, "a"}, {0.3, "b"}}, 1.0);
    PlayableDirector& director = MakeDirector();
    auto& receiver = director.GetSceneObject().AddComponent<ReceiverComponent>();
    // Sits on another object, to show that delivery stays with the director's own object and does
    // not reach every receiver in the scene.
    auto& elsewhere = SceneObject::Create("Other").AddComponent<ReceiverComponent>();
    director.Play(asset.get(), DirectorWrapMode::None, 0);
    director.Tick(0.2);
    // The next tick goes from 0.2 to 0.4 and crosses "b" at 0.3, which a disabled component must
    // miss.
    receiver.SetEnabled(false);
    director.Tick(0.2);
    EXPECT_EQ(receiver.Heard, Names{"a"});
    EXPECT_TRUE(elsewhere.Heard.empty());
}

TEST_F(DirectorTest, TickAllFollowsEachDirectorsClockAndSkipsDisabledOnes) {
    auto asset = MarkedTimeline({}, 10.0);
    PlayableDirector& game = MakeDirector("game");
    PlayableDirector& real = MakeDirector("real");
    PlayableDirector& manual = MakeDirector("manual");
    PlayableDirector& off = MakeDirector("off");
    real.UpdateMode = DirectorUpdateMode::UnscaledGameTime;
    manual.UpdateMode = DirectorUpdateMode::Manual;
    // All four play the same asset, yet each keeps its own time, so the asset holds no playback
    // position.
    for (PlayableDirector* d : {&game, &real, &manual, &off})
        d->Play(asset.get(), DirectorWrapMode::Hold, 0);
    off.SetEnabled(false);
    // The first argument is the scaled delta and the second the unscaled one. They differ so that
    // a director following the wrong clock shows a wrong time.
    PlayableDirector::TickAll(0.5, 1.0);
    EXPECT_DOUBLE_EQ(game.GetTime(), 0.5);
    EXPECT_DOUBLE_EQ(real.GetTime(), 1.0);
    EXPECT_DOUBLE_EQ(manual.GetTime(), 0.0);
    EXPECT_DOUBLE_EQ(off.GetTime(), 0.0);
}

TEST_F(DirectorTest, TheFrameLoopAdvancesDirectorsByScaledOrRealTime) {
    AddTimelineFrameHooks();
    AddTimelineFrameHooks(); // once only, however often it is asked
    auto asset = MarkedTimeline({}, 10.0);
    PlayableDirector& game = MakeDirector("game");
    PlayableDirector& real = MakeDirector("real");
    real.UpdateMode = DirectorUpdateMode::UnscaledGameTime;
    game.Play(asset.get(), DirectorWrapMode::Hold, 0);
    real.Play(asset.get(), DirectorWrapMode::Hold, 0);
    FrameLoop::SetTargetFrameRate(60);
    Time::SetTimeScale(0.5f);
    // 61 frames give 60 steps of 1/60 s, one real second. The time scale of 0.5 makes that half a
    // second for `game`, while `real` ignores it. Hooks added twice would double both.
    FrameLoop::RunFrames(61); // the first frame has no elapsed time
    EXPECT_NEAR(game.GetTime(), 0.5, 1e-5);
    EXPECT_NEAR(real.GetTime(), 1.0, 1e-5);
}

TEST_F(DirectorTest, TracksBindExplicitlyByNameOrByPathAndClipsResolveNamedReferences) {
    auto asset = std::make_unique<TimelineAsset>();
    TrackAsset& explicitTrack = asset->AddTrack("Explicit");
    TrackAsset& named = asset->AddTrack("Named");
    TrackAsset& path = asset->AddTrack("Path");
    TrackAsset& self = asset->AddTrack("Self");
    TrackAsset& none = asset->AddTrack("None");
    path.BindingPath = "Panel/Title";
    self.BindingPath = ".";
    PlayableDirector& director = MakeDirector();
    SceneObject& root = director.GetSceneObject();
    SceneObject& panel = SceneObject::Create("Panel", &root);
    SceneObject& title = SceneObject::Create("Title", &panel);
    SceneObject& other = SceneObject::Create("Other");

    // This binding is keyed by the track itself, the next one by the track's name. The path track
    // is looked up from the director's object, and "." means that object.
    director.SetBinding(&explicitTrack, &other);
    director.Bindings.push_back({"Named", &panel});
    EXPECT_EQ(director.GetBinding(&explicitTrack), &other);
    EXPECT_EQ(director.GetBinding(&named), &panel);
    EXPECT_EQ(director.GetBinding(&path), &title);
    EXPECT_EQ(director.GetBinding(&self), &root);
    EXPECT_EQ(director.GetBinding(&none), nullptr);

    director.SetReferenceValue("Layout", &panel);
    director.Play(asset.get(), DirectorWrapMode::Hold, 0);
    // References resolve through the graph, so Play has to come first. A value set on the director
    // wins over the reference's own fallback, here `title`.
    EXPECT_EQ((ExposedReference<SceneObject>{"Layout", &title}.Resolve(*director.Graph())), &panel);
    EXPECT_EQ((ExposedReference<SceneObject>{"Unset", &title}.Resolve(*director.Graph())), &title);
    director.ClearReferenceValue("Layout");
    // With the value cleared and no fallback given, nothing is left to resolve to.
    EXPECT_EQ((ExposedReference<SceneObject>{"Layout"}.Resolve(*director.Graph())), nullptr);

    Object::DestroyImmediate(&other); // a binding to a destroyed object is no binding
    EXPECT_EQ(director.GetBinding(&explicitTrack), nullptr);
}

TEST_F(DirectorTest, ADestroyedAssetStopsPlaybackSafely) {
    auto asset = MarkedTimeline({{0.5, "never"}}, 1.0);
    PlayableDirector& director = MakeDirector();
    Recorder recorder;
    director.AddReceiver(recorder);
    director.Play(asset.get(), DirectorWrapMode::Loop, 0);
    // The asset goes while a loop is playing, so nothing else would stop it. The tick would have
    // crossed the marker at 0.5; instead the director must notice the loss and end playback.
    asset.reset();
    director.Tick(1.0);
    director.Evaluate();
    EXPECT_FALSE(director.IsPlaying());
    EXPECT_EQ(director.GetAsset(), nullptr);
    EXPECT_EQ(director.Duration(), 0);
    EXPECT_TRUE(recorder.Heard.empty());
}

TEST_F(DirectorTest, ADirectorGivenItsAssetBeforeWakingPlaysItOnAwake) {
    auto asset = MarkedTimeline({}, 1.0);
    Recorder recorder;
    PlayableDirector* director = nullptr;
    {
        // Waking is put off until this scope closes. Without it the component would wake inside
        // AddComponent, before it had an asset to play.
        SceneObject::CreationScope building; // as content does: fields first, hooks after
        director = &SceneObject::Create("Intro").AddComponent<PlayableDirector>();
        director->SetAsset(asset.get());
        director->WrapMode = DirectorWrapMode::None;
        director->AddReceiver(recorder);
        asset->AddMarker<NamedMarker>(0.0).Name = "start"; // filled in after it was handed over
    }
    EXPECT_TRUE(director->IsPlaying());
    PlayableDirector::TickAll(0.5, 0.5);
    EXPECT_EQ(recorder.Heard, Names{"start"});

    PlayableDirector& quiet = MakeDirector("Quiet");
    quiet.PlayOnAwake = false;
    EXPECT_FALSE(quiet.IsPlaying());
}

TEST_F(DirectorTest, SubTracksMixOnTheirOwnAndDriveWhatTheirParentDrives) {
    auto asset = std::make_unique<TimelineAsset>();
    TrackAsset& parent = asset->AddTrack("Panel");
    parent.BindingPath = "Panel";
    TrackAsset& gradient = parent.AddSubTrack("Gradient");
    gradient.AddMarker<NamedMarker>(0.2).Name = "sub";
    TrackAsset& own = parent.AddSubTrack("Own");
    own.BindingPath = ".";
    PlayableDirector& director = MakeDirector();
    SceneObject& panel = SceneObject::Create("Panel", &director.GetSceneObject());
    Recorder recorder;
    director.AddReceiver(recorder);

    director.Play(asset.get(), DirectorWrapMode::None, 0);
    // The parent and both sub-tracks count, each as a track of its own. "Gradient" has no path and
    // takes its parent's binding, while "Own" overrides it.
    EXPECT_EQ(director.Graph()->TrackCount(), 3);
    EXPECT_EQ(gradient.Parent(), &parent);
    EXPECT_EQ(director.GetBinding(&gradient), &panel);
    EXPECT_EQ(director.GetBinding(&own), &director.GetSceneObject());
    // There is no fixed duration and no clip, so the length comes from the marker at 0.2, found
    // inside a sub-track.
    EXPECT_DOUBLE_EQ(director.Duration(), 0.2);
    director.Tick(0.5);
    EXPECT_EQ(recorder.Heard, Names{"sub"});

    // Muting the parent takes its two sub-tracks out with it, so the count falls from 3 to 0 and
    // replaying adds no second "sub".
    parent.Muted = true; // silences what sits under it
    director.RebuildGraph();
    EXPECT_EQ(director.Graph()->TrackCount(), 0);
    director.Play(asset.get(), DirectorWrapMode::None, 0);
    director.Tick(0.5);
    EXPECT_EQ(recorder.Heard, Names{"sub"});
}
