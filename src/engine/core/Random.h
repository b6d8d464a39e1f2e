/// A seedable source of uniform random numbers that gives the same sequence for the same seed on
/// every machine and build: it uses only integer arithmetic and exact float conversions.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace Engine {

class Random {
public:
    /// The generator's whole state, for saving and restoring a sequence.
    struct State {
        uint64_t Value = 0;
        bool operator==(const State&) const = default;
    };

    explicit Random(uint64_t seed = 0x5EED);
    void Seed(uint64_t seed);
    State GetState() const { return {mState}; }
    void SetState(State state) { mState = state.Value; }

    /// 32 uniformly distributed bits.
    uint32_t NextUInt();
    /// Uniform in [0, 1), in steps of 2^-24.
    float Value01();
    /// Uniform in [0, 1], both ends reachable.
    float Value();
    /// Uniform in [min, max]; the ends may come in either order.
    float Range(float min, float max);
    /// Uniform integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    bool Bool() { return (NextUInt() >> 31) != 0; }

    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    /// A rotation drawn uniformly from all rotations.
    Quaternion Rotation();

    /// The process-wide source for code that needs no sequence of its own. Main thread only.
    static Random& Shared();

private:
    uint64_t mState = 0;
};

} // namespace Engine
