/*
 * Turns an accumulated charge into a boost by linear interpolation, and refuses a maximum it could
 * not divide by.
 */
#include "track/ChargedGate.h"

#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace Tandor {

float ChargedGate::GetGatePower() const {
    // From 20 to 60 km/h with a maximum of 2, a charge of 1 gives 40 and a charge of 3 gives 80.
    return MinChargeBoostKPH + mCharge / MaxChargeValue * (FullChargeBoostKPH - MinChargeBoostKPH);
}

void ChargedGate::OnAfterDeserialize() {
    // The negated comparison also catches NaN; infinity needs the second test.
    if (!(MaxChargeValue > 0) || !std::isfinite(MaxChargeValue))
        throw std::invalid_argument(
            fmt::format("ChargedGate: MaxChargeValue must be a number above 0, not {}", MaxChargeValue));
}

} // namespace Tandor
