/*
 * Looks up graphics tiers and puts one into effect. Selection by index, by device class or by a
 * caller's own tier ends in the pointer overload of ApplyTier, which keeps a copy, sets the
 * quality level and raises the event.
 */
#include "gamedata/performance/PerformanceSettings.h"

#include "track/PerformanceTierEvent.h"

#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"

namespace Tandor {

void PerformanceTierObject::Describe(Engine::FieldTable<PerformanceTierObject>& fields) {
    fields.Base<Engine::Asset>();
    fields.Add("Tier", &PerformanceTierObject::Tier);
}

Engine::Event<const PerformanceTier&>& PerformanceSettings::ApplyTieringEvent() {
    return PerformanceTierEvent::Applied();
}

void PerformanceSettings::Describe(Engine::FieldTable<PerformanceSettings>& fields) {
    fields.Base<Engine::Asset>();
    fields.Add("Tiers", &PerformanceSettings::_tiers);
}

int PerformanceSettings::CurrentTierIndex() const {
    if (!mCurrentTier) return -1;
    // The current tier is a copy and may come from outside the list, so it is matched by display
    // name and not by address.
    for (int i = 0; i < TierCount(); ++i)
        if (const PerformanceTier* tier = GetTier(i); tier && tier->DisplayName == mCurrentTier->DisplayName)
            return i;
    return -1;
}

const PerformanceTier* PerformanceSettings::GetTier(int index) const {
    if (index < 0 || index >= TierCount()) return nullptr;
    const PerformanceTierObject* object = _tiers[size_t(index)].TryGet();
    return object ? &object->Tier : nullptr;
}

void PerformanceSettings::ApplyTier(int tierIndex) {
    if (tierIndex < 0 || tierIndex >= TierCount()) return;
    // A listed tier whose object is gone gives null here, which the other overload logs while the
    // tier in use stays.
    ApplyTier(GetTier(tierIndex));
}

void PerformanceSettings::ApplyTier(const PerformanceTier* performanceTier) {
    if (!performanceTier) {
        Engine::Log::Error("Attempted to assign a null performance tier.");
        return;
    }
    // Copied before the event is raised, so listeners that ask for CurrentTier already see the new
    // one, and the caller's object need not outlive the call.
    mCurrentTier = *performanceTier;
    int level = int(mCurrentTier->QualityLevel);
    // The level is set only when it differs, but the event below is raised even when the same tier
    // is applied again.
    if (Engine::QualitySettings::GetQualityLevel() != level) Engine::QualitySettings::SetQualityLevel(level);
    Engine::QualitySettings::PixelLightCount = 1;
    PerformanceTierEvent::Raise(*mCurrentTier);
}

void PerformanceSettings::AutoDetectDeviceTier() {
    for (int i = 0; i < TierCount(); ++i)
        if (const PerformanceTier* tier = GetTier(i);
            tier && tier->AutoDetectGraphicsTier == DeviceGraphicsTier) {
            ApplyTier(tier);
            return;
        }
    // No class matched. With an empty list this does nothing and the current tier stays as it was.
    ApplyTier(0);
}

} // namespace Tandor
