/// Exact comparison of values by their bits: what a cache compares its inputs with, so that what it
/// remembers is exactly what would be worked out again (NaNs and signed zeros included).
#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

#include <bit>
#include <cstdint>

namespace Engine {

inline bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
inline bool SameBits(Vector3 a, Vector3 b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}
inline bool SameBits(Quaternion a, Quaternion b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}

} // namespace Engine
