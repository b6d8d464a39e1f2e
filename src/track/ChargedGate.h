/// A boost gate that a drift charges: the longer the drift, the harder it throws the car.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Tandor {

class ChargedGate : public Engine::Component {
public:
    enum class ChargeTypes { ChargeTime = 0, ChargeDistance = 1 };

    ChargeTypes ChargeType = ChargeTypes::ChargeTime;
    float MaxChargeValue = 1; ///< Seconds or metres of drift for a full charge; above 0.
    float MinChargeBoostKPH = 0;
    float FullChargeBoostKPH = 1;

    void SetCharge(float value) { mCharge = value; }
    void AddCharge(float value) { mCharge += value; }
    float Charge() const { return mCharge; }
    /// 1 is a full charge; not clamped.
    float GetChargePercent() const { return mCharge / MaxChargeValue; }
    /// In km/h. Not clamped: an overcharged gate pays more than its full boost.
    float GetGatePower() const;

    /// A maximum of zero or less (or not a number) would make every boost NaN or infinite, so such
    /// a gate is refused as it loads: this throws std::invalid_argument.
    void OnAfterDeserialize();

    static void Describe(Engine::FieldTable<ChargedGate>& fields) {
        fields.Add("ChargeType", &ChargedGate::ChargeType);
        fields.Add("MaxChargeValue", &ChargedGate::MaxChargeValue);
        fields.Add("MinChargeBoostKPH", &ChargedGate::MinChargeBoostKPH);
        fields.Add("FullChargeBoostKPH", &ChargedGate::FullChargeBoostKPH);
    }

private:
    float mCharge = 0; ///< Seconds or metres, as ChargeType says.
};

/// Sits on a drift zone's start trigger and names the gate that the zone charges.
class ChargedGateRef : public Engine::Component {
public:
    Engine::Handle<ChargedGate> Gate; ///< May be empty: the zone then arms nothing.

    static void Describe(Engine::FieldTable<ChargedGateRef>& fields) {
        fields.Add("Gate", &ChargedGateRef::Gate);
    }
};

} // namespace Tandor
