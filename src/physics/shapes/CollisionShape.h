/// Base of the scene components that carry geometry for the game's own collision system.
#pragma once

#include "physics/geometry/ShapeTransform.h"
#include "physics/shapes/ICollisionShape.h"

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Tandor {

class CollisionShape : public Engine::Component, public ICollisionShape {
public:
    /// Lets the collision world dispatch on a shape without a cast per candidate.
    enum class Kinds { Box, Chassis, Composite, TriangleMesh, MagneticField };

    SurfaceTypes _surfaceType = SurfaceTypes::Asphalt;

    SurfaceTypes SurfaceType() const final { return _surfaceType; }
    virtual Kinds Kind() const = 0;

    /// The object's placement, read from its transform's cached matrices.
    ShapeTransform WorldTransform() const;
    /// Editor and tool drawing: the drawing hook below.
    void DrawWithGizmos() { OnDrawGizmosSelected(); }

    static void Describe(Engine::FieldTable<CollisionShape>& fields) {
        fields.Add("_surfaceType", &CollisionShape::_surfaceType);
    }

protected:
    /// The base draws the world box in magenta while `TrackDebug::DisplayTrackCollision` is set.
    virtual void OnDrawGizmosSelected();
};

} // namespace Tandor
