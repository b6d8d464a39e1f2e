/// Switches for looking into a race while developing it. Nothing a player meets depends on
/// them; they start off.
#pragma once

#include <string>

namespace Tandor {

class DebugTools {
public:
    /// The car's effects mark where each hit landed and which side they took it for.
    static inline bool s_DebugCarEffects = false;
    /// Where saved debug settings would go; unset.
    static inline std::string SavePrefix;

    /// Debug settings are not kept between runs: both do nothing.
    static void SaveSettings() {}
    static void LoadSettings() {}
};

} // namespace Tandor
