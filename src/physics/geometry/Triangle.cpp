/*
 * Compares triangles corner by corner with the engine's vector equality, reading corners through
 * the checked index operator, and hashes them.
 */
#include "physics/geometry/Triangle.h"

#include "engine/core/Log.h"

#include <functional>

namespace Tandor {

Engine::Vector3 Triangle::operator[](int index) const {
    switch (index) {
    case 0:
        return V1;
    case 1:
        return V2;
    case 2:
        return V3;
    default:
        Engine::Log::Error("Invalid vertex index");
        return {};
    }
}

size_t Triangle::GetHashCode() const {
    auto hash = [](Engine::Vector3 v) {
        std::hash<float> h;
        // Shifting y and z in opposite directions makes the hash depend on the axis; a plain XOR
        // would give (1, 2, 3) and (3, 2, 1) the same value.
        return h(v.x) ^ (h(v.y) << 2) ^ (h(v.z) >> 2);
    };
    return hash(V1) + hash(V2) + hash(V3);
}

bool Triangle::SharesVertex(const Triangle& other) const {
    for (int i = 0; i < VertexCount; ++i)
        for (int j = 0; j < VertexCount; ++j)
            if ((*this)[i] == other[j]) return true;
    return false;
}

bool Triangle::SharesEdge(const Triangle& other) const {
    int shared = 0;
    for (int i = 0; i < VertexCount; ++i)
        for (int j = 0; j < VertexCount; ++j)
            if ((*this)[i] == other[j]) {
                ++shared;
                // One match is enough, so a corner counts once even if the other triangle repeats
                // it.
                break;
            }
    return shared >= 2;
}

} // namespace Tandor
