/// How smoothly a race ran: seconds spent per frame-rate bucket and per GPU-time bucket.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Tandor {

class RaceTimings {
public:
    float ElapsedTime = 0;                              ///< Seconds of unscaled frame time.
    std::optional<std::vector<float>> FPSBuckets;       ///< Seconds per bucket; none until made.
    std::optional<std::vector<float>> GPUTimingBuckets; ///< Seconds per bucket; none until made.
    int TargetFPS = 30;
    int MinimumFPS = 24;
    int GPUTimingTarget = 33;     ///< Milliseconds.
    int GPUTimingBucketWidth = 2; ///< Milliseconds.
    int GPUTimingBucketSteps = 5;

    void Reset();
    /// One frame of deltaTime seconds; gpuMilliseconds is the latest GPU frame time, when known.
    void Step(float deltaTime, std::optional<float> gpuMilliseconds = std::nullopt);
    /// Adds another race's timings; arrays of another length are refused with a warning.
    void Add(const RaceTimings& other);
    std::string ToString() const;
};

} // namespace Tandor
