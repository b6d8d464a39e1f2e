/// The placement of a shape's local space in the world, with both directions precomputed. Normals
/// go through the inverse transpose, so hulls on scaled objects keep true planes.
#pragma once

#include "engine/core/Math.h"

namespace Tandor {

/// `Matrix4x4::MultiplyPoint3x4` with the same arithmetic, inline for the per-triangle loops.
inline Engine::Vector3 TransformPoint(const Engine::Matrix4x4& matrix, Engine::Vector3 p) {
    const auto& m = matrix.m;
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

struct ShapeTransform {
    Engine::Matrix4x4 LocalToWorld;
    Engine::Matrix4x4 WorldToLocal;

    ShapeTransform() = default;
    explicit ShapeTransform(const Engine::Matrix4x4& localToWorld)
        : LocalToWorld(localToWorld), WorldToLocal(localToWorld.Inverse()) {}
    static ShapeTransform TRS(Engine::Vector3 position, Engine::Quaternion rotation,
                              Engine::Vector3 scale = Engine::Vector3::One()) {
        return ShapeTransform(Engine::Matrix4x4::TRS(position, rotation, scale));
    }

    Engine::Vector3 TransformPoint(Engine::Vector3 p) const { return LocalToWorld.MultiplyPoint3x4(p); }
    Engine::Vector3 InverseTransformPoint(Engine::Vector3 p) const {
        return WorldToLocal.MultiplyPoint3x4(p);
    }
    /// A local vector carried with scale.
    Engine::Vector3 TransformVector(Engine::Vector3 v) const { return LocalToWorld.MultiplyVector(v); }
    Engine::Vector3 InverseTransformVector(Engine::Vector3 v) const { return WorldToLocal.MultiplyVector(v); }
    /// A local plane normal to a unit world normal.
    Engine::Vector3 TransformNormal(Engine::Vector3 n) const {
        const auto& m = WorldToLocal.m; // transpose of the inverse, applied by hand
        return Engine::Vector3(m[0][0] * n.x + m[0][1] * n.y + m[0][2] * n.z,
                               m[1][0] * n.x + m[1][1] * n.y + m[1][2] * n.z,
                               m[2][0] * n.x + m[2][1] * n.y + m[2][2] * n.z)
            .Normalized();
    }
    /// The world box that holds a local box.
    Engine::Bounds TransformBounds(const Engine::Bounds& b) const { return Transform(LocalToWorld, b); }
    /// The local box that holds a world box.
    Engine::Bounds InverseTransformBounds(const Engine::Bounds& b) const {
        return Transform(WorldToLocal, b);
    }

    static Engine::Bounds Transform(const Engine::Matrix4x4& m, const Engine::Bounds& b) {
        return b.Transformed(m);
    }
};

} // namespace Tandor
