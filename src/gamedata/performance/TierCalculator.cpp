/*
 * Benchmarks the graphics tiers from the lowest upwards while the game runs. Begin applies tier 0,
 * and Step, called once per frame, skips some frames, measures for a set time and then moves to
 * the next tier or ends with a result. Each test starts through TestTier, which clears the
 * previous measurements.
 */
#include "gamedata/performance/TierCalculator.h"

#include "gamedata/performance/PerformanceSettings.h"

#include <algorithm>
#include <stdexcept>

namespace Tandor {

void TierCalculator::Describe(Engine::FieldTable<TierCalculator>& fields) {
    fields.Add("DefaultTier", &TierCalculator::DefaultTier);
    fields.Add("PassFPS", &TierCalculator::PassFPS);
    fields.Add("FramesBetweenTestsCount", &TierCalculator::FramesBetweenTestsCount);
    fields.Add("TestDuration", &TierCalculator::TestDuration);
}

void TierCalculator::Begin(PerformanceSettings* performanceSettings) {
    if (!performanceSettings) throw std::invalid_argument("performanceSettings");
    if (State == States::Running) throw std::logic_error("Cannot not begin test when already running");
    mSettings = performanceSettings;
    DefaultTier = std::min(1, mSettings->TierCount());
    mBestPassedTier = -1;
    CalculatedTierIndex = -1;
    State = States::Running;
    TestTier(0);
}

void TierCalculator::TestTier(int tier) {
    CurrentTestTierIndex = tier;
    if (mSettings) mSettings->ApplyTier(tier);
    mFramesToSkip = FramesBetweenTestsCount;
    mTestTimer = TestDuration;
    mRecordedSeconds = 0;
    mRecordedFrames = 0;
}

// The average rate, cut down to a whole number: 599 frames in 10 seconds are 59.9 and count as 59.
// The upper cap keeps the conversion to int within range when the recorded time is tiny.
int TierCalculator::FramesPerSecond() const {
    if (mRecordedFrames == 0 || mRecordedSeconds <= 0) return 0;
    double fps = double(mRecordedFrames) / mRecordedSeconds;
    return fps < 1e9 ? static_cast<int>(fps) : 1000000000;
}

void TierCalculator::Step(float deltaTime) {
    if (State != States::Running || !mSettings) return;
    // Frames right after a tier change are left out of the measurement. The count runs to −1, so a
    // setting of 3 skips four calls.
    if (mFramesToSkip >= 0) {
        --mFramesToSkip;
        return;
    }
    if (mTestTimer > 0) {
        mRecordedSeconds += deltaTime;
        ++mRecordedFrames;
        mTestTimer -= deltaTime;
        // The frame that uses up the timer is still recorded, and the verdict follows in the same
        // call.
        if (mTestTimer > 0) return;
    }
    int last = mSettings->TierCount() - 1;
    if (FramesPerSecond() >= PassFPS) {
        if (CurrentTestTierIndex >= last) {
            CalculatedTierIndex = CurrentTestTierIndex;
            State = States::Success;
        } else {
            // Remembered as the fallback if the next tier fails. With three tiers where 0 and 1
            // pass and 2 fails, the result is 1.
            mBestPassedTier = CurrentTestTierIndex;
            TestTier(CurrentTestTierIndex + 1);
        }
        return;
    }
    if (mBestPassedTier >= 0) {
        CalculatedTierIndex = mBestPassedTier;
        State = States::Success;
    } else if (CurrentTestTierIndex > 0) {
        TestTier(CurrentTestTierIndex - 1);
    } else {
        // Even the lowest tier missed the target rate; it is still the result, and the run ends as
        // a success.
        CalculatedTierIndex = 0;
        State = States::Success;
    }
}

} // namespace Tandor
