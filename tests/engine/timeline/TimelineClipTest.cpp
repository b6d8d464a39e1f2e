/*
 * Checks the arithmetic of a single TimelineClip, with no graph or director: its weight at a
 * timeline time, the source time it maps to, and its length when none is set. Tables of cases
 * change one setting at a time on a shared clip, so a setting left from an earlier case still
 * applies to later ones.
 */
#include "engine/timeline/TimelineClip.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(TimelineClip, WeightRampsOverEaseAndGivesWayToOverlaps) {
    TimelineClip clip;
    clip.Start = 1;
    clip.Duration = 2;
    clip.EaseInDuration = 0.5;
    clip.EaseOutDuration = 1;
    struct Case {
        double time, blendIn, blendOut;
        float weight;
    };
    // The clip covers 1 to 3. At 1.25 the ease gives 0.25 / 0.5 = 0.5, but a 1 s overlap gives
    // 0.25 / 1. At 2.75 a 0.5 s overlap gives 0.25 / 0.5 = 0.5.
    const Case cases[] = {
        {1.0, 0, 0, 0},       {1.25, 0, 0, 0.5f},  {1.5, 0, 0, 1}, {2.5, 0, 0, 0.5f},
        {3.0, 0, 0, 0},       {1.25, 1, 0, 0.25f}, // an overlap of 1 s replaces the 0.5 s ease
        {2.75, 0, 0.5, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(clip.WeightAt(c.time, c.blendIn, c.blendOut), c.weight) << c.time;

    clip.MixCurve = ClipMixCurve::Smooth;
    EXPECT_FLOAT_EQ(clip.WeightAt(1.25, 0, 0), 0.5f);
    // A linear ramp would give 0.1 / 0.5 = 0.2 here; the smooth one starts slower but still meets
    // it at the midpoint.
    EXPECT_LT(clip.WeightAt(1.1, 0, 0), 0.2f);
}

TEST(TimelineClip, LocalTimeFollowsClipInSpeedAndExtrapolation) {
    TimelineClip clip;
    clip.Start = 2;
    clip.Duration = 1;
    clip.ClipIn = 0.5;
    clip.TimeScale = 2; // covers source 0.5 … 2.5
    EXPECT_DOUBLE_EQ(clip.ExtrapolatedLocalTime(2.25), 1.0);

    struct Case {
        ClipExtrapolation mode;
        double time, local;
    };
    // At 3.25 the source time would be 0.5 + 1.25 * 2 = 3.0, which is 0.5 past the end at 2.5.
    // Loop goes on from the start to 1.0, PingPong turns back to 2.0.
    const Case after[] = {
        {ClipExtrapolation::None, 3.5, 2.5},     {ClipExtrapolation::Hold, 3.5, 2.5},
        {ClipExtrapolation::Loop, 3.25, 1.0},    {ClipExtrapolation::PingPong, 3.25, 2.0},
        {ClipExtrapolation::Continue, 3.5, 3.5},
    };
    for (const Case& c : after) {
        clip.PostExtrapolation = c.mode;
        EXPECT_DOUBLE_EQ(clip.ExtrapolatedLocalTime(c.time), c.local) << static_cast<int>(c.mode);
    }
    // At 1.75 the source time would be 0.5 - 0.25 * 2 = 0, which is 0.5 before the start. Loop
    // comes in from the end at 2.0, PingPong reflects to 1.0.
    const Case before[] = {
        {ClipExtrapolation::Hold, 1, 0.5},        {ClipExtrapolation::Loop, 1.75, 2.0},
        {ClipExtrapolation::PingPong, 1.75, 1.0}, {ClipExtrapolation::Continue, 1.9, 0.3},
        {ClipExtrapolation::Continue, 0, 0}, // never before the source's own start
    };
    for (const Case& c : before) {
        clip.PreExtrapolation = c.mode;
        EXPECT_NEAR(clip.ExtrapolatedLocalTime(c.time), c.local, 1e-12) << static_cast<int>(c.mode);
    }
}

TEST(TimelineClip, UnsetDurationComesFromTheAssetOrTheDefault) {
    struct Timed : PlayableAsset {
        std::optional<double> NaturalDuration() const override { return 0.25; }
    };
    TimelineClip clip;
    EXPECT_DOUBLE_EQ(clip.GetDuration(), TimelineClip::DefaultDuration);
    clip.Asset = std::make_unique<Timed>();
    EXPECT_DOUBLE_EQ(clip.GetDuration(), 0.25);
    // Zero counts as a set duration, so it must not fall back to the asset's 0.25.
    clip.Duration = 0;
    EXPECT_DOUBLE_EQ(clip.GetDuration(), 0);
}
