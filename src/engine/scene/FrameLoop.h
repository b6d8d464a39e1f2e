/// One frame of the engine, in a fixed order: input; scene loads; fixed steps (each followed by
/// the tasks waiting on the fixed step); main-thread jobs, updates, then tasks; timelines; late
/// updates; layout; drawing; end-of-frame tasks; deferred destruction. Other systems hook their
/// work into a phase.
#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

enum class FramePhase {
    Input,      ///< First in the frame: devices are read here.
    FixedStep,  ///< After the components' FixedUpdate, in each fixed step.
    Update,     ///< Before the components' Update, right after the main-thread queue is drained.
    Timelines,  ///< After updates and tasks.
    LateUpdate, ///< After the components' LateUpdate.
    Layout,
    Drawing,
    EndOfFrame, ///< Before the end-of-frame tasks.
};

class FrameLoop {
public:
    using HookId = uint64_t;

    /// Calls `hook` in every frame's `phase`; lower `order` first, then in the order added.
    /// An exception ends only that call and is logged.
    static HookId AddHook(FramePhase phase, std::function<void()> hook, int order = 0);
    /// Safe from inside a hook; returns false for an unknown id.
    static bool RemoveHook(HookId id);

    /// Runs one frame. With a target frame rate it first waits until the frame is due: it sleeps
    /// on the system clock, and only moves the clock on a `ManualClock`.
    static void RunFrame();
    static void RunFrames(int64_t count);

    /// Frames per second the loop paces itself to; 0 or less runs frames as fast as asked.
    static int TargetFrameRate() { return sTargetFrameRate; }
    static void SetTargetFrameRate(int framesPerSecond) { sTargetFrameRate = framesPerSecond; }

    /// Stops every task, unloads every scene, drops the hooks and resets time; for shutdown and
    /// between tests.
    static void Reset();

private:
    static void RunHooks(FramePhase phase);
    static void WaitUntil(double seconds);
    static inline int sTargetFrameRate = 0;
    static inline double sLastFrameStart = 0;
    static inline bool sHasFrame = false;
    static inline bool sInFrame = false;
};

} // namespace Engine
