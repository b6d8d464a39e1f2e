/*
 * Checks how frames are sorted into frame rate and GPU time buckets, how the sums print and how
 * one set of timings is added to another. Step adds the frame's duration to one bucket of each
 * kind, not a count, so the buckets and ElapsedTime are all in seconds.
 */
#include "race/hub/RaceTimings.h"

#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

namespace Tandor {
namespace {

TEST(RaceTimings, FramesFallInTheirRateAndGpuBuckets) {
    struct Case {
        float Fps;
        float GpuMs;
        size_t FpsBucket, GpuBucket;
    };
    // In these cases the rate bucket is the shortfall from 30 fps, held between 0 and 5: 26 fps
    // gives 4, 12 fps gives 5 and 60 fps gives 0.
    for (const Case& c : {Case{30, 33, 0, 5}, Case{26, 40, 4, 8}, Case{12, 20, 5, 0}, Case{60, 34, 0, 5},
                          Case{25, 43, 5, 10}, Case{29, 30, 1, 4}}) {
        RaceTimings timings;
        timings.Reset();
        timings.Step(1 / c.Fps, c.GpuMs);
        for (size_t i = 0; i < timings.FPSBuckets->size(); ++i)
            EXPECT_EQ((*timings.FPSBuckets)[i] > 0, i == c.FpsBucket) << c.Fps << " fps, bucket " << i;
        for (size_t i = 0; i < timings.GPUTimingBuckets->size(); ++i)
            EXPECT_EQ((*timings.GPUTimingBuckets)[i] > 0, i == c.GpuBucket) << c.GpuMs << " ms, bucket " << i;
    }
}

TEST(RaceTimings, TextShowsElapsedAndBothBucketLines) {
    RaceTimings timings;
    timings.Reset();
    timings.Step(1 / 30.0f, 33);
    EXPECT_EQ(timings.ToString(), "Elapsed: 0.03\n"
                                  "FPS(0.03,0.00,0.00,0.00,0.00,0.00)\n"
                                  "GPU(0.00,0.00,0.00,0.00,0.00,0.03,0.00,0.00,0.00,0.00,0.00)");
    // Without Reset there are no bucket arrays, so only the elapsed line is printed.
    RaceTimings empty;
    EXPECT_EQ(empty.ToString(), "Elapsed: 0.00");
    empty.ElapsedTime = 1234.5f;
    EXPECT_EQ(empty.ToString(), "Elapsed: 1,234.50");
}

TEST(RaceTimings, AddingMakesMissingArraysAndRefusesMismatches) {
    RaceTimings race;
    race.Reset();
    race.Step(1 / 26.0f);
    RaceTimings session;
    session.Add(race);
    ASSERT_TRUE(session.FPSBuckets);
    EXPECT_EQ(session.FPSBuckets->size(), 6u);
    EXPECT_FLOAT_EQ((*session.FPSBuckets)[4], 1 / 26.0f);
    EXPECT_FLOAT_EQ(session.ElapsedTime, 1 / 26.0f);

    RaceTimings odd;
    // Buckets filled against another target rate mean something else, so Add warns and leaves the
    // whole sum alone, ElapsedTime included.
    odd.TargetFPS = 60;
    odd.Reset();
    odd.Step(1 / 60.0f);
    Engine::LogCapture capture;
    session.Add(odd);
    EXPECT_EQ(capture.Count(Engine::LogType::Warning, "Attempted to add mismatched race timing data."), 1);
    EXPECT_FLOAT_EQ(session.ElapsedTime, 1 / 26.0f) << "nothing was added";
}

} // namespace
} // namespace Tandor
