/// The frame-rate readout of development builds, coloured by how far the rate has fallen, with the
/// processor and graphics frame times beneath when they are asked for and available.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>

namespace Tandor {

class LocalisedText;

class FPSLabel : public Engine::Component {
public:
    /// The latest frame's processor and graphics times in milliseconds; false when there is none.
    using FrameTimingSource = std::function<bool(float& cpuMilliseconds, float& gpuMilliseconds)>;

    static inline bool ShowFrameTimings = false;
    /// Filled in by the renderer where it can measure; empty means no timings.
    static inline FrameTimingSource FrameTimings;

    static constexpr const char* FPSString = "{0}fps";
    static constexpr const char* FPSTimeScaleString = "{0}fps (x{1:0.0})";
    static constexpr const char* TimingString = "c: {0:0.0}ms, g: {1:0.0}ms";

    int _fpsWarn = 25;  ///< Frames a second; above this the label is white.
    int _fpsError = 20; ///< Frames a second; above this yellow, else red.
    Engine::Handle<LocalisedText> _fpsText;
    Engine::Handle<LocalisedText> _timingText; ///< Optional.

    /// The rate shown for an unscaled frame time in seconds: rounded, halves to even.
    static int FramesPerSecond(float unscaledDeltaTime);
    Engine::Color ColourFor(int fps, float timeScale) const;

    static void Describe(Engine::FieldTable<FPSLabel>& fields);

protected:
    void Update() override;
};

} // namespace Tandor
