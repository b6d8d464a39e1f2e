/// Tests on vertex positions for the track tools: welding candidates and duplicate checks.
#pragma once

#include "engine/core/Math.h"

#include <span>
#include <vector>

namespace Tandor {

class MeshUtils {
public:
    /// The positions in order, leaving out each one that lies closer than `distanceThreshold`
    /// (metres) to one already kept: the first of a cluster stays.
    static std::vector<Engine::Vector3> GetUniqueVertexPositions(std::span<const Engine::Vector3> vertices,
                                                                 float distanceThreshold);
    /// False as soon as two vertices lie closer than `distanceThreshold`; a threshold of 0 is
    /// always met.
    static bool AreVertexPositionsUnique(std::span<const Engine::Vector3> vertices, float distanceThreshold);
};

} // namespace Tandor
