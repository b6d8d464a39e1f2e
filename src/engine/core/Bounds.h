/// An axis-aligned box by centre and half-extents. Boxes that touch count as overlapping.
#pragma once

#include "engine/core/Matrix4x4.h"

namespace Engine {

struct Bounds {
    Vector3 center;
    Vector3 extents; ///< Half the size on each axis; never negative for a valid box.

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vector3 min, Vector3 max) {
        Bounds b;
        b.SetMinMax(min, max);
        return b;
    }

    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr Vector3 Size() const { return extents * 2.0f; }
    void SetMinMax(Vector3 min, Vector3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }
    void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(Min(), p), Vector3::Max(Max(), p)); }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.Min());
        Encapsulate(b.Max());
    }
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    bool Intersects(const Bounds& b) const {
        Vector3 a0 = Min(), a1 = Max(), b0 = b.Min(), b1 = b.Max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    bool Contains(Vector3 p) const {
        Vector3 a0 = Min(), a1 = Max();
        return p.x >= a0.x && p.x <= a1.x && p.y >= a0.y && p.y <= a1.y && p.z >= a0.z && p.z <= a1.z;
    }
    Vector3 ClosestPoint(Vector3 p) const { return Vector3::Min(Vector3::Max(p, Min()), Max()); }
    float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }
    /// The world box that holds this box after an affine transform.
    Bounds Transformed(const Matrix4x4& m) const;
    bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
};

} // namespace Engine
