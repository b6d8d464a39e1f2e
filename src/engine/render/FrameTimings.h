/// CPU and GPU time of recent frames, as the renderer measured them.
#pragma once

#include <cstdint>

namespace Engine {

struct FrameTiming {
    double CpuFrameTime = 0;  ///< Milliseconds from the start of one rendered frame to the next.
    double CpuRenderTime = 0; ///< Milliseconds the renderer spent issuing the frame.
    double GpuFrameTime = 0;  ///< Milliseconds the GPU spent on the frame; 0 when it cannot tell.
    uint64_t FrameIndex = 0;
};

class FrameTimingManager {
public:
    /// Takes the newest finished measurements; call once per frame before reading them.
    static void CaptureFrameTimings();
    /// Fills up to `count` timings, newest first; returns how many were filled.
    static int GetLatestTimings(int count, FrameTiming* timings);
    /// Whether GPU times are measured at all on this driver.
    static bool GpuTimingAvailable();

    // The renderer reports here.
    static void ReportCpu(double frameMs, double renderMs);
    static void ReportGpu(uint64_t frameIndex, double gpuMs);
    static void SetGpuTimingAvailable(bool available);
};

} // namespace Engine
