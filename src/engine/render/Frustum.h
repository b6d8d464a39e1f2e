/// The six planes of a camera's view volume, for culling boxes before they are drawn.
#pragma once

#include "engine/core/Math.h"

#include <array>

namespace Engine {

struct Frustum {
    /// Each plane as (normal, d) with normal · p + d ≥ 0 inside; normals point inwards.
    std::array<Vector4, 6> Planes;

    /// From a view-projection matrix to OpenGL clip space (z in [−1, 1]).
    static Frustum FromMatrix(const Matrix4x4& viewProjection);
    /// True when the box is at least partly inside; a box touching a plane counts as inside.
    bool Intersects(const Bounds& box) const;
    bool Contains(Vector3 point) const;
};

} // namespace Engine
