/// The frame-rate benchmark: climbs the tiers from the lowest while the device keeps the pass rate,
/// and settles on the best tier that passed.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"

namespace Tandor {

class PerformanceSettings;

class TierCalculator : public Engine::Component {
public:
    enum class States { Idle = 0, Running = 1, Success = 2, Failed = 3 };

    int DefaultTier = 1;
    int PassFPS = 28;
    int FramesBetweenTestsCount = 10; ///< Frames skipped after each tier change, plus one.
    float TestDuration = 1.0f;        ///< Seconds measured per tier.

    int CalculatedTierIndex = -1;
    States State = States::Idle;
    int CurrentTestTierIndex = 0;

    /// Throws std::invalid_argument for no settings, std::logic_error while running.
    void Begin(PerformanceSettings* performanceSettings);
    /// One frame of unscaled time.
    void Step(float deltaTime);

    static void Describe(Engine::FieldTable<TierCalculator>& fields);

private:
    void TestTier(int tier);
    int FramesPerSecond() const;

    PerformanceSettings* mSettings = nullptr;
    int mBestPassedTier = -1;
    int mFramesToSkip = 0;
    float mTestTimer = 0;
    double mRecordedSeconds = 0;
    int mRecordedFrames = 0;
};

} // namespace Tandor
