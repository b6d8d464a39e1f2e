/// A shape whose hull is built at run time from its own settings rather than baked.
#pragma once

#include "physics/hull/HalfEdgeMesh.h"
#include "physics/shapes/CollisionShape.h"

#include <optional>

namespace Tandor {

class ConvexHullShape : public CollisionShape {
public:
    /// Null until built (or when the build failed).
    const HalfEdgeMesh* ConvexHull() const { return mConvexHull ? &*mConvexHull : nullptr; }
    Engine::Bounds LocalBounds() const override;
    Engine::Bounds CalculateWorldBounds() const override;
    /// Rebuilds the hull from the current settings.
    virtual void RefreshConvexHull() = 0;
    /// Each edge once and the centre, in world space.
    void DebugDrawWithGizmos() const;

    static void Describe(Engine::FieldTable<ConvexHullShape>& fields) { fields.Base<CollisionShape>(); }

protected:
    void Awake() override;
    void OnDrawGizmosSelected() override;

    std::optional<HalfEdgeMesh> mConvexHull;
};

} // namespace Tandor
