/// The two hulls the game builds from numbers rather than baked data: a box, and a chassis (a box
/// with a smaller roof on top).
#pragma once

#include "physics/hull/HalfEdgeMesh.h"

#include <optional>

namespace Tandor {

class HullShapes {
public:
    /// The six faces of the box topology in table order; 8 corners, 24 half-edges.
    static std::optional<HalfEdgeMesh> Box(Engine::Vector3 halfExtents);
    /// 12 corners, 10 faces, 40 half-edges: the lower box without its top, the roof, then the
    /// front, right, back and left slopes. Corners 0-7 are the box, 8-11 the roof.
    static std::optional<HalfEdgeMesh> Chassis(Engine::Vector3 chassisSize, Engine::Vector2 roofSize,
                                               Engine::Vector3 roofCenter);
};

} // namespace Tandor
