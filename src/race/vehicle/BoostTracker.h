/// Up to five boosts running at once, each spreading a fixed gain in speed over a fixed time.
#pragma once

#include <array>

namespace Tandor {

class BoostTracker {
public:
    static constexpr int MaxBoostCount = 5;

    struct Entry {
        float AccelerationMPS = 0; ///< m/s gained per second while running.
        float Timer = 0;           ///< Seconds left.

        bool Active() const { return Timer > 0; }
        /// velocityChange in km/h over length seconds; anything not above 0 leaves the slot idle.
        void Start(float velocityChange, float length);
        /// Counts down by timeStep seconds, stopping at 0.
        void Update(float timeStep);
    };

    std::array<Entry, MaxBoostCount> Boosts{};

    /// Starts the first idle slot. False when all five run and the boost is lost.
    bool TryStartBoost(float velocityChange, float length);
    void Reset();
    bool AnyActive() const;
    /// m/s per second of all running boosts together.
    float TotalAcceleration() const;
};

} // namespace Tandor
