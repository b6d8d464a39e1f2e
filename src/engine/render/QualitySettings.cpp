/*
 * Builds the list of quality levels on first use, stores the index of the chosen one and looks
 * that entry up whenever it is asked for.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace Engine {

std::vector<QualityLevel>& QualitySettings::Levels() {
    static std::vector<QualityLevel> levels = {
        {"Low", 0, 40.0f, 1, 0, false, 32, 0.75f},
        {"Medium", 1024, 50.0f, 2, 1, true, 32},
        {"High", 2048, 60.0f, 4, 2, true, 64},
        {"VeryHigh", 2048, 80.0f, 4, 4, true, 128},
    };
    return levels;
}

void QualitySettings::SetQualityLevel(int level) {
    int count = int(Levels().size());
    sLevel = count == 0 ? 0 : std::clamp(level, 0, count - 1);
    PixelLightCount = Current().PixelLightCount;
}

const QualityLevel& QualitySettings::Current() {
    static const QualityLevel fallback{"Default"};
    auto& levels = Levels();
    if (levels.empty()) return fallback;
    // Clamped again because callers can edit the list after a level was set: index 3 in a list cut
    // to two reads entry 1.
    return levels[std::clamp(sLevel, 0, int(levels.size()) - 1)];
}

} // namespace Engine
