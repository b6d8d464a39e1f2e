#include "engine/core/Random.h"

namespace Engine {

Random::Random(uint64_t seed) {
    Seed(seed);
}

void Random::Seed(uint64_t seed) {
    mState = seed;
}

// SplitMix64: a Weyl sequence through a strong 64-bit mixer. Every seed is a good seed, and the
// state is one integer, which keeps saving and restoring trivial.
uint32_t Random::NextUInt() {
    mState += 0x9E3779B97F4A7C15ull;
    uint64_t z = mState;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<uint32_t>(z >> 32);
}

float Random::Value01() {
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f);
}

float Random::Value() {
    // 2^24 + 1 equally likely steps from 0 to 1 inclusive; rejecting the top partial block of the
    // 32-bit range keeps them equal and is almost never needed.
    constexpr uint32_t kSteps = (1u << 24) + 1;
    constexpr uint32_t kLimit = UINT32_MAX - UINT32_MAX % kSteps;
    uint32_t r;
    do {
        r = NextUInt();
    } while (r >= kLimit);
    return static_cast<float>(r % kSteps) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejecting the top partial block keeps every value equally likely.
    uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    uint32_t r;
    do {
        r = NextUInt();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + r % span);
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        Vector2 p{Value01() * 2.0f - 1.0f, Value01() * 2.0f - 1.0f};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        Vector3 p{Value01() * 2.0f - 1.0f, Value01() * 2.0f - 1.0f, Value01() * 2.0f - 1.0f};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::OnUnitSphere() {
    // Rejection keeps the direction uniform; points too near the centre would normalise badly.
    for (;;) {
        Vector3 p = InsideUnitSphere();
        float sqr = p.SqrMagnitude();
        if (sqr > 1e-4f) return p / std::sqrt(sqr);
    }
}

Quaternion Random::Rotation() {
    // Shoemake's method: three uniform numbers give a uniformly distributed unit quaternion.
    float u1 = Value01(), u2 = Value01() * 2.0f * Mathf::PI, u3 = Value01() * 2.0f * Mathf::PI;
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion::Normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

Random& Random::Shared() {
    static Random sShared;
    return sShared;
}

} // namespace Engine
