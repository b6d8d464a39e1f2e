/// A plane as a normal and an offset, with the collision code's two-way side test: a point on the
/// plane counts as behind it, so clipping and partitioning never have a third case.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/fields/FieldTable.h"

namespace Tandor {

struct Plane {
    enum class Side { Front = 0, On = 1, Back = 2 };

    Engine::Vector3 Normal; ///< Unit length when made from a triangle; otherwise as given.
    float D = 0;            ///< The plane holds every p with dot(p, Normal) == D.

    constexpr Plane() = default;
    constexpr Plane(Engine::Vector3 normal, float d) : Normal(normal), D(d) {}

    /// Normal follows the winding: normalised cross(b - a, c - a); zero for a degenerate triangle.
    static Plane FromTriangle(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c) {
        Engine::Vector3 n = Engine::Vector3::Cross(b - a, c - a).Normalized();
        return {n, Engine::Vector3::Dot(a, n)};
    }
    static constexpr Plane FromNormal(Engine::Vector3 normal, float d) { return {normal, d}; }
    static constexpr Plane FromNormal(Engine::Vector3 normal, Engine::Vector3 pointOnPlane) {
        return {normal, Engine::Vector3::Dot(normal, pointOnPlane)};
    }

    constexpr Engine::Vector3 Origin() const { return Normal * D; }
    constexpr float CalculateDistanceToPlane(Engine::Vector3 point) const {
        return Engine::Vector3::Dot(point, Normal) - D;
    }
    constexpr Engine::Vector3 CalculateClosestPoint(Engine::Vector3 point) const {
        return point - Normal * CalculateDistanceToPlane(point);
    }
    /// `Front` only for a distance of at least the smallest positive float; never `On`.
    constexpr Side CalculatePointSide(Engine::Vector3 point) const {
        return CalculateDistanceToPlane(point) >= Engine::Mathf::Epsilon ? Side::Front : Side::Back;
    }

    static void Describe(Engine::FieldTable<Plane>& fields) {
        fields.Add("Normal", &Plane::Normal);
        fields.Add("D", &Plane::D);
    }
};

} // namespace Tandor
