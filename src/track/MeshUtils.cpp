/*
 * Compares positions pair by pair through one shared distance test, so the time taken can grow
 * with the square of the vertex count.
 */
#include "track/MeshUtils.h"

namespace Tandor {

namespace {
bool Closer(Engine::Vector3 a, Engine::Vector3 b, float threshold) {
    // Squaring would make a threshold of -1 act like 1, hence the separate sign test.
    return (a - b).SqrMagnitude() < threshold * threshold && threshold > 0;
}
} // namespace

std::vector<Engine::Vector3> MeshUtils::GetUniqueVertexPositions(std::span<const Engine::Vector3> vertices,
                                                                 float distanceThreshold) {
    std::vector<Engine::Vector3> kept;
    for (const Engine::Vector3& v : vertices) {
        bool near = false;
        // Compares with kept positions, not dropped ones: for 0, 0.6 and 1.2 on a line with
        // threshold 1, 0.6 is dropped and 1.2 stays.
        for (const Engine::Vector3& k : kept)
            if (Closer(v, k, distanceThreshold)) {
                near = true;
                break;
            }
        if (!near) kept.push_back(v);
    }
    return kept;
}

bool MeshUtils::AreVertexPositionsUnique(std::span<const Engine::Vector3> vertices, float distanceThreshold) {
    for (size_t i = 0; i < vertices.size(); ++i)
        for (size_t j = i + 1; j < vertices.size(); ++j)
            if (Closer(vertices[i], vertices[j], distanceThreshold)) return false;
    return true;
}

} // namespace Tandor
