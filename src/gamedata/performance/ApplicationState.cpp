/*
 * Describes the saved device settings and decides which graphics tier to apply from them. A newer
 * device table first reopens a choice the player left automatic; then either a tier is detected
 * and saved, or the saved one is applied again.
 */
#include "gamedata/performance/ApplicationState.h"

#include "gamedata/performance/PerformanceSettings.h"
#include "gamedata/title/TitleData.h"

namespace Tandor {

void ApplicationState::Describe(Engine::FieldTable<ApplicationState>& fields) {
    fields.Base<Vantle::Serializable>();
    fields.Add("DefaultPerformanceTierIndex", &ApplicationState::DefaultPerformanceTierIndex);
    fields.Add("AutoPerformanceTierIndex", &ApplicationState::AutoPerformanceTierIndex);
    fields.Add("AutoTierDatabaseVersion", &ApplicationState::AutoTierDatabaseVersion);
    fields.Add("CustomPerformanceTier", &ApplicationState::CustomPerformanceTier);
    fields.Add("HasCustomTier", &ApplicationState::HasCustomTier);
    fields.Add("PreferredAuthenticator", &ApplicationState::PreferredAuthenticator);
    fields.Add("Volume", &ApplicationState::Volume);
}

bool ChoosePerformanceTier(ApplicationState& state, PerformanceSettings& settings, const TitleData& titleData,
                           const std::string& deviceModel) {
    int version = titleData.Parameters.TierDatabaseVersion;
    if (state.AutoTierDatabaseVersion < version) {
        // Equal indices mean the automatic tier is still in use. With a saved version 3, a table
        // version 5 and both indices 2, the default is reset and detection runs below. With
        // default 1 and automatic 2 the player's choice stays.
        if (state.AutoPerformanceTierIndex == -1 ||
            state.AutoPerformanceTierIndex == state.DefaultPerformanceTierIndex) {
            // The player kept the automatic tier: a newer device table may know better.
            state.DefaultPerformanceTierIndex = -1;
        } else {
            // Only the version moves on, so the same table does not bring this check up again at
            // the next call.
            state.AutoTierDatabaseVersion = version;
            state.Serialize();
        }
    }
    if (state.DefaultPerformanceTierIndex == -1) {
        bool benchmark = true;
        auto listed = titleData.DeviceTiering.find(deviceModel);
        // ApplyTier ignores an index outside the list, so an unusable entry must go to detection
        // instead; otherwise no tier would be applied and no benchmark requested.
        if (listed != titleData.DeviceTiering.end() && listed->second >= 0 &&
            listed->second < settings.TierCount()) {
            settings.ApplyTier(listed->second);
            benchmark = false;
        } else {
            settings.AutoDetectDeviceTier();
        }
        // Read back from the settings, so what is saved is the tier really in use. If none could
        // be applied this is −1, and the next call detects again.
        state.DefaultPerformanceTierIndex = settings.CurrentTierIndex();
        state.AutoPerformanceTierIndex = settings.CurrentTierIndex();
        state.AutoTierDatabaseVersion = version;
        if (settings.CurrentTier()) state.CustomPerformanceTier = *settings.CurrentTier();
        state.Serialize();
        return benchmark;
    }
    if (state.HasCustomTier)
        settings.ApplyTier(&state.CustomPerformanceTier);
    else
        settings.ApplyTier(state.DefaultPerformanceTierIndex);
    return false;
}

} // namespace Tandor
