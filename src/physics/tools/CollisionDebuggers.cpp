/*
 * Runs collision tests between shapes picked in a scene and draws the results as lines and
 * spheres. In the hull and mesh debuggers, Calculate refills a contact manifold and DrawGizmos
 * later shows it, so the drawn contacts are those of the last Calculate, while the shapes are
 * drawn at their current transforms. The box and triangle debugger instead draws straight from
 * Calculate. Where a Build step exists, it prepares the data that the later steps read, and these
 * draw or compute nothing until it has succeeded. BuildCollisionDebugScene assembles ready-made
 * scenes by name, wiring shapes into the debuggers through plain pointers.
 */
#include "physics/tools/CollisionDebuggers.h"

#include "physics/baked/QuadMeshConvexHullDecomposition.h"
#include "physics/hull/HalfEdgeMeshBuilder.h"
#include "physics/hull/HullShapes.h"
#include "physics/shapes/BvhTriangleMeshShape.h"
#include "physics/shapes/ChassisShape.h"
#include "physics/shapes/CompositeConvexHullShape.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Tandor {

using Engine::Color;
using Engine::Vector3;

namespace {
constexpr Color kYellow{1, 0.92f, 0.016f};

// Takes half-edges two at a time and draws the first of each two, which relies on the two halves
// of an edge being stored next to each other. A half-edge stores its start vertex; its end is the
// start vertex of the edge at NextId.
void DrawHull(const HalfEdgeMesh& hull, const Engine::Matrix4x4& m, Color color) {
    for (size_t e = 0; e + 1 < hull.Edges.size(); e += 2) {
        const auto& edge = hull.Edges[e];
        DebugDraw::Line(
            m.MultiplyPoint3x4(hull.Vertices[static_cast<size_t>(edge.VertexId)].Position),
            m.MultiplyPoint3x4(
                hull.Vertices[static_cast<size_t>(hull.Edges[static_cast<size_t>(edge.NextId)].VertexId)]
                    .Position),
            color);
    }
}
} // namespace

// Each line starts at the contact point and runs against the normal for the penetration depth: a
// point at height 0 with normal (0, 1, 0) and depth 0.2 gives a line down to height -0.2.
void DrawContacts(std::span<const Contact> contacts, float sphereRadius) {
    for (const Contact& c : contacts) {
        DebugDraw::Line(c.Point, c.Point - c.Normal * c.Depth, Color::Red());
        DebugDraw::WireSphere(c.Point, sphereRadius, Color::Red());
    }
}

// The second hull takes precedence: the composite shape is tested only when ConvexHullShape2 is
// null. mOverlapping is written only in the hull against hull case, which is also the only case
// where drawing reads it.
void ConvexHullCollisionDebugger::Calculate() {
    if (!ConvexHullShape1) return;
    Manifold.Clear();
    const HalfEdgeMesh* hull1 = ConvexHullShape1->ConvexHull();
    if (ConvexHullShape2) {
        const HalfEdgeMesh* hull2 = ConvexHullShape2->ConvexHull();
        // Short-circuiting keeps a missing hull from being dereferenced and makes the result
        // false.
        mOverlapping = hull1 && hull2 &&
                       CollisionAlgorithm.Test(*hull1, ConvexHullShape1->WorldTransform(), *hull2,
                                               ConvexHullShape2->WorldTransform(), Manifold,
                                               ConvexHullConvexHullCollisionAlgorithm::Mode::All, {});
    } else if (CompositeConvexHullShape) {
        // Reset binds the generator to the shape, the manifold to fill and the shape's world
        // bounds, so it has to come before Calculate.
        ContactGenerator.Reset(ConvexHullShape1, &Manifold, ConvexHullShape1->CalculateWorldBounds());
        ContactGenerator.Calculate(*CompositeConvexHullShape);
    }
}

void ConvexHullCollisionDebugger::DrawGizmos() {
    if (!IsActiveAndEnabled() || !ConvexHullShape1) return;
    const HalfEdgeMesh* hull1 = ConvexHullShape1->ConvexHull();
    if (ConvexHullShape2) {
        const Color color = mOverlapping ? kYellow : Color::White();
        if (hull1) DrawHull(*hull1, ConvexHullShape1->GetTransform().LocalToWorldMatrix(), color);
        if (const HalfEdgeMesh* hull2 = ConvexHullShape2->ConvexHull())
            DrawHull(*hull2, ConvexHullShape2->GetTransform().LocalToWorldMatrix(), color);
    } else if (CompositeConvexHullShape) {
        const Engine::Matrix4x4& m = CompositeConvexHullShape->GetTransform().LocalToWorldMatrix();
        BVHDebugDrawer.DrawBVHWithGizmos(m, CompositeConvexHullShape->BVH.TryGet());
        if (hull1) {
            // The hierarchy is queried in the composite shape's local space, so the hull's box
            // goes from its own space to world space and then into that of the composite.
            Engine::Bounds world =
                ShapeTransform::Transform(ConvexHullShape1->GetTransform().LocalToWorldMatrix(), hull1->AABB);
            Engine::Bounds local = ShapeTransform::Transform(
                CompositeConvexHullShape->GetTransform().WorldToLocalMatrix(), world);
            BVHDebugDrawer.DrawOverlappingWithGizmos(local, m, CompositeConvexHullShape->BVH.TryGet());
        }
    }
    DrawContacts(Manifold.Contacts(), 0.01f);
}

// On failure at either step the method returns before touching any member, so
// CompositeConvexHullShape keeps its earlier value.
void QuadCompositieConvexHullCollisionDebugger::Build() {
    std::optional<std::vector<HalfEdgeMesh>> hulls;
    if (Mesh && MeshReadable) {
        hulls = QuadMeshConvexHullDecomposition::Perform(*Mesh);
    } else {
        // Without a readable mesh, a 2 by 2 square in the plane z = 0 stands in, split into two
        // triangles along the diagonal from corner 0 to corner 2.
        const Vector3 quad[] = {{1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}};
        const int triangles[] = {0, 1, 2, 0, 2, 3};
        hulls = QuadMeshConvexHullDecomposition::Perform(quad, triangles);
    }
    if (!hulls) return;
    auto bvh = ConvexHullBVHBuilder().Create(std::move(*hulls), ConvexHullBVH::CollisionModes::FacesAndEdges,
                                             std::nullopt);
    if (!bvh) return;
    // The component receives a raw pointer below, so this member must keep the hierarchy alive for
    // as long as the component uses it.
    mOwnedBVH = std::move(bvh);
    // The type needs its namespace here because the member of the same name hides it.
    CompositeConvexHullShape = &GetSceneObject().AddComponent<Tandor::CompositeConvexHullShape>();
    CompositeConvexHullShape->Initialise(mOwnedBVH.get());
}

void QuadCompositieConvexHullCollisionDebugger::Calculate() {
    if (!ChassisShape || !CompositeConvexHullShape) return;
    mCollisionManifold.Clear();
    mContactGenerator.Reset(ChassisShape, &mCollisionManifold, ChassisShape->CalculateWorldBounds());
    mContactGenerator.Calculate(*CompositeConvexHullShape);
}

void QuadCompositieConvexHullCollisionDebugger::DrawGizmos() {
    if (ChassisShape) ChassisShape->DrawWithGizmos();
    if (CompositeConvexHullShape) CompositeConvexHullShape->DrawWithGizmos();
    DrawContacts(mCollisionManifold.Contacts(), 0.02f);
}

void BoxBvhTriangleMeshCollisionDebugger::Calculate() {
    // Clearing comes before the null check, so removing a shape also removes its old contacts from
    // the drawing.
    Manifold.Clear();
    if (!ConvexHullShape || !TriangleMeshShape) return;
    ContactGenerator.Reset(ConvexHullShape, &Manifold, nullptr, ConvexHullShape->CalculateWorldBounds());
    ContactGenerator.Calculate(*TriangleMeshShape);
}

void BoxBvhTriangleMeshCollisionDebugger::DrawGizmos() {
    if (!TriangleMeshShape) return;
    const Engine::Matrix4x4& m = TriangleMeshShape->GetTransform().LocalToWorldMatrix();
    if (CollisionMode == CollisionModes::ConvexHull && ConvexHullShape && ConvexHullShape->ConvexHull()) {
        const Engine::Bounds world = ConvexHullShape->CalculateWorldBounds();
        DebugDraw::WireBounds(Engine::Matrix4x4::Identity(), world, Color::White());
        BVHDebugDrawer.DrawBVHWithGizmos(m, TriangleMeshShape->BVH.TryGet());
        if (DebugDrawingMode == DebugDrawingModes::DrawOverlappingTriangles ||
            DebugDrawingMode == DebugDrawingModes::DrawOverlappingBVHNodesAndTriangles)
            TriangleMeshShape->FindOverlapping(world, [](Vector3 a, Vector3 b, Vector3 c) {
                DebugDraw::Line(a, b, kYellow);
                DebugDraw::Line(b, c, kYellow);
                DebugDraw::Line(c, a, kYellow);
                return false;
            });
        if (DebugDrawingMode == DebugDrawingModes::DrawOverlappingBVHNodes ||
            DebugDrawingMode == DebugDrawingModes::DrawOverlappingBVHNodesAndTriangles)
            BVHDebugDrawer.DrawOverlappingWithGizmos(
                ShapeTransform::Transform(TriangleMeshShape->GetTransform().WorldToLocalMatrix(), world), m,
                TriangleMeshShape->BVH.TryGet());
        DrawContacts(Manifold.Contacts(), 0.01f);
    } else if (CollisionMode == CollisionModes::RayTest && RayStartPoint && RayEndPoint) {
        const Vector3 from = RayStartPoint->Position(), to = RayEndPoint->Position();
        RaycastResult hit;
        // The direction is normalised, so the segment's length is passed separately to stop the
        // ray at the end point.
        if (TriangleMeshShape->PerformRaycast(from, (to - from).Normalized(), Vector3::Distance(from, to),
                                              hit)) {
            DebugDraw::Line(hit.Point, hit.Point + hit.Normal, Color::Blue());
            DebugDraw::WireSphere(hit.Point, 0.05f, Color::Blue());
        }
        DebugDraw::Line(from, to, Color::White());
    }
    // Independent of CollisionMode. Items holds vertex indices in groups of three, and the bound i
    // + 2 < size skips an incomplete last group; a slot that does not exist ends its inner loop at
    // once.
    if (DrawTriangles && TriangleMeshShape->BVH)
        for (const auto& node : TriangleMeshShape->BVH->Nodes)
            for (size_t i = 0; node.Exists && i + 2 < node.Items.size(); i += 3) {
                const auto& v = TriangleMeshShape->BVH->Vertices;
                Vector3 a = m.MultiplyPoint3x4(v[static_cast<size_t>(node.Items[i])]);
                Vector3 b = m.MultiplyPoint3x4(v[static_cast<size_t>(node.Items[i + 1])]);
                Vector3 c = m.MultiplyPoint3x4(v[static_cast<size_t>(node.Items[i + 2])]);
                DebugDraw::Line(a, b, Color::White());
                DebugDraw::Line(b, c, Color::White());
                DebugDraw::Line(c, a, Color::White());
            }
}

void BoxTriangleCollisionDebugger::Calculate() {
    // Clamped before the early return, so the index is valid for the edge table even while the box
    // or a corner is unset.
    DebugEdgeIndex = Engine::Mathf::Clamp(DebugEdgeIndex, 0, AABB::EdgeCount - 1);
    if (!Box || !V1 || !V2 || !V3) return;
    const Vector3 a = V1->Position(), b = V2->Position(), c = V3->Position();
    if (DoDrawTriangle) {
        DebugDraw::Line(a, b, Color::White());
        DebugDraw::Line(b, c, Color::White());
        DebugDraw::Line(c, a, Color::White());
        const Vector3 centroid = (a + b + c) / 3.0f;
        // The normal follows the winding of V1, V2, V3; swapping two corners flips the blue line.
        DebugDraw::Line(centroid, centroid + Plane::FromTriangle(a, b, c).Normal, Color::Blue());
    }
    // The count is handed to the test as a running value, so it starts from zero on each run and
    // earlier contacts are not carried over.
    mContactCount = 0;
    BoxCollider box{{}, BoxSize, Box->LocalToWorldMatrix()};
    Collisions::TestBoxAgainstTriangle(box, a, b, c, mContacts, mContactCount);
    for (const Contact& contact : Contacts())
        DebugDraw::Line(contact.Point, contact.Point - contact.Normal * contact.Depth, Color::Red());

    // These corners come from a fixed box around the origin, so the face and edge views below
    // ignore the Box transform and BoxSize.
    const auto corners = AABB::CreateVertices({1, 1, 1});
    if (DoDrawDebugFace) {
        const AABB::Face& face = AABB::GetFace(DebugFace);
        Vector3 sum;
        for (int k = 0; k < 4; ++k) {
            Vector3 from = corners[static_cast<size_t>(face.VertexIds[static_cast<size_t>(k)])];
            // The modulo closes the outline: for k = 3 the next corner is 0.
            Vector3 to = corners[static_cast<size_t>(face.VertexIds[static_cast<size_t>((k + 1) % 4)])];
            DebugDraw::Line(from, to, Color::White());
            sum += from;
        }
        // The sum of the four corners divided by 4 is the face centre, where the normal line
        // starts.
        DebugDraw::Line(sum / 4.0f, sum / 4.0f + face.Normal, Color::Blue());
    }
    if (DoDrawDebugEdge) {
        // Shows the edge table: the first adjoining face in green, the second in yellow, and the
        // edge itself in white, drawn last.
        const AABB::Edge& edge = AABB::Edges()[static_cast<size_t>(DebugEdgeIndex)];
        const Color faceColours[] = {Color::Green(), kYellow};
        const AABB::FaceNames faces[] = {edge.Face1, edge.Face2};
        for (int f = 0; f < 2; ++f) {
            const AABB::Face& face = AABB::GetFace(faces[f]);
            for (int k = 0; k < 4; ++k)
                DebugDraw::Line(
                    corners[static_cast<size_t>(face.VertexIds[static_cast<size_t>(k)])],
                    corners[static_cast<size_t>(face.VertexIds[static_cast<size_t>((k + 1) % 4)])],
                    faceColours[f]);
        }
        DebugDraw::Line(corners[static_cast<size_t>(edge.Vertex1Id)],
                        corners[static_cast<size_t>(edge.Vertex2Id)], Color::White());
    }
}

// The old result is dropped first, so a null mesh leaves nothing for DrawGizmos to show.
void MeshEdgeDetectionDebug::Build() {
    HalfEdgeMesh.reset();
    if (!Mesh) return;
    HalfEdgeMeshBuilder builder;
    builder.AddMesh(*Mesh);
    HalfEdgeMesh = builder.Compile();
}

void MeshEdgeDetectionDebug::DrawGizmos() {
    if (!HalfEdgeMesh) return;
    const Engine::Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    for (const auto& edge : HalfEdgeMesh->Edges) {
        // A negative PairId marks a half-edge with no neighbour on its other side. Only these are
        // drawn, so a closed mesh shows no lines and a hole shows up as a red outline.
        if (edge.PairId >= 0) continue;
        DebugDraw::Line(
            m.MultiplyPoint3x4(HalfEdgeMesh->Vertices[static_cast<size_t>(edge.VertexId)].Position),
            m.MultiplyPoint3x4(HalfEdgeMesh
                                   ->Vertices[static_cast<size_t>(
                                       HalfEdgeMesh->Edges[static_cast<size_t>(edge.NextId)].VertexId)]
                                   .Position),
            Color::Red());
    }
}

// Writes the top four corners in order around the box, then the bottom four, so corner i + 4 lies
// directly below corner i in local space. With centre zero and size (2, 4, 6), h is (1, 2, 3):
// position 0 is the transformed (1, 2, 3) and position 6 the transformed (-1, -2, -3).
void BoxColliderExtensionMethods::GetVertexPositions(const Engine::Transform& transform, Vector3 center,
                                                     Vector3 size, std::span<Vector3, 8> positions) {
    const Vector3 h = size * 0.5f;
    const Vector3 signs[8] = {{1, 1, 1},  {-1, 1, 1},  {-1, 1, -1},  {1, 1, -1},
                              {1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}};
    for (size_t i = 0; i < 8; ++i)
        positions[i] = transform.TransformPoint(center + Vector3::Scale(h, signs[i]));
}

namespace {

ChassisShape& MakeChassis(Vector3 position, Engine::Quaternion rotation) {
    auto& object = Engine::SceneObject::Create("chassis");
    object.GetTransform().SetPositionAndRotation(position, rotation);
    auto& chassis = object.AddComponent<ChassisShape>();
    chassis.ChassisSize = {1.8f, 0.6f, 4.2f};
    chassis.RoofSize = {1.4f, 2.0f};
    chassis.RoofCenter = {0, 0.7f, -0.2f};
    // Comes after the size fields are set, so that the hull is built from these values.
    chassis.RefreshConvexHull();
    return chassis;
}

} // namespace

// Returns false for an unknown name, without creating any object.
bool BuildCollisionDebugScene(std::string_view name) {
    if (name == "collision-hulls") {
        auto& a = MakeChassis({0, 0, 0}, Engine::Quaternion::Identity());
        auto& b = MakeChassis({0.5f, 0.7f, 1}, Engine::Quaternion::Euler(10, 30, 20));
        auto& tool = Engine::SceneObject::Create("hull debugger").AddComponent<ConvexHullCollisionDebugger>();
        tool.ConvexHullShape1 = &a;
        tool.ConvexHullShape2 = &b;
        return true;
    }
    if (name == "collision-quad-wall") {
        auto& tool = Engine::SceneObject::Create("quad wall debugger")
                         .AddComponent<QuadCompositieConvexHullCollisionDebugger>();
        tool.ChassisShape = &MakeChassis({0, 0, 0.5f}, Engine::Quaternion::Euler(0, 70, 0));
        return true;
    }
    if (name == "collision-mesh") {
        std::vector<Vector3> vertices;
        std::vector<int> triangles;
        // Makes 9 by 9 vertices over x and z from -4 to 4, with gentle waves in height. Vertex (i,
        // j) gets index i * 9 + j, which the triangle loop relies on.
        for (int i = 0; i <= 8; ++i)
            for (int j = 0; j <= 8; ++j)
                vertices.push_back({static_cast<float>(i) - 4, 0.2f * std::sin(static_cast<float>(i + j)),
                                    static_cast<float>(j) - 4});
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j) {
                // Neighbours along j are 1 apart and along i are 9 apart. Cell (1, 2) has a = 11
                // and gives triangles 11, 12, 21 and 11, 21, 20; the 64 cells make 128 triangles.
                int a = i * 9 + j;
                triangles.insert(triangles.end(), {a, a + 1, a + 10, a, a + 10, a + 9});
            }
        auto& ground = Engine::SceneObject::Create("ground");
        // The hierarchy is handed to a component on the same object as the mesh shape, since the
        // local variables here end with this function.
        auto& owner = ground.AddComponent<OwnedAssets>();
        auto& mesh = ground.AddComponent<BvhTriangleMeshShape>();
        mesh.BVH = owner.Keep(IndexedTriangleMeshBVHBuilder().Create(vertices, triangles));
        auto& tool =
            Engine::SceneObject::Create("mesh debugger").AddComponent<BoxBvhTriangleMeshCollisionDebugger>();
        tool.ConvexHullShape = &MakeChassis({0, 0.2f, 0}, Engine::Quaternion::Euler(5, 20, 8));
        tool.TriangleMeshShape = &mesh;
        tool.DebugDrawingMode =
            BoxBvhTriangleMeshCollisionDebugger::DebugDrawingModes::DrawOverlappingBVHNodesAndTriangles;
        // Off by default, and without it the white hierarchy boxes are not drawn.
        tool.BVHDebugDrawer.DrawBVH = true;
        return true;
    }
    if (name == "collision-box-triangle") {
        auto& box = Engine::SceneObject::Create("box");
        box.GetTransform().SetRotation(Engine::Quaternion::Euler(0, 25, 0));
        auto& tool =
            Engine::SceneObject::Create("box triangle debugger").AddComponent<BoxTriangleCollisionDebugger>();
        tool.Box = &box.GetTransform();
        tool.BoxSize = {2, 2, 2};
        const Vector3 corners[] = {{-0.5f, 0.8f, -0.5f}, {0.6f, 0.9f, -0.3f}, {0, 1.6f, 0.7f}};
        // Pointers to the three corner members let one loop create the objects and assign each
        // transform.
        Engine::Transform** slots[] = {&tool.V1, &tool.V2, &tool.V3};
        for (int i = 0; i < 3; ++i) {
            auto& corner = Engine::SceneObject::Create("corner");
            corner.GetTransform().SetPosition(corners[i]);
            *slots[i] = &corner.GetTransform();
        }
        return true;
    }
    return false;
}

} // namespace Tandor
