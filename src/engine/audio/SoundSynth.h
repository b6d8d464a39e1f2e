/// Turns sound descriptions into samples: the bake's synthesiser for engine notes, wind, tyres, impacts and
/// UI.
#pragma once

#include "engine/audio/SoundDescription.h"

#include <vector>

namespace Engine {

class SoundSynth {
public:
    /// Mono samples in -1 … 1 peaking at the description's gain. The same description gives the same
    /// samples on every run. A loop's pitches are nudged to whole cycles per pass so its ends meet.
    static std::vector<float> Render(const SoundDescription& description, int sampleRate);
};

} // namespace Engine
