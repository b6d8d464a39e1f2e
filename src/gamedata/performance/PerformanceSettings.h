/// The ordered list of graphics tiers from lowest to highest, the one in use, and the event through
/// which the race parts follow a change of tier.
#pragma once

#include "engine/scene/Asset.h"
#include "engine/scene/Event.h"
#include "track/PerformanceTier.h"

#include <optional>
#include <vector>

namespace Tandor {

/// A data asset holding one tier.
class PerformanceTierObject : public Engine::Asset {
public:
    PerformanceTier Tier;
    static void Describe(Engine::FieldTable<PerformanceTierObject>& fields);
};

class PerformanceSettings : public Engine::Asset {
public:
    /// Raised with every applied tier.
    static Engine::Event<const PerformanceTier&>& ApplyTieringEvent();
    /// The device's graphics class; the platform layer or a test sets it.
    static inline int DeviceGraphicsTier = 0;

    std::vector<Engine::Handle<PerformanceTierObject>> _tiers; ///< Lowest first.

    const std::optional<PerformanceTier>& CurrentTier() const { return mCurrentTier; }
    /// The first tier with the current tier's display name; −1 when none.
    int CurrentTierIndex() const;
    int TierCount() const { return static_cast<int>(_tiers.size()); }
    /// Null for an index outside the list (or a tier object that is gone).
    const PerformanceTier* GetTier(int index) const;

    /// Ignores an index outside the list.
    void ApplyTier(int tierIndex);
    /// Null logs and changes nothing.
    void ApplyTier(const PerformanceTier* performanceTier);
    /// The first tier whose graphics class is the device's, else the lowest.
    void AutoDetectDeviceTier();

    static void Describe(Engine::FieldTable<PerformanceSettings>& fields);

private:
    std::optional<PerformanceTier> mCurrentTier;
};

} // namespace Tandor
