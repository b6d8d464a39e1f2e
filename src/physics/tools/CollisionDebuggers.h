/// Test-scene components that run one collision routine on hand-placed shapes every frame and
/// draw what it found: hull against hull or composite, chassis against a quad wall or a triangle
/// mesh, box against triangle, and a mesh's open edges. The game never makes them.
#pragma once

#include "physics/baked/ConvexHullBVH.h"
#include "physics/contacts/ConvexHullCompositeConvexHullShapeContactGenerator.h"
#include "physics/contacts/ConvexHullTriangleMeshShapeContactGenerator.h"
#include "physics/geometry/AABB.h"
#include "physics/geometry/Collisions.h"
#include "physics/hull/HalfEdgeMesh.h"
#include "physics/tools/BVHDebugDrawer.h"

#include "engine/core/MeshData.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"

#include <map>
#include <memory>

namespace Tandor {

class ChassisShape;
class CompositeConvexHullShape;
class BvhTriangleMeshShape;

/// Draws each contact as a red line from its point along its depth, with a sphere at the point.
void DrawContacts(std::span<const Contact> contacts, float sphereRadius);

class ConvexHullCollisionDebugger : public Engine::Component {
public:
    ChassisShape* ConvexHullShape1 = nullptr;
    ChassisShape* ConvexHullShape2 = nullptr;
    Tandor::CompositeConvexHullShape* CompositeConvexHullShape = nullptr;
    ConvexHullBVHDebugDrawer BVHDebugDrawer;
    Collisions::SeparationQuery Query; ///< Shown in the inspector only.

    bool Overlapping() const { return mOverlapping; }
    CollisionManifold Manifold{32};
    ConvexHullConvexHullCollisionAlgorithm CollisionAlgorithm;
    ConvexHullCompositeConvexHullShapeContactGenerator ContactGenerator;

    /// The frame's work; `Update` calls it.
    void Calculate();
    void DrawGizmos();

protected:
    void Update() override { Calculate(); }
    void LateUpdate() override {
        if (DebugDraw::Enabled()) DrawGizmos();
    }

private:
    bool mOverlapping = false;
};

class QuadCompositieConvexHullCollisionDebugger : public Engine::Component {
public:
    /// The quad mesh to decompose; a default quad when unset or not readable.
    const Engine::MeshData* Mesh = nullptr;
    bool MeshReadable = true;
    Tandor::ChassisShape* ChassisShape = nullptr;

    Tandor::CompositeConvexHullShape* CompositeConvexHullShape = nullptr;

    /// Decomposes the mesh and adds the wall shape; `Start` calls it.
    void Build();
    void Calculate();
    void DrawGizmos();
    const CollisionManifold& Manifold() const { return mCollisionManifold; }

protected:
    void Start() override { Build(); }
    void Update() override { Calculate(); }
    void LateUpdate() override {
        if (DebugDraw::Enabled()) DrawGizmos();
    }

private:
    std::unique_ptr<ConvexHullBVH> mOwnedBVH;
    ConvexHullCompositeConvexHullShapeContactGenerator mContactGenerator;
    CollisionManifold mCollisionManifold{32};
};

class BoxBvhTriangleMeshCollisionDebugger : public Engine::Component {
public:
    enum class CollisionModes { RayTest = 0, ConvexHull = 1 };
    enum class DebugDrawingModes {
        None = 0,
        DrawOverlappingBVHNodes = 1,
        DrawOverlappingTriangles = 2,
        DrawOverlappingBVHNodesAndTriangles = 3
    };
    enum class CollisionCalculations { Vertex = 0, SAT = 1 };

    Tandor::ChassisShape* ConvexHullShape = nullptr;
    BvhTriangleMeshShape* TriangleMeshShape = nullptr;
    Engine::Transform* RayStartPoint = nullptr;
    Engine::Transform* RayEndPoint = nullptr;
    IndexedTriangleMeshBVHDebugDrawer BVHDebugDrawer;
    CollisionModes CollisionMode = CollisionModes::ConvexHull;
    DebugDrawingModes DebugDrawingMode = DebugDrawingModes::None;
    bool DrawTriangles = false;

    CollisionManifold Manifold{32};
    ConvexHullTriangleMeshShapeContactGenerator ContactGenerator;

    void Calculate();
    void DrawGizmos();

protected:
    void Update() override { Calculate(); }
    void LateUpdate() override {
        if (DebugDraw::Enabled()) DrawGizmos();
    }
};

class BoxTriangleCollisionDebugger : public Engine::Component {
public:
    Engine::Transform* Box = nullptr; ///< The box object; its size is `BoxSize`.
    Engine::Vector3 BoxSize{1, 1, 1};
    Engine::Transform* V1 = nullptr;
    Engine::Transform* V2 = nullptr;
    Engine::Transform* V3 = nullptr;
    bool DoDrawTriangle = true;
    bool DoDrawDebugFace = false;
    AABB::FaceNames DebugFace = AABB::FaceNames::Right;
    bool DoDrawDebugEdge = false;
    int DebugEdgeIndex = 0; ///< Clamped to 0 … 11.

    std::span<const Contact> Contacts() const {
        return std::span<const Contact>(mContacts).first(static_cast<size_t>(mContactCount));
    }
    /// Tests and draws; `Update` calls it.
    void Calculate();

protected:
    void Update() override { Calculate(); }

private:
    std::array<Contact, 32> mContacts{};
    int mContactCount = 0;
};

class MeshEdgeDetectionDebug : public Engine::Component {
public:
    const Engine::MeshData* Mesh = nullptr;
    std::optional<Tandor::HalfEdgeMesh> HalfEdgeMesh;

    void Build();
    /// Open boundary edges (half-edges without a pair) in red.
    void DrawGizmos();

protected:
    void Awake() override { Build(); }
    void LateUpdate() override {
        if (DebugDraw::Enabled()) DrawGizmos();
    }
};

/// Keeps baked data made at run time (by a tool or a test scene) alive as long as its object.
class OwnedAssets : public Engine::Component {
public:
    template <typename T>
    T* Keep(std::unique_ptr<T> asset) {
        T* raw = asset.get();
        if (asset) mAssets.push_back(std::move(asset));
        return raw;
    }

private:
    std::vector<std::unique_ptr<Engine::Asset>> mAssets;
};

class BoxColliderExtensionMethods {
public:
    /// The world corners of a box of `size` around `center` on an object, in the order
    /// (+,+,+), (-,+,+), (-,+,-), (+,+,-), (+,-,+), (-,-,+), (-,-,-), (+,-,-).
    static void GetVertexPositions(const Engine::Transform& transform, Engine::Vector3 center,
                                   Engine::Vector3 size, std::span<Engine::Vector3, 8> positions);
};

/// Counts contact-generation work per triangle-mesh shape.
class GenerateContactsProfile {
public:
    struct BVHTriangleMeshShapeProfile {
        int BVHNodesVisitedCount = 0;
        int TrianglesProcessedCount = 0;
        void Reset() { *this = {}; }
    };
    std::map<const BvhTriangleMeshShape*, BVHTriangleMeshShapeProfile> ShapesVisited;
    int BVHNodesVisitedCount = 0;

    int ShapesVisitedCount() const { return static_cast<int>(ShapesVisited.size()); }
    void Reset() {
        ShapesVisited.clear();
        BVHNodesVisitedCount = 0;
    }
    void OnShapeVisited(const BvhTriangleMeshShape* meshShape, int bvhNodesVisited, int trianglesVisited) {
        auto& record = ShapesVisited[meshShape];
        record.BVHNodesVisitedCount += bvhNodesVisited;
        record.TrianglesProcessedCount += trianglesVisited;
    }
};

/// Builds one of the collision tools' test scenes into the active scene: "collision-hulls",
/// "collision-quad-wall", "collision-mesh" or "collision-box-triangle". False for another name.
bool BuildCollisionDebugScene(std::string_view name);

} // namespace Tandor
