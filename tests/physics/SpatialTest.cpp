// Box hierarchies and grids against a linear search, and the baked hierarchies' builders.
#include "physics/baked/CollisionShapeBVH.h"
#include "physics/baked/ConvexHullBVH.h"
#include "physics/baked/IndexedTriangleMeshBVH.h"
#include "physics/baked/QuadMeshConvexHullDecomposition.h"
#include "physics/hull/HullShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

using namespace Tandor;
using Engine::Bounds;
using Engine::Vector3;

namespace {

// A shape that is nothing but a world box.
class BoxItem final : public ICollisionShape {
public:
    explicit BoxItem(Bounds b) : mBounds(b) {}
    SurfaceTypes SurfaceType() const override { return SurfaceTypes::Asphalt; }
    Bounds LocalBounds() const override { return mBounds; }
    Bounds CalculateWorldBounds() const override { return mBounds; }

private:
    Bounds mBounds;
};

// Supplies what the grid base class leaves open, the box of an item. Items are plain pointers, so
// the shapes must outlive the grid.
class Grid final : public BoundingVolumeGrid<ICollisionShape*> {
protected:
    Bounds CalculateAABB(ICollisionShape* const& item) override { return item->CalculateWorldBounds(); }
};

} // namespace

TEST(BoundingVolumeHierarchy, QueriesAgreeWithALinearSearch) {
    std::mt19937 rng(4242);
    std::uniform_real_distribution<float> place(-100, 100), size(0.1f, 12);
    for (int round = 0; round < 20; ++round) {
        std::vector<BoxItem> boxes;
        const int count = 1 + round * 37;
        boxes.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            boxes.emplace_back(
                Bounds({place(rng), place(rng) * 0.2f, place(rng)}, {size(rng), size(rng), size(rng)}));
        std::vector<ICollisionShape*> items;
        items.reserve(boxes.size());
        // Addresses are taken only once boxes is full; growing the vector later could move the
        // items and leave these pointers dangling.
        for (auto& b : boxes)
            items.push_back(&b);
        auto bvh = CollisionShapeBVHBuilder().Create(items);
        for (int q = 0; q < 50; ++q) {
            Bounds query({place(rng), place(rng) * 0.2f, place(rng)},
                         {size(rng) * 2, size(rng), size(rng) * 2});
            std::vector<ICollisionShape*> expected, found;
            for (ICollisionShape* item : items)
                if (item->CalculateWorldBounds().Intersects(query)) expected.push_back(item);
            // A visited leaf is handed over whole, so some of its items may miss the query.
            // Repeating the exact test makes the two lists comparable; without it found could hold
            // extra items. Returning false keeps the search going.
            bvh->FindOverlapping(query, [&](std::span<ICollisionShape* const> leaf) {
                for (ICollisionShape* item : leaf)
                    if (item->CalculateWorldBounds().Intersects(query)) found.push_back(item);
                return false;
            });
            // Tree order differs from list order, so both are sorted by address. Comparing lists
            // and not sets also catches an item reported twice.
            std::sort(expected.begin(), expected.end());
            std::sort(found.begin(), found.end());
            ASSERT_EQ(found, expected) << "round " << round << " query " << q;
        }
    }
}

// Queries are rounded to 16-bit steps of the root box and clamped to it: at its faces, beyond
// them and around all of it, the hierarchy still finds exactly what a linear search does.
TEST(BoundingVolumeHierarchy, QueriesAtAndBeyondTheRootBoxFacesAgreeWithALinearSearch) {
    std::vector<BoxItem> boxes;
    for (int i = 0; i < 40; ++i) {
        const float x = static_cast<float>(i % 8) * 3, z = static_cast<float>(i / 8) * 3;
        boxes.emplace_back(Bounds({x, static_cast<float>(i % 3), z}, {1, 0.5f, 1}));
    }
    std::vector<ICollisionShape*> items;
    for (auto& b : boxes)
        items.push_back(&b);
    auto bvh = CollisionShapeBVHBuilder().Create(items);
    // Taken from the baked root and not from the boxes, so the queries sit exactly on the faces
    // that rounding and clamping are relative to.
    const Bounds root = bvh->Nodes[0].AABB;
    const Vector3 lo = root.Min(), hi = root.Max();
    const Bounds queries[] = {
        Bounds::FromMinMax(lo - Vector3(5, 5, 5), lo),                        // touching the min corner
        Bounds::FromMinMax(hi, hi + Vector3(5, 5, 5)),                        // touching the max corner
        Bounds::FromMinMax(lo - Vector3(9, 9, 9), lo - Vector3(1, 1, 1)),     // wholly below
        Bounds::FromMinMax(hi + Vector3(1, 0, 0), hi + Vector3(2, 1, 1)),     // beyond one face
        Bounds::FromMinMax(lo - Vector3(1, 1, 1), hi + Vector3(1, 1, 1)),     // around everything
        Bounds::FromMinMax({lo.x, lo.y, 4}, {hi.x, hi.y, 4}),                 // a flat slice across
        Bounds::FromMinMax({2, lo.y - 1, lo.z - 1}, {2, hi.y + 1, hi.z + 1}), // on box faces
    };
    for (size_t q = 0; q < std::size(queries); ++q) {
        std::vector<ICollisionShape*> expected, found;
        for (ICollisionShape* item : items)
            if (item->CalculateWorldBounds().Intersects(queries[q])) expected.push_back(item);
        bvh->FindOverlapping(queries[q], [&](std::span<ICollisionShape* const> leaf) {
            for (ICollisionShape* item : leaf)
                if (item->CalculateWorldBounds().Intersects(queries[q])) found.push_back(item);
            return false;
        });
        std::sort(expected.begin(), expected.end());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected) << "query " << q;
    }
}

TEST(BoundingVolumeHierarchy, TriangleQueriesMissNoTriangleALinearSearchFinds) {
    std::mt19937 rng(77);
    std::uniform_real_distribution<float> place(-30, 30), jitter(-1.5f, 1.5f), size(0.2f, 6);
    std::vector<Vector3> v;
    std::vector<int> t;
    for (int i = 0; i < 600; ++i) {
        const Vector3 c{place(rng), place(rng) * 0.3f, place(rng)};
        for (int k = 0; k < 3; ++k) {
            // Each triangle gets three vertices of its own, numbered in order, so triangle i owns
            // indices 3i to 3i + 2. The leaf callback relies on this when it divides an index by
            // 3.
            t.push_back(static_cast<int>(v.size()));
            v.push_back(c + Vector3(jitter(rng), jitter(rng), jitter(rng)));
        }
    }
    auto bvh = IndexedTriangleMeshBVHBuilder().Create(v, t);
    for (int q = 0; q < 300; ++q) {
        const Bounds query({place(rng), place(rng) * 0.3f, place(rng)}, {size(rng), size(rng), size(rng)});
        std::set<int> reported;
        bvh->FindOverlapping(query, [&](std::span<const int> items) {
            for (size_t i = 0; i < items.size(); i += 3)
                reported.insert(items[i] / 3);
            return false;
        });
        for (size_t i = 0; i < t.size(); i += 3) {
            Bounds box = Bounds::FromMinMax(v[i], v[i]);
            box.Encapsulate(v[i + 1]);
            box.Encapsulate(v[i + 2]);
            // Half the cross product's length is the area. The builder leaves tiny triangles out,
            // so only those above 0.01 are demanded. The check runs one way: a leaf may report
            // triangles that miss the query, but none that overlap it may be lacking.
            const float area = Vector3::Cross(v[i + 1] - v[i], v[i + 2] - v[i]).Magnitude() * 0.5f;
            if (area > 0.01f && box.Intersects(query)) {
                ASSERT_TRUE(reported.count(static_cast<int>(i / 3)))
                    << "query " << q << " triangle " << i / 3;
            }
        }
    }
}

TEST(BoundingVolumeHierarchy, TwoBoxesSplitOnXWithTheFrontHalfFirst) {
    BoxItem left(Bounds({-5, 0, 0}, {1, 1, 1})), right(Bounds({5, 0, 0}, {1, 1, 1}));
    ICollisionShape* items[] = {&left, &right};
    auto bvh = CollisionShapeBVHBuilder().Create(items);
    ASSERT_EQ(bvh->Nodes.size(), 3u);
    // Nodes[0] is the root and the next two are its children. The boxes differ only along x, and
    // the one with the larger x comes first.
    EXPECT_EQ(bvh->Nodes[1].Items, std::vector<ICollisionShape*>{&right});
    EXPECT_EQ(bvh->Nodes[2].Items, std::vector<ICollisionShape*>{&left});
    // Touching counts as overlapping.
    std::vector<ICollisionShape*> hits;
    // The right box ends at 5 + 0.5 = 5.5, exactly where the query starts. Each leaf holds one
    // item, so taking whole leaves needs no further test.
    bvh->FindOverlapping(Bounds::FromMinMax({5.5f, 0, 0}, {7, 1, 1}),
                         [&](std::span<ICollisionShape* const> leaf) {
                             hits.insert(hits.end(), leaf.begin(), leaf.end());
                             return false;
                         });
    EXPECT_EQ(hits, std::vector<ICollisionShape*>{&right});
}

TEST(BoundingVolumeHierarchy, DegenerateTreesAreSafeToQuery) {
    // No shapes: one itemless root with the zero box, which a query overlapping it must not read past.
    auto empty = CollisionShapeBVHBuilder().Create({});
    ASSERT_EQ(empty->Nodes.size(), 1u);
    EXPECT_TRUE(empty->Nodes[0].Exists);
    EXPECT_EQ(empty->Nodes[0].AABB, Bounds());
    int calls = 0;
    // The query spans -1 to 1 around the origin and so overlaps the root's zero box; only the lack
    // of items keeps the callback from running.
    empty->FindOverlapping(Bounds({0, 0, 0}, {2, 2, 2}),
                           [&](std::span<ICollisionShape* const>) { return ++calls > 0; });
    EXPECT_EQ(calls, 0);

    // Shared centres: no cut helps, so everything stays in one leaf.
    BoxItem a(Bounds({1, 1, 1}, {1, 1, 1})), b(Bounds({1, 1, 1}, {2, 2, 2}));
    ICollisionShape* same[] = {&a, &b};
    EXPECT_EQ(CollisionShapeBVHBuilder().Create(same)->Nodes.size(), 1u);

    // Triangles too small to keep: the root splits into two itemless leaves.
    const Vector3 tiny[] = {{0, 0, 0}, {0.1f, 0, 0}, {0, 0, 0.1f}, {5, 0, 0}, {5.1f, 0, 0}, {5, 0, 0.1f}};
    const int tris[] = {0, 1, 2, 3, 4, 5};
    auto small = IndexedTriangleMeshBVHBuilder().Create(tiny, tris);
    // Legs of 0.1 give each triangle an area of 0.005, too little to be kept. The two sit 5 apart
    // on x, so the root is still split, and queries must cope with leaves that hold nothing.
    ASSERT_EQ(small->Nodes.size(), 3u);
    EXPECT_TRUE(small->Nodes[1].Items.empty());
    EXPECT_TRUE(small->Nodes[2].Items.empty());
    calls = 0;
    small->FindOverlapping(Bounds({0, 0, 0}, {20, 20, 20}),
                           [&](std::span<const int>) { return ++calls > 0; });
    EXPECT_EQ(calls, 0);
}

TEST(BoundingVolumeHierarchy, ArrayQueryStopsWhenFull) {
    std::vector<BoxItem> boxes;
    boxes.reserve(40);
    for (int i = 0; i < 40; ++i)
        boxes.emplace_back(Bounds({static_cast<float>(i) * 2, 0, 0}, {1, 1, 1}));
    std::vector<ICollisionShape*> items;
    items.reserve(boxes.size());
    for (auto& b : boxes)
        items.push_back(&b);
    auto bvh = CollisionShapeBVHBuilder().Create(items);
    std::array<ICollisionShape*, 32> found{};
    int count = 0;
    // Boxes stand every 2 from x = 0 to 78 and the query reaches from -60 to 140, so all 40
    // overlap. The array has room for 32; the other 8 are dropped, and a count of 32 does not tell
    // a caller whether anything is missing.
    bvh->FindOverlapping(Bounds({40, 0, 0}, {200, 2, 2}), found, count);
    EXPECT_EQ(count, 32);
}

TEST(BoundingVolumeGrid, ClampsToItsEdgeCells) {
    Grid grid;
    BoxItem far(Bounds({5000, 0, 5000}, {1, 1, 1})), edge(Bounds({1023.9f, 0, -1024.5f}, {0, 0, 0}));
    ICollisionShape* items[] = {&far, &edge};
    // 32 cells of 64 make a side of 2048, from -1024 to 1024. So 1023.9 lies in the last cell, 31,
    // while -1024.5 and 5000 lie outside and go to the nearest edge cell.
    grid.Build(items, 32, 64);
    EXPECT_EQ(grid.WorldToCell(1023.9f), 31);
    EXPECT_EQ(grid.WorldToCell(-1024.5f), 0);
    EXPECT_EQ(grid.Cell(31, 31).Items, std::vector<ICollisionShape*>{&far});
    EXPECT_EQ(grid.Cell(31, 0).Items, std::vector<ICollisionShape*>{&edge});
    int cells = 0;
    std::vector<ICollisionShape*> seen;
    // The query at 9000 is clamped to cell (31, 31) too and gets the shape at 5000, which it does
    // not touch. Grid results are candidates, so a caller still has to compare boxes. The return
    // value counts visited cells.
    cells = grid.FindOverlapping(Bounds({9000, 0, 9000}, {10, 10, 10}),
                                 [&](std::span<ICollisionShape* const> items) {
                                     seen.insert(seen.end(), items.begin(), items.end());
                                     return false;
                                 });
    EXPECT_EQ(cells, 1);
    EXPECT_EQ(seen, std::vector<ICollisionShape*>{&far});
}

TEST(QuadMeshConvexHullDecomposition, PairsRightTrianglesIntoTwoSidedQuads) {
    const Vector3 v[] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    // The two triangles share the diagonal from 0 to 2, which vanishes from the result. The quad
    // has 4 sides, each with one half-edge per face, hence 4 × 2 = 8.
    const int t[] = {0, 1, 2, 0, 2, 3};
    auto hulls = QuadMeshConvexHullDecomposition::Perform(v, t);
    ASSERT_TRUE(hulls);
    ASSERT_EQ(hulls->size(), 1u);
    const HalfEdgeMesh& quad = (*hulls)[0];
    ASSERT_EQ(quad.Vertices.size(), 4u);
    ASSERT_EQ(quad.Faces.size(), 2u);
    EXPECT_EQ(quad.Edges.size(), 8u);
    const Vector3 expected[] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    // Walks the front face along NextId; four steps visit the corners in their original order, so
    // the winding is kept.
    int e = quad.Faces[0].HalfEdgeId;
    for (const Vector3& corner : expected) {
        EXPECT_EQ(quad.Vertices[static_cast<size_t>(quad.Edges[static_cast<size_t>(e)].VertexId)].Position,
                  corner);
        e = quad.Edges[static_cast<size_t>(e)].NextId;
    }
    EXPECT_EQ(quad.Faces[1].Normal(), -quad.Faces[0].Normal());
    // Edges compare without direction.
    EXPECT_TRUE(QuadMeshConvexHullDecomposition::CompareEdges({0, 0, 0}, {1, 0, 1}, {1, 0, 1.005f}, {0, 0, 0},
                                                              0.01f));
}

TEST(ConvexHullBVH, RefusesBadHullsAndNestedQueries) {
    std::vector<HalfEdgeMesh> hulls{*HullShapes::Box({1, 1, 1}), *HullShapes::Box({1, 1, 1})};
    for (auto& v : hulls[1].Vertices)
        v.Position.x += 5;
    hulls[1].RecalculateBounds();
    auto bvh =
        ConvexHullBVHBuilder().Create(hulls, ConvexHullBVH::CollisionModes::FacesAndEdges, std::nullopt);
    ASSERT_TRUE(bvh);
    std::string error;
    EXPECT_TRUE(bvh->Validate(error)) << error;
    // The hierarchy refuses a query started from within its own callback and returns 0. inner
    // starts at -1, so a 0 proves that the nested call was really made.
    int outer = 0, inner = -1;
    bvh->FindOverlapping(Bounds({2.5f, 0, 0}, {20, 4, 4}), [&](const HalfEdgeMesh&) {
        ++outer;
        inner =
            bvh->FindOverlapping(Bounds({2.5f, 0, 0}, {20, 4, 4}), [](const HalfEdgeMesh&) { return false; });
        return false;
    });
    EXPECT_EQ(outer, 2);
    EXPECT_EQ(inner, 0);
    EXPECT_FALSE(ConvexHullBVH::InternalFaceIdCollection{}.Contains(0));

    // A pentagon face would overflow the contact clipper: refused when baking and when loading.
    HalfEdgeMesh prism = *HullShapes::Box({1, 1, 1});
    prism.Faces[0].HalfEdgeId = 0;
    // A box has six faces, so 99 names no face. The builder answers a broken hull with a null
    // result, which callers must check before use.
    prism.Edges[3].FaceId = 99;
    EXPECT_FALSE(
        ConvexHullBVHBuilder().Create({prism}, ConvexHullBVH::CollisionModes::FacesOnly, std::nullopt));
    bvh->ConvexHulls[0].Edges[0].NextId = 1; // a loop that never closes
    // Validate looks at the current contents, so a hierarchy that passed above fails after the
    // edit, and the reason is left in error.
    EXPECT_FALSE(bvh->Validate(error));
    EXPECT_FALSE(error.empty());
}
