/// A box of the track: a solid wall block, or with `Trigger` set a volume that only reports
/// overlaps. Its hull is a unit box placed and scaled by the object's transform.
#pragma once

#include "physics/hull/HalfEdgeMesh.h"
#include "physics/shapes/CollisionShape.h"

#include <optional>

namespace Tandor {

class BoxShape : public CollisionShape {
public:
    bool Trigger = false;
    /// The unit box hull in local space; built by `Reset`.
    std::optional<HalfEdgeMesh> ConvexHull;

    Kinds Kind() const override { return Kinds::Box; }
    /// The hull's box; the zero box without a hull.
    Engine::Bounds LocalBounds() const override;
    Engine::Bounds CalculateWorldBounds() const override;
    /// The editor's reset action: builds the unit box hull.
    void Reset();

    static void Describe(Engine::FieldTable<BoxShape>& fields) {
        fields.Base<CollisionShape>();
        fields.Add("Trigger", &BoxShape::Trigger);
        fields.Add("ConvexHull", &BoxShape::ConvexHull);
    }

protected:
    void OnDrawGizmosSelected() override;
};

} // namespace Tandor
