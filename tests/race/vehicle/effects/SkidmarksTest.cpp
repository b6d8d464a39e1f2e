/*
 * Lays sections into a small ring of skid marks and reads back the sections, triangle lists and
 * drawn mesh. Each test sets up a ring with Make, then calls Lay and feeds the id it returns into
 * the next call, which is what ties sections into one strip. The rings are small so that slots
 * come round again after a few calls.
 */
#include "race/vehicle/effects/Skidmarks.h"

#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Tandor {
namespace {

using Engine::Vector3;

class SkidmarksTest : public ::testing::Test {
protected:
    // Ring size and surfaces are set while the object is inactive, so they are in place when it is
    // activated. Triangle list 0 is asphalt and list 1, if asked for, is grass.
    Skidmarks& Make(int ring, bool twoSurfaces = false) {
        mObject = &Engine::SceneObject::Create("Skidmarks");
        mObject->SetActive(false);
        Skidmarks& marks = mObject->AddComponent<Skidmarks>();
        marks.MaxMarksNumber = ring;
        marks.MarkWidth = 0.1f;
        marks.GroundDistance = 0;
        marks._materialsSurfaces = {{SurfaceTypes::Asphalt}};
        if (twoSurfaces) marks._materialsSurfaces.push_back({SurfaceTypes::Grass});
        mObject->SetActive(true);
        return marks;
    }
    void TearDown() override { Engine::Object::DestroyImmediate(mObject); }

    // Six indices make a quad. Six zeros are an empty slot and do not count, but a quad that uses
    // vertex 0 does, because its other indices are not zero.
    static int QuadsIn(const std::vector<uint32_t>& list) {
        int quads = 0;
        for (size_t k = 0; k + 6 <= list.size(); k += 6)
            if (!std::all_of(list.begin() + long(k), list.begin() + long(k + 6),
                             [](uint32_t i) { return i == 0; }))
                ++quads;
        return quads;
    }

    int Lay(Skidmarks& marks, float z, int last, SurfaceTypes surface = SurfaceTypes::Asphalt) {
        return marks.AddSkidMark({0, 0, z}, Vector3::Up(), 1, 0, surface, last);
    }

    Engine::SceneObject* mObject = nullptr;
};

TEST_F(SkidmarksTest, AStripJoinsItsSectionsWithQuadsAndSkipsPointsTooClose) {
    Skidmarks& marks = Make(16);
    const int first = Lay(marks, 0, -1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(QuadsIn(marks.Triangles(0)), 0) << "a strip's first section has nothing to join";
    EXPECT_EQ(Lay(marks, 0.4f, first), first) << "within 0.5 m nothing is added and the id stays";
    EXPECT_EQ(marks.MarkIndex(), 1);

    const int second = Lay(marks, 1, first);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(QuadsIn(marks.Triangles(0)), 1);
    const Skidmarks::Section& a = marks.SectionAt(first);
    const Skidmarks::Section& b = marks.SectionAt(second);
    EXPECT_EQ(b.LastIndex, first);
    // Moving along +z on flat ground puts the edges 0.1 m either side across the strip.
    EXPECT_NEAR(std::fabs(b.PositionLeft.x - b.PositionRight.x), 0.2f, 1e-5f);
    EXPECT_NEAR(std::fabs(a.PositionLeft.x - a.PositionRight.x), 0.2f, 1e-5f)
        << "the strip's first section takes the edges of the second";
    EXPECT_EQ(a.Tangent.x, b.Tangent.x);
}

TEST_F(SkidmarksTest, ClearTakesTheOldMarksOffTheMeshAtTheNextPush) {
    Skidmarks& marks = Make(8);
    int id = -1;
    // Five sections one metre apart fit the ring of 8 and give 4 quads, as the first has nothing
    // behind it.
    for (int k = 0; k < 5; ++k)
        id = Lay(marks, float(k), id);
    marks.PushMesh();
    ASSERT_EQ(QuadsIn(marks.DrawnMesh()->Data.SubMeshes[0].Indices), 4);

    marks.Clear();
    EXPECT_TRUE(marks.MeshDirty());
    marks.PushMesh();
    EXPECT_EQ(QuadsIn(marks.DrawnMesh()->Data.SubMeshes[0].Indices), 0);
    EXPECT_EQ(marks.MarkIndex(), 0);
}

TEST_F(SkidmarksTest, AReusedSlotLeavesTheListOfItsFormerSurface) {
    Skidmarks& marks = Make(3, true);
    int id = Lay(marks, 0, -1);
    id = Lay(marks, 1, id);
    id = Lay(marks, 2, id); // slots 0..2 on asphalt, two quads
    ASSERT_EQ(QuadsIn(marks.Triangles(0)), 2);
    // The ring wraps: slot 0 and then slot 1 are overwritten by a grass strip.
    int grass = Lay(marks, 10, -1, SurfaceTypes::Grass);
    // A quad belongs to the slot of the later section it joins. Slot 0 began the asphalt strip and
    // had none, so only overwriting slot 1 removes one; slot 2 keeps its own, and 2 becomes 1.
    grass = Lay(marks, 11, grass, SurfaceTypes::Grass);
    EXPECT_EQ(grass, 1);
    EXPECT_EQ(QuadsIn(marks.Triangles(0)), 1) << "slot 1's old asphalt quad is gone";
    EXPECT_EQ(QuadsIn(marks.Triangles(1)), 1);
}

TEST_F(SkidmarksTest, AStripWhoseLastSectionWasOverwrittenContinuesFromTheSlot) {
    Skidmarks& marks = Make(2);
    const int mine = Lay(marks, 0, -1);
    Lay(marks, 50, -1);
    Lay(marks, 60, -1); // slot 0 now holds another strip's start at z = 60
    // The id 0 is still inside the ring, so it is accepted as the previous section although its
    // slot now holds another strip's data.
    const int next = Lay(marks, 61, mine);
    EXPECT_EQ(marks.SectionAt(next).LastIndex, mine);
    EXPECT_GE(next, 0);
}

TEST_F(SkidmarksTest, AnIndexOutsideTheRingStartsANewStrip) {
    Skidmarks& marks = Make(4);
    // Valid ids in a ring of 4 are 0 to 3, so 4 is the first one past the end.
    for (int bad : {-7, 4, 1000}) {
        const int id = Lay(marks, float(bad), bad);
        EXPECT_EQ(marks.SectionAt(id).LastIndex, -1) << bad;
    }
}

TEST_F(SkidmarksTest, MarksFadeWithSpeedAndTakeTheirSurfacesList) {
    Skidmarks& marks = Make(8, true);
    const int slow = marks.AddSkidMark({0, 0, 0}, Vector3::Up(), 0.05f, 0, SurfaceTypes::Grass, -1);
    // 0.05 is half of what full strength takes, so 127.5 is cut to 127; 0.5 lies beyond it and is
    // held at 255.
    EXPECT_EQ(marks.SectionAt(slow).Intensity, 127) << "half of MaxIntensity's reach";
    EXPECT_EQ(marks.SectionAt(slow).SurfaceTypeIndex, 1);
    const int fast = marks.AddSkidMark({0, 0, 1}, Vector3::Up(), 0.5f, 0, SurfaceTypes::Grass, slow);
    EXPECT_EQ(marks.SectionAt(fast).Intensity, 255);
    EXPECT_EQ(QuadsIn(marks.Triangles(1)), 1);
    EXPECT_EQ(QuadsIn(marks.Triangles(0)), 0);
}

} // namespace
} // namespace Tandor
