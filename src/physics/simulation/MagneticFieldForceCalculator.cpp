/*
 * Works out the magnetic acceleration on one car from the fields around its body. `Calculate`
 * clears the result members and queries the tree at the body's position; the tree passes leaves to
 * `ProcessMagneticField`, which adds into `Acceleration` and sets `InField`. Both must be read
 * before the next car's `Calculate` overwrites them.
 */
#include "physics/simulation/MagneticFieldForceCalculator.h"

#include "physics/shapes/MagneticField.h"
#include "physics/world/CollisionManager.h"

#include "engine/scene/RigidBody.h"

#include <stdexcept>

namespace Tandor {

using Engine::Vector3;

MagneticFieldForceCalculator::MagneticFieldForceCalculator(CollisionManager* collisionManager)
    : mCollisionManager(collisionManager) {
    if (!collisionManager) throw std::invalid_argument("collisionManager");
}

void MagneticFieldForceCalculator::Calculate(CollisionShapeBVH& bvh, IPhysicsVehicle& vehicle) {
    InField = false;
    Vehicle = &vehicle;
    Acceleration = {};
    Engine::RigidBody* body = vehicle.Rigidbody();
    if (!body) return;
    Engine::Bounds point;
    point.center = body->GetTransform().Position();
    bvh.Query(point,
              [this](int, std::span<ICollisionShape* const> items) { return ProcessMagneticField(items); });
}

bool MagneticFieldForceCalculator::ProcessMagneticField(std::span<ICollisionShape* const> shapes) {
    Engine::RigidBody* body = Vehicle ? Vehicle->Rigidbody() : nullptr;
    if (!body) return false;
    for (ICollisionShape* item : shapes) {
        auto* shape = static_cast<CollisionShape*>(item);
        if (!shape || shape->Kind() != CollisionShape::Kinds::MagneticField) continue;
        auto& field = static_cast<MagneticField&>(*shape);
        const Vector3 p = body->GetTransform().Position();
        Vector3 v1, v2, v3;
        if (!field.FindClosestTriangle(p, v1, v2, v3)) continue;
        const Plane plane = Plane::FromTriangle(v1, v2, v3);
        const Vector3 c = plane.CalculateClosestPoint(p);
        if (Vector3::Distance(c, p) > MagneticField::FieldDistance) continue;
        Vector3 dir = (c - p).Normalized();
        // From the front `c - p` runs against the plane's normal, from the back along it. Flipping
        // the second case keeps the pull in one direction even for a car that has crossed the
        // surface.
        if (plane.CalculatePointSide(p) == Plane::Side::Back) dir = -dir;
        RaycastResult hit;
        // The ray starts at the centre of mass, not at the position measured above. A miss drops
        // this field's pull.
        if (!mCollisionManager->Raycast(body->WorldCenterOfMass(), dir, MagneticField::FieldDistance, hit))
            continue;
        InField = true;
        Acceleration += dir * (Vehicle->CollisionSettings().MagneticAcceleration * field.FieldStrengthScale);
    }
    return false;
}

} // namespace Tandor
