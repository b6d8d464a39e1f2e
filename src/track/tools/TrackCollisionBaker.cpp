/*
 * Turns the raw ground triangles and wall blocks of each source into baked bounding volume trees,
 * and hangs shapes that use them on new child objects. Ground goes straight to the mesh builder;
 * each wall block first becomes a closed hull, and the hulls of one source share one tree. The
 * baked data is owned by a static list while the shapes hold plain pointers into it. A source is
 * destroyed once its shapes exist.
 */
#include "track/tools/TrackCollisionSource.h"

#include "physics/baked/ConvexHullBVH.h"
#include "physics/baked/IndexedTriangleMeshBVH.h"
#include "physics/hull/HalfEdgeMeshBuilder.h"
#include "physics/shapes/BvhTriangleMeshShape.h"
#include "physics/shapes/CompositeConvexHullShape.h"

#include "engine/scene/SceneObject.h"

#include <memory>
#include <stdexcept>

namespace Tandor {

using Engine::Vector3;

namespace {

/// Baked data lives as long as the tool: the scene's shapes only borrow it, and saving the scene
/// copies it into the file.
std::vector<std::unique_ptr<Engine::Asset>>& BakedAssets() {
    static std::vector<std::unique_ptr<Engine::Asset>> sAssets;
    return sAssets;
}

/// Six faces of a block, outward, in a fixed order so that seam faces can be named by index:
/// start, end, inner, outer, bottom, top.
std::optional<HalfEdgeMesh> BlockHull(const TrackCollisionSource::WallBlock& block) {
    const auto& c = block.Corners;
    // The corner list is a described field of any length, so its size is checked before
    // CornerIndex, which reaches up to 7, is used on it.
    if (c.size() != 8) return std::nullopt;
    auto at = [&](int s, int o, int t) { return c[TrackCollisionSource::WallBlock::CornerIndex(s, o, t)]; };
    Vector3 centre;
    for (const Vector3& p : c)
        centre = centre + p * 0.125f;
    const std::array<std::array<Vector3, 4>, 6> faces = {{
        {at(0, 0, 0), at(0, 0, 1), at(0, 1, 1), at(0, 1, 0)},
        {at(1, 0, 0), at(1, 1, 0), at(1, 1, 1), at(1, 0, 1)},
        {at(0, 0, 0), at(1, 0, 0), at(1, 0, 1), at(0, 0, 1)},
        {at(0, 1, 0), at(0, 1, 1), at(1, 1, 1), at(1, 1, 0)},
        {at(0, 0, 0), at(0, 1, 0), at(1, 1, 0), at(1, 0, 0)},
        {at(0, 0, 1), at(1, 0, 1), at(1, 1, 1), at(0, 1, 1)},
    }};
    HalfEdgeMeshBuilder builder;
    for (std::array<Vector3, 4> face : faces) {
        Vector3 mid;
        for (const Vector3& p : face)
            mid = mid + p * 0.25f;
        // The face normal must point away from the block's centre. With s, o and t along x, y and
        // z of a unit cube, the start face has normal -x and lies at -0.5 x from the centre, so
        // the product is 0.5 and it stays. A mirrored block gives a negative product; swapping
        // corners 1 and 3 reverses the winding but keeps the face's index.
        if (Vector3::Dot(Vector3::Cross(face[1] - face[0], face[2] - face[0]), mid - centre) < 0)
            std::swap(face[1], face[3]);
        builder.AddFace(face);
    }
    return builder.Compile();
}

Engine::SceneObject& ShapeObject(Engine::SceneObject& parent, const char* name) {
    Engine::SceneObject& object = Engine::SceneObject::Create(name, &parent);
    object.Tag = "TrackCollision";
    object.Layer = parent.Layer;
    return object;
}

} // namespace

TrackCollisionBaker::Result TrackCollisionBaker::Bake(Engine::SceneObject& root) {
    Result result;
    for (TrackCollisionSource* source : root.GetComponentsInChildren<TrackCollisionSource>(false)) {
        Engine::SceneObject& owner = source->GetSceneObject();
        if (!source->GroundTriangles.empty()) {
            auto bvh =
                IndexedTriangleMeshBVHBuilder().Create(source->GroundVertices, source->GroundTriangles);
            if (!bvh) throw std::runtime_error("ground of " + owner.Name + " has a bad triangle list");
            bvh->Name = owner.Name + "_ground";
            auto& shape = ShapeObject(owner, "collision_road").AddComponent<BvhTriangleMeshShape>();
            // The pointer is taken before the move below, which leaves bvh null. The baked object
            // itself does not move, even when the owning list grows.
            shape.BVH = bvh.get();
            BakedAssets().push_back(std::move(bvh));
            ++result.GroundShapes;
        }
        if (!source->Walls.empty()) {
            std::vector<HalfEdgeMesh> hulls;
            std::vector<ConvexHullBVH::InternalFaceIdCollection> seams;
            for (const TrackCollisionSource::WallBlock& block : source->Walls) {
                std::optional<HalfEdgeMesh> hull = BlockHull(block);
                if (!hull)
                    throw std::runtime_error("a wall block of " + owner.Name + " is not a closed hull");
                hulls.push_back(std::move(*hull));
                // Hulls and seams run in parallel, so a block without seams still adds an entry,
                // with FaceIds left unset. The ids 0 and 1 are the start and end faces in
                // BlockHull's order; a block with only EndIsSeam gives {1}.
                ConvexHullBVH::InternalFaceIdCollection seam;
                std::vector<int> ids;
                if (block.StartIsSeam) ids.push_back(0);
                if (block.EndIsSeam) ids.push_back(1);
                if (!ids.empty()) seam.FaceIds = std::move(ids);
                seams.push_back(std::move(seam));
            }
            // Counted before the hulls are moved into the builder.
            result.WallHulls += static_cast<int>(hulls.size());
            auto bvh = ConvexHullBVHBuilder().Create(
                std::move(hulls), ConvexHullBVH::CollisionModes::FacesOnly, std::move(seams));
            if (!bvh) throw std::runtime_error("the walls of " + owner.Name + " failed to bake");
            bvh->Name = owner.Name + "_walls";
            auto& shape = ShapeObject(owner, "collision_walls").AddComponent<CompositeConvexHullShape>();
            shape.Initialise(bvh.get());
            BakedAssets().push_back(std::move(bvh));
            ++result.WallShapes;
        }
        // With the source gone, a second bake of the same root does not add its shapes again.
        Engine::Object::DestroyImmediate(source);
    }
    return result;
}

} // namespace Tandor
