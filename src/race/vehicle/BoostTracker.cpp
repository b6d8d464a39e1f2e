/*
 * Keeps boosts in fixed slots whose timer alone decides whether they run. Starting one turns a
 * km/h gain into a constant acceleration, and the running slots are summed. The owner has to
 * update each entry every step, since the tracker has no update of its own.
 */
#include "race/vehicle/BoostTracker.h"

#include "framework/SpeedUnit.h"

namespace Tandor {

void BoostTracker::Entry::Start(float velocityChange, float length) {
    if (velocityChange > 0 && length > 0) {
        // A gain of 90 km/h is 25 m/s, so over 2 seconds it gives 12.5 m/s per second.
        AccelerationMPS = SpeedUnit::KPHtoMPS(velocityChange) / length;
        Timer = length;
    } else {
        AccelerationMPS = 0;
        Timer = 0;
    }
}

void BoostTracker::Entry::Update(float timeStep) {
    if (Timer > 0) {
        Timer -= timeStep;
        if (Timer < 0) Timer = 0;
    } else if (Timer < 0) {
        Timer = 0;
    }
}

bool BoostTracker::TryStartBoost(float velocityChange, float length) {
    for (Entry& entry : Boosts)
        if (!entry.Active()) {
            entry.Start(velocityChange, length);
            return true;
        }
    return false;
}

void BoostTracker::Reset() {
    for (Entry& entry : Boosts)
        entry = Entry{};
}

bool BoostTracker::AnyActive() const {
    for (const Entry& entry : Boosts)
        if (entry.Active()) return true;
    return false;
}

float BoostTracker::TotalAcceleration() const {
    float total = 0;
    // An expired slot keeps its old acceleration, so the timer must be tested before adding.
    for (const Entry& entry : Boosts)
        if (entry.Active()) total += entry.AccelerationMPS;
    return total;
}

} // namespace Tandor
