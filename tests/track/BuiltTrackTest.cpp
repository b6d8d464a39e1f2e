/*
 * Pins down the cell grid that a built track is recorded in: how cells map to indices and world
 * positions to cells, how flags go in singly, in blocks and in pillars, and how issues and the
 * start cursor read back. Tests that need a grid make their own BuiltTrack, so no state passes
 * between them. Cells are 64 wide and 16 high; x and z run from -32 to 31 and y from -32 to 95.
 */
#include "track/tools/BuiltTrack.h"

#include <gtest/gtest.h>

using Tandor::BuiltTrack;
using Flags = BuiltTrack::CellFlags;

TEST(BuiltTrack, CellIndicesCoverTheGridAndRefuseCellsOutsideIt) {
    EXPECT_EQ(BuiltTrack::CellToIndex(-32, -32, -32), 0);
    EXPECT_EQ(BuiltTrack::CellToIndex(31, 95, 31), 524287);
    // Every axis is shifted by 32 and one layer of y holds 4096 cells: 32 + 64 * 32 + 4096 * 32 =
    // 133152. The last index is 64 * 128 * 64 - 1 = 524287.
    EXPECT_EQ(BuiltTrack::CellToIndex(0, 0, 0), 133152);
    EXPECT_EQ(BuiltTrack::CellToIndex(32, 0, 0), -1);
    EXPECT_EQ(BuiltTrack::CellToIndex(0, 96, 0), -1);
}

TEST(BuiltTrack, WorldPositionsFallIntoCellsWithExactNegativeMultiplesGoingOneLower) {
    BuiltTrack built;
    // Below zero the quotient is cut toward zero and then lowered by one: -0.5 gives 0 - 1 = -1,
    // and -64 gives -1 - 1 = -2, where a plain floor would give -1.
    const std::pair<float, int> xz[] = {{63.9f, 0},   {64, 1}, {-0.5f, -1}, {-64, -2},
                                        {-64.5f, -2}, {0, 0},  {-0.0f, 0}};
    for (auto [p, cell] : xz)
        EXPECT_EQ(built.WorldToCellXZ(p), cell) << p;
    EXPECT_EQ(built.WorldToCellY(-16), -2);
    EXPECT_EQ(built.WorldToCellY(-15), -1);
    EXPECT_FALSE(built.HasFlagWorldSpace({std::nanf(""), 0, 0}, 0xFF)) << "a NaN position has no cell";
}

TEST(BuiltTrack, TrackFlagsImplyOccupiedAndGrowTheExtentsWithinTheGrid) {
    BuiltTrack built;
    built.SetCellFlag(30, 0, 0, Flags::Track, true);
    built.SetCellFlag(-31, 0, 0, Flags::Track, true);
    EXPECT_TRUE(built.HasFlag(30, 0, 0, Flags::Occupied));
    // Cells 30 and -31 widen the extents to 32 and -32, the edges of the grid, and no further.
    EXPECT_EQ(built.MaxX(), 32);
    EXPECT_EQ(built.MinX(), -32);
    built.SetCellFlag(30, 0, 0, Flags::Track, false);
    EXPECT_FALSE(built.HasFlag(30, 0, 0, Flags::Track));
    EXPECT_TRUE(built.HasFlag(30, 0, 0, Flags::Occupied)) << "clearing the road leaves the cell taken";
    built.SetCellFlag(40, 0, 0, Flags::Track, true); // outside: dropped without a word
    EXPECT_EQ(built.GetCellFlags(40, 0, 0), 0);
}

TEST(BuiltTrack, BlocksSampleCellCentresFromTheirMatrix) {
    BuiltTrack built;
    built.SetCellFlagsBlock(Engine::Matrix4x4::Translate({32, 0, 32}), 1, 2, 1, Flags::Gap, true);
    EXPECT_TRUE(built.HasFlag(0, 0, 0, Flags::Gap));
    EXPECT_TRUE(built.HasFlag(0, 1, 0, Flags::Gap));
    EXPECT_FALSE(built.HasFlag(0, 2, 0, Flags::Gap));
    BuiltTrack identity;
    // x 0 and x 32 both fall in column 0, so a block one cell wide marks the same cells from a
    // matrix on the cell's corner as from one at its centre.
    identity.SetCellFlagsBlock(Engine::Matrix4x4::Identity(), 1, 2, 1, Flags::Gap, true);
    EXPECT_TRUE(identity.HasFlag(0, 0, 0, Flags::Gap));
    EXPECT_TRUE(identity.HasFlag(0, 1, 0, Flags::Gap));
    EXPECT_TRUE(identity.HasFlag(Engine::Matrix4x4::Identity(), 1, 2, 1, Flags::Gap));
}

TEST(BuiltTrack, SurroundsMarkTheNeighboursOfRoadCellsInsideTheGrid) {
    BuiltTrack built;
    built.SetCellFlag(0, 0, 0, Flags::Track, true);
    built.SetCellFlag(31, 95, 31, Flags::Track, true);
    built.MarkupTrackSurrounds();
    int middle = 0, corner = 0;
    // Looking two cells out, one more than the ring that is marked, catches a surround that
    // spreads too far.
    for (int x = -2; x <= 2; ++x)
        for (int y = -2; y <= 2; ++y)
            for (int z = -2; z <= 2; ++z) {
                middle += built.HasFlag(x, y, z, Flags::TrackSurround);
                corner += built.HasFlag(31 + x, 95 + y, 31 + z, Flags::TrackSurround);
            }
    // The road cell counts as its own surround: 3 * 3 * 3 = 27 cells. In the last corner of the
    // grid only 2 * 2 * 2 = 8 of those exist.
    EXPECT_EQ(middle, 27);
    EXPECT_EQ(corner, 8);
}

TEST(BuiltTrack, IssuesAccumulateAndFatalOnesStay) {
    EXPECT_TRUE(BuiltTrack::IsFatal(static_cast<BuiltTrack::IssueTypes>(14)));
    EXPECT_TRUE(BuiltTrack::IsFatal(static_cast<BuiltTrack::IssueTypes>(-1)));
    EXPECT_FALSE(BuiltTrack::IsFatal(BuiltTrack::IssueTypes::InaccurateSegmentRotation));
    BuiltTrack built;
    built.SetIssue(BuiltTrack::IssueTypes::InvalidDressing);
    built.SetIssue(BuiltTrack::IssueTypes::CollidingSegment);
    EXPECT_TRUE(built.FoundIssues);
    EXPECT_TRUE(built.FoundFatalIssues);
    EXPECT_TRUE(built.IssueList[10]);
    EXPECT_TRUE(built.IssueList[5]);
}

TEST(BuiltTrack, TheStartCursorStandsOnTheEntryEdgeOfTheStartCell) {
    BuiltTrack built;
    built.StartPosition = {0, 1, 0};
    built.StartRotation = 1;
    const Engine::Matrix4x4 m = built.GetStartTransform();
    // Cell (0, 1, 0) has its centre at x 32, z 32 and its floor at y 16. One quarter turn faces
    // +x, so the entry edge lies half a cell back, at x 0.
    EXPECT_EQ(m.GetPosition(), Engine::Vector3(0, 16, 32));
    EXPECT_EQ(m.MultiplyVector(Engine::Vector3::Forward()), Engine::Vector3::Right());
}

// A damaged layout can place a piece far outside the grid: the pillar scan must still see the
// cells inside it and end, whatever the heights.
TEST(BuiltTrack, PillarScansFromFarOutsideTheGridEndAndStillSeeTheGrid) {
    BuiltTrack built;
    built.SetCellFlag(0, 2, 0, Flags::Occupied, true);
    const int occupied = BuiltTrack::CellFlagToInt(Flags::Occupied);
    const float y = 2.5f * built.GridSizeY();
    const struct {
        // The marked cell spans heights 32 to 48 and y is 40, inside it. The two misses stop at
        // 60, above the cell, or start already below the grid.
        float from, down;
        bool hit;
    } cases[] = {{y, 0, true},      {1e12f, 0, true},       {1e30f, -1e30f, true},
                 {y, -1e30f, true}, {1e12f, y + 20, false}, {-1e12f, -1e30f, false}};
    for (const auto& c : cases)
        EXPECT_EQ(built.HasFlagWorldSpacePillarDown({0.5f, c.from, 0.5f}, c.down, occupied), c.hit)
            << c.from << " down to " << c.down;
    // A height far past layer 95 is cut to the grid rather than refused, so the top layer is still
    // marked.
    built.SetCellFlagsPillar(5, 5, 2000000000, Flags::Occupied, true);
    EXPECT_TRUE(built.HasFlag(5, 95, 5, Flags::Occupied));
}
