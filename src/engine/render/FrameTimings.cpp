/*
 * Keeps the last 16 frames in a ring that the Report calls fill, and hands readers a separate copy
 * that changes only when CaptureFrameTimings runs.
 */
#include "engine/render/FrameTimings.h"

#include <array>
#include <mutex>

namespace Engine {

namespace {

struct TimingState {
    std::array<FrameTiming, 16> Ring{};
    int Count = 0, Head = 0; ///< Head is the newest.
    std::array<FrameTiming, 16> Captured{};
    int CapturedCount = 0;
    bool GpuAvailable = false;
    uint64_t Frame = 0;
};

TimingState& State() {
    static TimingState state;
    return state;
}

} // namespace

void FrameTimingManager::ReportCpu(double frameMs, double renderMs) {
    auto& s = State();
    s.Head = (s.Head + 1) % int(s.Ring.size());
    s.Count = std::min(s.Count + 1, int(s.Ring.size()));
    // Frame numbers start at 1, and the GPU time stays 0 until ReportGpu fills it in.
    s.Ring[s.Head] = {frameMs, renderMs, 0.0, ++s.Frame};
}

void FrameTimingManager::ReportGpu(uint64_t frameIndex, double gpuMs) {
    auto& s = State();
    // Matched by number because the result may come frames later; if the slot has been reused by
    // then, the time is dropped.
    for (auto& t : s.Ring)
        if (t.FrameIndex == frameIndex) t.GpuFrameTime = gpuMs;
}

void FrameTimingManager::SetGpuTimingAvailable(bool available) {
    State().GpuAvailable = available;
}

bool FrameTimingManager::GpuTimingAvailable() {
    return State().GpuAvailable;
}

void FrameTimingManager::CaptureFrameTimings() {
    auto& s = State();
    s.CapturedCount = s.Count;
    // Adding the size keeps the index from going negative: Head 2 with i = 3 gives slot 15.
    for (int i = 0; i < s.Count; ++i)
        s.Captured[i] = s.Ring[(s.Head - i + int(s.Ring.size())) % int(s.Ring.size())];
}

int FrameTimingManager::GetLatestTimings(int count, FrameTiming* timings) {
    auto& s = State();
    int n = std::min(count, s.CapturedCount);
    for (int i = 0; i < n; ++i)
        timings[i] = s.Captured[i];
    return n;
}

} // namespace Engine
