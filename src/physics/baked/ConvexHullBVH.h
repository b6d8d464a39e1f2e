/// Baked wall hulls of a composite shape with their hierarchy, in the shape's local space, plus
/// how the hulls meet the chassis and which of their faces are internal seams.
#pragma once

#include "physics/hull/HalfEdgeMesh.h"
#include "physics/spatial/BVHBuilder.h"

#include "engine/scene/Asset.h"

#include <optional>

namespace Tandor {

class ConvexHullBVH : public Engine::Asset, public BoundingVolumeHierarchy<int> {
public:
    ConvexHullBVH() = default;

    /// `FacesAndEdges`: the best face or edge feature of either hull is the contact reference;
    /// `FacesOnly`: always a face of the wall hull.
    enum class CollisionModes { FacesAndEdges = 0, FacesOnly = 1 };

    /// Faces of one hull that take no part in collision (shared seams between hulls).
    struct InternalFaceIdCollection {
        std::optional<std::vector<int>> FaceIds;
        bool Contains(int faceId) const {
            if (!FaceIds) return false;
            for (int id : *FaceIds)
                if (id == faceId) return true;
            return false;
        }
        static void Describe(Engine::FieldTable<InternalFaceIdCollection>& fields) {
            fields.Add("FaceIds", &InternalFaceIdCollection::FaceIds);
        }
    };

    /// Receives one hull; true stops the query.
    using ProcessConvexHullCallback = FunctionRef<bool(const HalfEdgeMesh& halfEdgeMesh)>;

    std::vector<HalfEdgeMesh> ConvexHulls;
    CollisionModes CollisionMode = CollisionModes::FacesAndEdges;
    /// Entry h belongs to hull h; hulls past its end have no internal faces.
    std::optional<std::vector<InternalFaceIdCollection>> InternalFaces;

    /// Hulls whose leaves overlap a box in the hierarchy's local space. A second query started
    /// from inside the callback finds nothing and returns 0.
    int FindOverlapping(const Engine::Bounds& localAABB, ProcessConvexHullCallback callback);
    /// Internal face ids of hull `hullIndex`, empty when it has none.
    std::span<const int> InternalFaceIds(int hullIndex) const;
    /// One leaf's hull indices to the running query's callback; true at its first true answer.
    bool ProcessConvexHullIndices(std::span<const int> indices);

    /// Checked once when baked data is loaded: node layout, hull indices, closed hulls with faces
    /// of at most four corners, internal face ids in range.
    bool Validate(std::string& error) const;
    /// After loading: data that fails `Validate` is logged and dropped, so its shape finds nothing.
    void OnAfterDeserialize();

    static void Describe(Engine::FieldTable<ConvexHullBVH>& fields);

    using BoundingVolumeHierarchy<int>::FindOverlapping;

private:
    /// The caller's callback while a query runs; set also marks the hierarchy busy.
    ProcessConvexHullCallback mProcessConvexHullCallback;
};

class ConvexHullBVHBuilder : public BVHBuilder<int> {
public:
    /// Nothing when a hull fails validation (a face of more than four corners, an open hull).
    std::unique_ptr<ConvexHullBVH>
    Create(std::vector<HalfEdgeMesh> convexHulls, ConvexHullBVH::CollisionModes collisionMode,
           std::optional<std::vector<ConvexHullBVH::InternalFaceIdCollection>> internalFaces);

protected:
    Engine::Bounds CalculateItemsAABB(const std::vector<int>& items) override;
    void PartitionItems(const std::vector<int>& items, const Plane& partitionPlane,
                        std::array<std::vector<int>, NodeSplitCount>& partitionedItems) override;

private:
    const std::vector<HalfEdgeMesh>* mConvexHulls = nullptr;
};

} // namespace Tandor
