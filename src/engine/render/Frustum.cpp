#include "engine/render/Frustum.h"

namespace Engine {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    // Gribb and Hartmann: each plane is the last row of the matrix plus or minus one of the others.
    auto row = [&](int r) { return Vector4(m(r, 0), m(r, 1), m(r, 2), m(r, 3)); };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Frustum f;
    f.Planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vector4& p : f.Planes) {
        float length = Vector3(p.x, p.y, p.z).Magnitude();
        if (length > 0) p = p * (1.0f / length);
    }
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Vector4& p : Planes) {
        // The box corner furthest along the plane normal decides.
        Vector3 c = box.center, e = box.extents;
        float reach = e.x * std::fabs(p.x) + e.y * std::fabs(p.y) + e.z * std::fabs(p.z);
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w + reach < 0) return false;
    }
    return true;
}

bool Frustum::Contains(Vector3 q) const {
    for (const Vector4& p : Planes)
        if (p.x * q.x + p.y * q.y + p.z * q.z + p.w < 0) return false;
    return true;
}

} // namespace Engine
