/*
 * Decides whether two convex hulls overlap and turns the feature of least penetration into
 * contacts. Both hulls are first carried to world space into mWorld1 and mWorld2, which the face
 * query, the edge query and the contact step then read without transforming again. Separation
 * picks a face or an edge pair, and Contacts builds either one edge contact or a clipped polygon
 * from it. The world hulls, clip buffers, mode and excluded faces are members overwritten by later
 * calls, so one instance can serve only one test at a time.
 */
#include "physics/contacts/ConvexHullConvexHullCollisionAlgorithm.h"

#include "framework/Vector3Utils.h"

#include "physics/geometry/Collisions.h"

#include <cmath>
#include <limits>

namespace Tandor {

using Engine::Vector3;

namespace {
constexpr float kParallel = 0.9999f;
constexpr float kNegInf = -std::numeric_limits<float>::infinity();

// One corner is enough to place a face's plane, since the face's corners share it.
int FirstCorner(const HalfEdgeMesh& hull, int face) {
    return hull.Edges[static_cast<size_t>(hull.Faces[static_cast<size_t>(face)].HalfEdgeId)].VertexId;
}
} // namespace

void ConvexHullConvexHullCollisionAlgorithm::WorldHull::Set(const HalfEdgeMesh& hull,
                                                            const ShapeTransform& t) {
    // resize() keeps capacity, so after the first tests of a race nothing is allocated here.
    Positions.resize(hull.Vertices.size());
    for (size_t i = 0; i < hull.Vertices.size(); ++i)
        Positions[i] = t.TransformPoint(hull.Vertices[i].Position);
    Normals.resize(hull.Faces.size());
    Offsets.resize(hull.Faces.size());
    // Runs after Positions is filled, because each offset is the dot product of the world normal
    // and a world corner. A face with normal (0,1,0) through a corner at y = 2 gets offset 2, and
    // a point at y = 1.5 then measures 1.5 - 2 = -0.5, half a unit inside.
    for (size_t f = 0; f < hull.Faces.size(); ++f) {
        Normals[f] = t.TransformNormal(hull.Faces[f].Normal());
        Offsets[f] =
            Vector3::Dot(Normals[f], Positions[static_cast<size_t>(FirstCorner(hull, static_cast<int>(f)))]);
    }
    Center = t.TransformPoint(hull.Center);
}

// Scans for the corner farthest along the direction. The direction needn't be unit length, as only
// the order of the dot products counts; a tie keeps the lower index, and a hull without corners
// gives the default vector.
Vector3 ConvexHullConvexHullCollisionAlgorithm::WorldHull::Support(Vector3 direction) const {
    if (Positions.empty()) return {};
    size_t best = 0;
    float bestDot = Vector3::Dot(direction, Positions[0]);
    for (size_t i = 1; i < Positions.size(); ++i) {
        float d = Vector3::Dot(direction, Positions[i]);
        if (d > bestDot) {
            bestDot = d;
            best = i;
        }
    }
    return Positions[best];
}

ConvexHullConvexHullCollisionAlgorithm::FaceQuery
ConvexHullConvexHullCollisionAlgorithm::FaceOverlap(const WorldHull& a, const WorldHull& b) {
    FaceQuery best{-1, kNegInf};
    for (size_t i = 0; i < a.Normals.size(); ++i) {
        // The corner of B farthest against the normal is the one deepest behind this face. The
        // largest such distance is kept: if B's deepest corners lie at -0.3 and 0.1 from two
        // faces, the result is 0.1 and that face separates the hulls. When every value is
        // negative, the largest is the shallowest way out.
        Vector3 s = b.Support(-a.Normals[i]);
        float d = Vector3::Dot(a.Normals[i], s) - a.Offsets[i];
        if (d > best.Separation) best = {static_cast<int>(i), d};
    }
    return best;
}

// Needs Positions from Set for the same hull. Half-edges 6 and 7 are one edge and share slot 3. An
// edge without a pair leaves its slot unwritten, possibly holding an earlier hull's direction;
// EdgeOverlap skips the same edges, so the slot isn't read.
void ConvexHullConvexHullCollisionAlgorithm::WorldHull::SetEdgeDirections(const HalfEdgeMesh& hull) {
    EdgeDirections.resize(hull.Edges.size() / 2);
    for (size_t e = 0; e + 1 < hull.Edges.size(); e += 2) {
        const auto& edge = hull.Edges[e];
        if (edge.PairId < 0) continue;
        const Vector3 from = Positions[static_cast<size_t>(edge.VertexId)];
        const Vector3 to =
            Positions[static_cast<size_t>(hull.Edges[static_cast<size_t>(edge.NextId)].VertexId)];
        EdgeDirections[e / 2] = (to - from).Normalized();
    }
}

ConvexHullConvexHullCollisionAlgorithm::EdgeQuery
ConvexHullConvexHullCollisionAlgorithm::EdgeOverlap(const HalfEdgeMesh& hull1, WorldHull& w1,
                                                    const HalfEdgeMesh& hull2, WorldHull& w2) {
    // If no edge pair qualifies, the separation stays at minus infinity, which can neither report
    // a gap nor beat a real face result in Separation.
    EdgeQuery best{-1, -1, kNegInf};
    const Vector3 m = w1.Center;
    w1.SetEdgeDirections(hull1);
    w2.SetEdgeDirections(hull2);
    for (size_t i = 0; i + 1 < hull1.Edges.size(); i += 2) {
        const auto& e1 = hull1.Edges[i];
        if (e1.PairId < 0) continue;
        const Vector3 u = w1.EdgeDirections[i / 2];
        const Vector3 a = w1.Normals[static_cast<size_t>(e1.FaceId)];
        const Vector3 b = w1.Normals[static_cast<size_t>(hull1.Edges[static_cast<size_t>(e1.PairId)].FaceId)];
        const Vector3 p1 = w1.Positions[static_cast<size_t>(e1.VertexId)];
        for (size_t j = 0; j + 1 < hull2.Edges.size(); j += 2) {
            const auto& e2 = hull2.Edges[j];
            if (e2.PairId < 0) continue;
            const Vector3 v = w2.EdgeDirections[j / 2];
            // Nearly parallel edges have a cross product close to zero, which gives no usable
            // axis.
            if (Vector3Utils::AreParallel(u, v, kParallel)) continue;
            const Vector3 g = w2.Normals[static_cast<size_t>(e2.FaceId)];
            const Vector3 h =
                w2.Normals[static_cast<size_t>(hull2.Edges[static_cast<size_t>(e2.PairId)].FaceId)];
            // Hull 2's normals are negated because the test works on the Minkowski difference,
            // where hull 2 appears mirrored. Only pairs whose arcs cross on the Gauss map form a
            // face there; others are dropped before the distance is computed.
            if (!Collisions::IsMinkowskiFace(u, v, a, b, -g, -h)) continue;
            float dist =
                Collisions::DistanceBetweenEdges(u, p1, v, w2.Positions[static_cast<size_t>(e2.VertexId)], m);
            if (dist > best.Separation) best = {static_cast<int>(i), static_cast<int>(j), dist};
        }
    }
    return best;
}

ConvexHullConvexHullCollisionAlgorithm::FaceQuery
ConvexHullConvexHullCollisionAlgorithm::CalculateFaceOverlap(const HalfEdgeMesh& a, const ShapeTransform& ta,
                                                             const HalfEdgeMesh& b,
                                                             const ShapeTransform& tb) {
    mWorld1.Set(a, ta);
    mWorld2.Set(b, tb);
    return FaceOverlap(mWorld1, mWorld2);
}

ConvexHullConvexHullCollisionAlgorithm::EdgeQuery
ConvexHullConvexHullCollisionAlgorithm::CalculateEdgeOverlap(const HalfEdgeMesh& hull1,
                                                             const ShapeTransform& t1,
                                                             const HalfEdgeMesh& hull2,
                                                             const ShapeTransform& t2) {
    mWorld1.Set(hull1, t1);
    mWorld2.Set(hull2, t2);
    return EdgeOverlap(hull1, mWorld1, hull2, mWorld2);
}

bool ConvexHullConvexHullCollisionAlgorithm::IsExcluded(int hull1Face) const {
    for (int f : mConvexHull1NonCollidableFaces)
        if (f == hull1Face) return true;
    return false;
}

// Expects mWorld1 and mWorld2 to be set from h1 and h2. False means a gap was found, the chosen
// face of hull 1 is excluded, or no face could be chosen, so it doesn't prove that the hulls are
// apart.
bool ConvexHullConvexHullCollisionAlgorithm::Separation(const HalfEdgeMesh& h1, const HalfEdgeMesh& h2,
                                                        SeparationQuery& query) {
    // An early return leaves these neutral values in the query, not the result of a previous pair.
    query = {0, SeparationQuery::FeatureTypes::Face, 0, 0, 0};
    FaceQuery p = FaceOverlap(mWorld1, mWorld2);
    // Exactly 0 goes on as an overlap, so touching hulls can still yield contacts.
    if (p.Separation > 0) return false;
    // This query and the edge query run in ConvexHull1Faces mode too, since either can still find
    // a gap; the mode only fixes which feature is used. With p = -0.05, q = -0.02 and r = -0.03,
    // All takes hull 2's face and ConvexHull1Faces takes hull 1's.
    FaceQuery q = FaceOverlap(mWorld2, mWorld1);
    if (q.Separation > 0) return false;
    EdgeQuery r = EdgeOverlap(h1, mWorld1, h2, mWorld2);
    if (r.Separation > 0) return false;
    // Ties favour hull 1's face; between hull 2's face and an edge pair, the edge pair.
    if (mMode == Mode::ConvexHull1Faces || (p.Separation >= q.Separation && p.Separation >= r.Separation))
        query = SeparationQuery::CreateFromFaceQuery(0, p);
    else if (q.Separation > p.Separation && q.Separation > r.Separation)
        query = SeparationQuery::CreateFromFaceQuery(1, q);
    else
        query = SeparationQuery::CreateFromEdgeQuery(r);
    // An excluded face ends the test with no contact; the next best feature isn't tried instead.
    if (query.FeatureType == SeparationQuery::FeatureTypes::Face && query.ReferenceHullIndex == 0 &&
        IsExcluded(query.Index1))
        return false;
    return query.Index1 >= 0;
}

// Applies the mode and excluded faces stored by the last Test. The result goes to the caller's
// query, leaving LastSeparationQuery unchanged.
bool ConvexHullConvexHullCollisionAlgorithm::CalculateConvexHullAgainstConvexHullSeparation(
    const HalfEdgeMesh& h1, const ShapeTransform& t1, const HalfEdgeMesh& h2, const ShapeTransform& t2,
    SeparationQuery& query) {
    mWorld1.Set(h1, t1);
    mWorld2.Set(h2, t2);
    return Separation(h1, h2, query);
}

void ConvexHullConvexHullCollisionAlgorithm::Contacts(const HalfEdgeMesh& h1, const ShapeTransform& t1,
                                                      const HalfEdgeMesh& h2, const ShapeTransform& t2,
                                                      const SeparationQuery& query,
                                                      CollisionManifold& manifold) {
    if (query.FeatureType == SeparationQuery::FeatureTypes::Edge) {
        const auto& e1 = h1.Edges[static_cast<size_t>(query.Index1)];
        const auto& e2 = h2.Edges[static_cast<size_t>(query.Index2)];
        Vector3 a0 = mWorld1.Positions[static_cast<size_t>(e1.VertexId)];
        Vector3 a1 =
            mWorld1.Positions[static_cast<size_t>(h1.Edges[static_cast<size_t>(e1.NextId)].VertexId)];
        Vector3 b0 = mWorld2.Positions[static_cast<size_t>(e2.VertexId)];
        Vector3 b1 =
            mWorld2.Positions[static_cast<size_t>(h2.Edges[static_cast<size_t>(e2.NextId)].VertexId)];
        Vector3 p1, p2;
        Collisions::ClosestPointsOnTwoLineSegments(a0, a1, b0, b1, p1, p2);
        // The hulls overlap, so the chassis's edge has crossed hull 1's, and moving from p2 to p1
        // undoes that. With p1 at y = 1 and p2 directly below at y = 0.9, the normal is (0,1,0)
        // and the depth -0.1.
        if (manifold.HasSpace()) manifold.AddContact({p2, (p1 - p2).Normalized(), -(p1 - p2).Magnitude()});
        return;
    }

    const bool referenceIsHull2 = query.ReferenceHullIndex == 1;
    const HalfEdgeMesh& reference = referenceIsHull2 ? h2 : h1;
    const HalfEdgeMesh& incident = referenceIsHull2 ? h1 : h2;
    const WorldHull& refWorld = referenceIsHull2 ? mWorld2 : mWorld1;
    const WorldHull& incWorld = referenceIsHull2 ? mWorld1 : mWorld2;
    const ShapeTransform& refTransform = referenceIsHull2 ? t2 : t1;
    const int refFace = query.Index1;
    const Vector3 n = refWorld.Normals[static_cast<size_t>(refFace)];

    // The incident face is the one turned most directly against the reference normal: of dot
    // products 0.2, -0.98 and 0, the second wins.
    int incFace = -1;
    float minDot = std::numeric_limits<float>::infinity();
    for (size_t f = 0; f < incWorld.Normals.size(); ++f) {
        float d = Vector3::Dot(incWorld.Normals[f], n);
        if (d < minDot) {
            minDot = d;
            incFace = static_cast<int>(f);
        }
    }
    if (incFace < 0) return;
    // With hull 2 as reference, hull 1's face is known only now, so its exclusion is checked here
    // and not in Separation. Test still returns true, so true doesn't promise that a contact was
    // added.
    if (referenceIsHull2 && IsExcluded(incFace)) return;

    // The incident polygon in the reference hull's local space; loops longer than the buffer are
    // cut short rather than written past its end (baked data with such faces is refused on load).
    int count = 0;
    {
        const int start = incident.Faces[static_cast<size_t>(incFace)].HalfEdgeId;
        int e = start;
        do {
            if (count >= ClipBufferSize) break;
            const auto& edge = incident.Edges[static_cast<size_t>(e)];
            mInputVertices[static_cast<size_t>(count++)] =
                refTransform.InverseTransformPoint(incWorld.Positions[static_cast<size_t>(edge.VertexId)]);
            e = edge.NextId;
        } while (e != start);
    }

    // Clipping happens in the reference hull's local space, where its corners and edge directions
    // can be used as stored.
    const Vector3 localNormal = reference.Faces[static_cast<size_t>(refFace)].Normal();
    std::array<Vector3, ClipBufferSize>* in = &mInputVertices;
    std::array<Vector3, ClipBufferSize>* out = &mOutputVertices;
    {
        const int start = reference.Faces[static_cast<size_t>(refFace)].HalfEdgeId;
        int e = start, guard = 0;
        do {
            const auto& edge = reference.Edges[static_cast<size_t>(e)];
            Vector3 corner = reference.Vertices[static_cast<size_t>(edge.VertexId)].Position;
            // For a loop running counter-clockwise about the normal, this points into the face:
            // normal (0,0,1) and edge direction (1,0,0) give (0,1,0).
            Vector3 sideNormal = Vector3::Cross(localNormal, edge.Direction);
            int outCount = 0;
            Collisions::Clip(*in, count, Plane::FromNormal(sideNormal, corner), *out, outCount);
            count = outCount;
            // After the swap, in refers to the newest polygon whether the number of sides is odd
            // or even, which is why the contact loop reads from it.
            std::swap(in, out);
            e = edge.NextId;
        } while (e != start && ++guard < ClipBufferSize);
    }

    // Depth is measured in world units against the reference face's world plane.
    const float offset = refWorld.Offsets[static_cast<size_t>(refFace)];
    for (int i = 0; i < count && manifold.HasSpace(); ++i) {
        Vector3 p = refTransform.TransformPoint((*in)[static_cast<size_t>(i)]);
        float depth = Vector3::Dot(n, p) - offset;
        // Points in front of the reference face aren't penetrating and are dropped.
        if (depth >= Engine::Mathf::Epsilon) continue;
        // Both branches put the contact on the chassis and aim the normal its way. For a chassis
        // face with n = (0,-1,0) at y = 0.9 and a wall corner at y = 1, depth is -1 + 0.9 = -0.1;
        // the point moves to y = 0.9 and the normal becomes (0,1,0).
        if (referenceIsHull2)
            manifold.AddContact({p - n * depth, -n, depth});
        else
            manifold.AddContact({p, n, depth});
    }
}

// The query's indices are used unchecked, so it must come from a successful separation test of
// these same hulls. The world hulls are set again because another pair may have replaced them.
void ConvexHullConvexHullCollisionAlgorithm::CalculateConvexHullAgainstConvexHullContacts(
    const HalfEdgeMesh& h1, const ShapeTransform& t1, const HalfEdgeMesh& h2, const ShapeTransform& t2,
    const SeparationQuery& query, CollisionManifold& manifold) {
    mWorld1.Set(h1, t1);
    mWorld2.Set(h2, t2);
    Contacts(h1, t1, h2, t2, query, manifold);
}

bool ConvexHullConvexHullCollisionAlgorithm::Test(const HalfEdgeMesh& h1, const ShapeTransform& t1,
                                                  const HalfEdgeMesh& h2, const ShapeTransform& t2,
                                                  CollisionManifold& manifold, Mode mode,
                                                  std::span<const int> nonCollidableFaces) {
    mMode = mode;
    // Only a view is stored, and later calls to Overlap read it too, so the caller's list must
    // outlive them.
    mConvexHull1NonCollidableFaces = nonCollidableFaces;
    mWorld1.Set(h1, t1);
    mWorld2.Set(h2, t2);
    if (!Separation(h1, h2, mSeparationQuery)) return false;
    Contacts(h1, t1, h2, t2, mSeparationQuery, manifold);
    return true;
}

// Replaces the query that LastSeparationQuery returns.
bool ConvexHullConvexHullCollisionAlgorithm::Overlap(const HalfEdgeMesh& h1, const ShapeTransform& t1,
                                                     const HalfEdgeMesh& h2, const ShapeTransform& t2) {
    mWorld1.Set(h1, t1);
    mWorld2.Set(h2, t2);
    return Separation(h1, h2, mSeparationQuery);
}

} // namespace Tandor
