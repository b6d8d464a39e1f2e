/// The device's own settings: the chosen and the detected graphics tier, the sign-in method last
/// used and the volume. Kept in the file "Preferences".
#pragma once

#include "framework/data/Serializable.h"
#include "track/PerformanceTier.h"

namespace Tandor {

class ApplicationState : public Vantle::Serializable {
public:
    int DefaultPerformanceTierIndex = -1;  ///< −1: none chosen yet.
    int AutoPerformanceTierIndex = -1;     ///< The tier found automatically; −1 none.
    int AutoTierDatabaseVersion = -1;      ///< The device table's version that found it.
    PerformanceTier CustomPerformanceTier; ///< The applied tier as saved.
    bool HasCustomTier = false;
    int PreferredAuthenticator = -1; ///< −1 none; Device 0, Facebook 1.
    float Volume = 100;

    static void Describe(Engine::FieldTable<ApplicationState>& fields);
};

class PerformanceSettings;
class TitleData;

/// The tier choice after sign-in: a saved choice, the device table's entry, or the device class
/// followed by a benchmark. True when the benchmark should run. Saves `state` when it changes.
bool ChoosePerformanceTier(ApplicationState& state, PerformanceSettings& settings, const TitleData& titleData,
                           const std::string& deviceModel);

} // namespace Tandor
