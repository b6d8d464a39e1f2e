/// Separating-axis test of two convex hulls, each on its own transform, over both hulls' face
/// normals and the edge pairs that pass the Gauss-map test, followed by one edge contact or face
/// contacts clipped from the incident face. Hull 1 is the world's hull and hull 2 the chassis;
/// contact normals point the way the chassis must move.
#pragma once

#include "physics/contacts/CollisionManifold.h"
#include "physics/geometry/ShapeTransform.h"
#include "physics/hull/HalfEdgeMesh.h"

#include <array>
#include <span>

namespace Tandor {

class ConvexHullConvexHullCollisionAlgorithm {
public:
    enum class Mode { All = 0, ConvexHull1Faces = 1 };
    static constexpr int ClipBufferSize = 8;

    struct FaceQuery {
        int FaceIndex = -1;
        float Separation = 0;
    };
    struct EdgeQuery {
        int Edge1Index = -1;
        int Edge2Index = -1;
        float Separation = 0;
    };
    struct SeparationQuery {
        enum class FeatureTypes { Face = 0, Edge = 1 };
        int ReferenceHullIndex = 0; ///< 0 hull 1, 1 hull 2, -1 for an edge pair.
        FeatureTypes FeatureType = FeatureTypes::Face;
        int Index1 = 0; ///< Reference face, or hull 1's half-edge.
        int Index2 = 0; ///< -1 for a face, or hull 2's half-edge.
        float Separation = 0;
        static SeparationQuery CreateFromFaceQuery(int referenceHullIndex, FaceQuery q) {
            return {referenceHullIndex, FeatureTypes::Face, q.FaceIndex, -1, q.Separation};
        }
        static SeparationQuery CreateFromEdgeQuery(EdgeQuery q) {
            return {-1, FeatureTypes::Edge, q.Edge1Index, q.Edge2Index, q.Separation};
        }
    };

    /// Stores the mode and hull 1's excluded faces, runs the separation test, and on overlap
    /// appends contacts while the manifold has room. True on overlap.
    bool Test(const HalfEdgeMesh& convexHull1, const ShapeTransform& convexHull1Transform,
              const HalfEdgeMesh& convexHull2, const ShapeTransform& convexHull2Transform,
              CollisionManifold& manifold, Mode mode,
              std::span<const int> convexHull1NonCollidableFaceIndices);
    /// The separation test alone, with the mode and excluded faces of the last `Test`.
    bool Overlap(const HalfEdgeMesh& convexHull1, const ShapeTransform& convexHull1Transform,
                 const HalfEdgeMesh& convexHull2, const ShapeTransform& convexHull2Transform);
    bool CalculateConvexHullAgainstConvexHullSeparation(const HalfEdgeMesh& convexHull1,
                                                        const ShapeTransform& t1,
                                                        const HalfEdgeMesh& convexHull2,
                                                        const ShapeTransform& t2, SeparationQuery& query);
    void CalculateConvexHullAgainstConvexHullContacts(const HalfEdgeMesh& convexHull1,
                                                      const ShapeTransform& t1,
                                                      const HalfEdgeMesh& convexHull2,
                                                      const ShapeTransform& t2, const SeparationQuery& query,
                                                      CollisionManifold& manifold);
    /// The largest distance by which B clears one of A's faces.
    FaceQuery CalculateFaceOverlap(const HalfEdgeMesh& a, const ShapeTransform& ta, const HalfEdgeMesh& b,
                                   const ShapeTransform& tb);
    EdgeQuery CalculateEdgeOverlap(const HalfEdgeMesh& hull1, const ShapeTransform& t1,
                                   const HalfEdgeMesh& hull2, const ShapeTransform& t2);

    const SeparationQuery& LastSeparationQuery() const { return mSeparationQuery; }

private:
    // A hull's corners, face planes and centre carried to world space once per test.
    struct WorldHull {
        WorldHull() {
            // Room for any hull the game builds, so tests during a race never allocate.
            Positions.reserve(64);
            Normals.reserve(64);
            Offsets.reserve(64);
            EdgeDirections.reserve(192);
        }
        std::vector<Engine::Vector3> Positions;
        std::vector<Engine::Vector3> Normals;
        std::vector<float> Offsets;
        /// Each edge's unit direction, by half the index of its first half-edge; filled only by
        /// the edge query, which would otherwise normalise every edge of one hull once for each
        /// edge of the other.
        std::vector<Engine::Vector3> EdgeDirections;
        Engine::Vector3 Center;
        void Set(const HalfEdgeMesh& hull, const ShapeTransform& t);
        void SetEdgeDirections(const HalfEdgeMesh& hull);
        Engine::Vector3 Support(Engine::Vector3 direction) const;
    };
    static FaceQuery FaceOverlap(const WorldHull& a, const WorldHull& b);
    static EdgeQuery EdgeOverlap(const HalfEdgeMesh& hull1, WorldHull& w1, const HalfEdgeMesh& hull2,
                                 WorldHull& w2);
    bool Separation(const HalfEdgeMesh& h1, const HalfEdgeMesh& h2, SeparationQuery& query);
    void Contacts(const HalfEdgeMesh& h1, const ShapeTransform& t1, const HalfEdgeMesh& h2,
                  const ShapeTransform& t2, const SeparationQuery& query, CollisionManifold& manifold);
    bool IsExcluded(int hull1Face) const;

    SeparationQuery mSeparationQuery;
    std::array<Engine::Vector3, ClipBufferSize> mInputVertices{};
    std::array<Engine::Vector3, ClipBufferSize> mOutputVertices{};
    Mode mMode = Mode::All;
    std::span<const int> mConvexHull1NonCollidableFaces;
    WorldHull mWorld1, mWorld2;
};

} // namespace Tandor
