/*
 * Checks that timelines written as YAML load into working assets. Some tests parse text straight
 * into a TimelineAsset and inspect its tracks, clips and markers, one of them also playing the
 * result on a director; the last writes a content file to a temporary folder and loads its entries
 * through Resources. Timeline types have to be registered before any of this reading, as both
 * routes do first.
 */
#include "TimelineFixture.h"

#include "engine/core/fields/ContentReader.h"
#include "engine/scene/Resources.h"
#include "engine/timeline/ActivationTrack.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelineTypes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace Engine;

namespace {

using TimelineContent = TimelineTesting::TimelineFixture;

std::unique_ptr<TimelineAsset> Read(const char* yaml) {
    RegisterTimelineTypes();
    auto asset = std::make_unique<TimelineAsset>();
    // The file name given here is only a label for the parsed text; nothing is opened.
    ContentReader().ReadFields(ParseYaml(yaml, "Show.yaml"), asset.get(),
                               FieldTable<TimelineAsset>::Instance());
    return asset;
}

} // namespace

TEST_F(TimelineContent, ATimelineIsALineOrTwoOfContent) {
    // "Badge" names its track type, while "Fade" leaves it out and must still load as a track.
    auto asset = Read(R"(
Tracks:
  - { Type: ActivationTrack, Name: Badge, BindingPath: Badge, PostPlaybackState: Revert, Clips: [{ Start: 0.2, Duration: 0.3 }] }
  - { Name: Fade, Clips: [{ Start: 0, Duration: 0.2, EaseIn: 0.1, MixCurve: Smooth, PostExtrapolation: Hold }] }
Markers: [{ Time: 0.6 }]
)");
    ASSERT_EQ(asset->Tracks.size(), 2u);
    auto* badge = dynamic_cast<ActivationTrack*>(asset->Tracks[0].get());
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->PostPlaybackState, ActivationTrack::PostPlaybackStates::Revert);
    const TimelineClip& fade = asset->Tracks[1]->Clips[0];
    EXPECT_DOUBLE_EQ(fade.EaseInDuration, 0.1);
    EXPECT_EQ(fade.MixCurve, ClipMixCurve::Smooth);
    EXPECT_EQ(fade.PostExtrapolation, ClipExtrapolation::Hold);
    // The marker at 0.6 sets the length, since the clips end at 0.5 and 0.2.
    EXPECT_DOUBLE_EQ(asset->Duration(), 0.6);

    PlayableDirector& director = MakeDirector();
    SceneObject& shown = SceneObject::Create("Badge", &director.GetSceneObject());
    director.Play(asset.get(), DirectorWrapMode::None, 0);
    struct Step {
        double delta;
        bool active;
    };
    // The ticks reach 0.1, 0.3, 0.45 and 0.55 against a clip from 0.2 to 0.5, so the object is
    // off, on, on, off.
    for (Step step : {Step{0.1, false}, Step{0.2, true}, Step{0.15, true}, Step{0.1, false}}) {
        director.Tick(step.delta);
        EXPECT_EQ(shown.ActiveSelf(), step.active) << director.GetTime();
    }
    // This passes 0.6 and stops playback. The object was just inactive, so being active now can
    // only come from the revert.
    director.Tick(0.1);
    EXPECT_FALSE(director.IsPlaying());
    EXPECT_TRUE(shown.ActiveSelf()); // reverted to how it was before the timeline drove it
}

TEST_F(TimelineContent, ASharedTrackIsPlacedByItsOffset) {
    // Offsets add up through nesting: the "Glow" clip starts at 0 + 0.1 + 1.5 = 1.6 and ends at
    // 1.7, which is also the latest end in the timeline.
    auto asset = Read(R"(
Tracks:
  - { Name: Press, Offset: 1.5, Clips: [{ Start: 0, Duration: 0.1 }, { Start: 0.1, Duration: 0.1 }], Markers: [{ Time: 0.2 }],
      SubTracks: [{ Name: Glow, Offset: 0.1, Clips: [{ Start: 0, Duration: 0.1 }] }] }
)");
    const TrackAsset& press = *asset->Tracks[0];
    EXPECT_DOUBLE_EQ(press.Clips[0].Start, 1.5);
    EXPECT_DOUBLE_EQ(press.Clips[1].Start, 1.6);
    EXPECT_DOUBLE_EQ(press.Markers[0]->Time, 1.7);
    EXPECT_DOUBLE_EQ(press.SubTracks[0]->Clips[0].Start, 1.6); // its own offset, then its parent's
    EXPECT_DOUBLE_EQ(press.Offset, 0); // folded in: reading or copying again does not shift twice
    EXPECT_DOUBLE_EQ(asset->Duration(), 1.7);
}

TEST_F(TimelineContent, MistakesNameTheirLine) {
    try {
        Read("Tracks:\n  - { Name: A, Clips: [{ Strat: 0 }] }\n");
        FAIL() << "an unknown field was read";
    } catch (const ContentError& e) {
        // The misspelt field is on the second line of the text, so lines are counted from 1.
        EXPECT_EQ(e.Location.Line, 2);
        EXPECT_NE(std::string(e.what()).find("Strat"), std::string::npos);
    }
}

TEST_F(TimelineContent, TimelinesAreCatalogueEntriesAndTheirVariants) {
    RegisterTimelineTypes();
    std::string pattern = (std::filesystem::temp_directory_path() / "tandor-timeline-XXXXXX").string();
    // mkdtemp writes the generated name over the X characters in place, so the pattern has to be a
    // writable string.
    const std::filesystem::path root = mkdtemp(pattern.data());
    std::filesystem::create_directories(root / "ui");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Resources reads it.
    std::ofstream(root / "ui" / "Timelines.yaml") << R"(
Fade:
  Type: TimelineAsset
  Tracks: [{ Name: Fade, BindingPath: ., Clips: [{ Start: 0, Duration: 0.2, EaseIn: 0.2 }] }]
SlowFade:
  Template: Fade
  FixedDuration: 0.5
)";
    Resources::SetRoots({root});
    // An entry's path is its folder and its key, "ui/Fade"; the name of the YAML file plays no
    // part.
    const TimelineAsset* fade = Resources::Load<TimelineAsset>("ui/Fade");
    const TimelineAsset* slow = Resources::Load<TimelineAsset>("ui/SlowFade");
    ASSERT_NE(fade, nullptr);
    ASSERT_NE(slow, nullptr);
    EXPECT_DOUBLE_EQ(fade->Duration(), 0.2);
    // The variant adds a fixed duration of 0.5, which wins over the 0.2 its clip would give, and
    // takes its tracks from "Fade".
    EXPECT_DOUBLE_EQ(slow->Duration(), 0.5);
    ASSERT_EQ(slow->Tracks.size(), 1u);
    EXPECT_DOUBLE_EQ(slow->Tracks[0]->Clips[0].EaseInDuration, 0.2);
    // The roots are shared state, so they are put back before the folder they point to is deleted.
    Resources::SetRoots(Resources::DefaultRoots());
    std::filesystem::remove_all(root);
}
