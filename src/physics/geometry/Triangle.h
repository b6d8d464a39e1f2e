/// Three corners in winding order.
#pragma once

#include "engine/core/Math.h"

namespace Tandor {

struct Triangle {
    static constexpr int VertexCount = 3;

    Engine::Vector3 V1, V2, V3;

    /// Corners 0 to 2; any other index logs an error and gives the zero vector.
    Engine::Vector3 operator[](int index) const;
    /// Same corners in the same order, with the engine's vector equality.
    bool operator==(const Triangle& other) const {
        return V1 == other.V1 && V2 == other.V2 && V3 == other.V3;
    }
    /// Sum of the corners' hashes (of their bits), so equal corner sets in any order collide.
    size_t GetHashCode() const;
    bool SharesVertex(const Triangle& other) const;
    /// At least two corners of this triangle are corners of the other.
    bool SharesEdge(const Triangle& other) const;
};

} // namespace Tandor
