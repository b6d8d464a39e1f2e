/*
 * Builds two histograms of a race's smoothness, weighted by seconds and not by frame count, so one
 * long hitch weighs as much as the time it took. Step files each frame, Add sums the histograms of
 * several races, and ToString prints them. Bucket counts come from the settings at the time of
 * Reset, which Step calls itself when either histogram is missing.
 */
#include "race/hub/RaceTimings.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Tandor {

namespace {

/// Two decimals with digit grouping.
std::string N2(float value) {
    std::string digits = fmt::format("{:.2f}", std::fabs(value));
    const size_t point = digits.find('.');
    // Works back from the decimal point in threes: "1234.50" has its point at 4, so a comma goes
    // in at 1 and gives "1,234.50".
    for (int at = static_cast<int>(point) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    // The sign is dropped for values that round to zero, so -0.001 prints as "0.00".
    return (value < 0 && digits != "0.00" ? "-" : "") + digits;
}

void AppendBuckets(std::string& text, const char* opening, const std::optional<std::vector<float>>& buckets) {
    if (!buckets || buckets->empty()) return;
    text += "\n";
    text += opening;
    for (size_t i = 0; i < buckets->size(); ++i)
        text += N2((*buckets)[i]) + (i + 1 < buckets->size() ? "," : "");
    text += ")";
}

} // namespace

void RaceTimings::Reset() {
    ElapsedTime = 0;
    FPSBuckets = std::vector<float>(static_cast<size_t>(std::max(TargetFPS - MinimumFPS, 0)), 0.0f);
    // An odd count leaves a middle bucket for the target: 5 steps give 11 buckets with the middle
    // at index 5.
    GPUTimingBuckets =
        std::vector<float>(static_cast<size_t>(2 * std::max(GPUTimingBucketSteps, 0) + 1), 0.0f);
}

void RaceTimings::Step(float deltaTime, std::optional<float> gpuMilliseconds) {
    if (!FPSBuckets || !GPUTimingBuckets) Reset();
    ElapsedTime += deltaTime;
    if (!FPSBuckets->empty() && deltaTime > 0 && std::isfinite(deltaTime)) {
        // nearbyint rounds halves to the even neighbour in the default rounding mode.
        const double fps = std::min<double>(std::nearbyint(1.0 / deltaTime), TargetFPS);
        // Bucket 0 holds the target rate and faster. With 30 and 24, a 0.037 s frame rounds to 27
        // fps and lands in bucket 3, while 24 fps and slower go to the last, bucket 5.
        const int bucket =
            fps > MinimumFPS ? TargetFPS - static_cast<int>(fps) : static_cast<int>(FPSBuckets->size()) - 1;
        (*FPSBuckets)[static_cast<size_t>(std::clamp(bucket, 0, static_cast<int>(FPSBuckets->size()) - 1))] +=
            deltaTime;
    }
    if (!gpuMilliseconds || !std::isfinite(*gpuMilliseconds) || GPUTimingBuckets->empty()) return;
    // Limited before the cast, as converting a float outside the range of int is undefined.
    const int g = static_cast<int>(std::nearbyint(std::clamp(*gpuMilliseconds, -1e6f, 1e6f)));
    const int width = std::max(GPUTimingBucketWidth, 1);
    int index = GPUTimingBucketSteps;
    // Whole-number division keeps times less than one width from the target in the middle bucket.
    // With target 33 and width 2, 32 and 34 stay at index 5, 31 goes to 4 and 38 to 7; 50 would
    // give 13 and is clamped to 10.
    if (g < GPUTimingTarget) index -= (GPUTimingTarget - g) / width;
    if (g > GPUTimingTarget) index += (g - GPUTimingTarget) / width;
    index = std::clamp(index, 0, static_cast<int>(GPUTimingBuckets->size()) - 1);
    (*GPUTimingBuckets)[static_cast<size_t>(index)] += deltaTime;
}

void RaceTimings::Add(const RaceTimings& other) {
    // A total without buckets takes the other's sizes, so a fresh object can start a sum.
    if (!FPSBuckets && other.FPSBuckets) FPSBuckets = std::vector<float>(other.FPSBuckets->size(), 0.0f);
    if (!GPUTimingBuckets && other.GPUTimingBuckets)
        GPUTimingBuckets = std::vector<float>(other.GPUTimingBuckets->size(), 0.0f);
    auto size = [](const std::optional<std::vector<float>>& b) { return b ? b->size() : 0; };
    // Checked before anything is summed, so a refused add leaves the recorded seconds as they
    // were. Missing buckets count as length 0.
    if (size(FPSBuckets) != size(other.FPSBuckets) ||
        size(GPUTimingBuckets) != size(other.GPUTimingBuckets)) {
        Engine::Log::Warning("Attempted to add mismatched race timing data.");
        return;
    }
    ElapsedTime += other.ElapsedTime;
    for (size_t i = 0; i < size(FPSBuckets); ++i)
        (*FPSBuckets)[i] += (*other.FPSBuckets)[i];
    for (size_t i = 0; i < size(GPUTimingBuckets); ++i)
        (*GPUTimingBuckets)[i] += (*other.GPUTimingBuckets)[i];
}

std::string RaceTimings::ToString() const {
    std::string text = "Elapsed: " + N2(ElapsedTime);
    AppendBuckets(text, "FPS(", FPSBuckets);
    AppendBuckets(text, "GPU(", GPUTimingBuckets);
    return text;
}

} // namespace Tandor
