// Which terrain tile each column takes, from the classes of it and its neighbours.
#include "track/tools/TrackChunk.h"
#include "track/tools/TrackEnvironment.h"
#include "track/tools/TrackToolTypes.h"

#include "engine/scene/EditMode.h"

#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

using Tandor::TrackEnvironment;
using Tile = TrackEnvironment::TileTypes;

namespace {

/// An environment whose grid is all land (height 0.5) but for the columns given.
struct Terrain {
    // Must stay declared before Env, which is created on it: members are initialised in the order
    // of their declaration.
    Engine::SceneObject& Holder = Engine::SceneObject::Create("environment");
    TrackEnvironment& Env = Holder.AddComponent<TrackEnvironment>();
    Terrain() {
        // These levels sort the heights used below into classes: 0.1 is water, 0.5 land, 0.7 the
        // first elevation and 0.9 the top one.
        Env.LevelWater = 0.25f;
        Env.LevelLand = 0.6f;
        Env.LevelElevation0 = 0.8f;
        Env.ElevationStepSize = 32;
        // One height for each column of a 64 by 64 grid.
        Env.m_Heights = std::vector<float>(4096, 0.5f);
    }
    ~Terrain() { Engine::Object::DestroyImmediate(&Holder); }
    // x runs fastest, so the neighbour to -z lies 64 entries earlier: column (10, 10) is entry 650
    // and (10, 9) is entry 586.
    void Set(int x, int z, float h) { (*Env.m_Heights)[static_cast<size_t>(x + 64 * z)] = h; }
};

} // namespace

TEST(TerrainTiles, ColumnsTakeTheFirstMatchingPatternTurnedAndRaisedAsNeeded) {
    const struct {
        const char* Case;
        std::vector<std::tuple<int, int, float>> Columns; // x, z, height
        Tile Expected;
        int Level;
        float Rotation;
    } cases[] = {
        {"plain land", {}, Tile::Land, 0, 0},
        {"open water",
         {{10, 10, 0.1f}, {10, 9, 0.1f}, {9, 10, 0.1f}, {11, 10, 0.1f}, {10, 11, 0.1f}},
         Tile::Water,
         0,
         0},
        {"water, land to -z", {{10, 10, 0.1f}}, Tile::WaterEdge, 0, 0},
        {"water, land to +x only",
         {{10, 10, 0.1f}, {10, 9, 0.1f}, {9, 10, 0.1f}, {10, 11, 0.1f}},
         Tile::WaterEdge,
         0,
         270},
        {"land below a cliff to -z", {{10, 9, 0.7f}}, Tile::CliffEdge, 0, 0},
        {"land in a cliff's inside corner",
         {{9, 9, 0.7f}, {9, 10, 0.7f}, {10, 9, 0.7f}},
         Tile::CliffCornerInside,
         0,
         0},
        {"land off a cliff's outside corner", {{9, 9, 0.7f}}, Tile::CliffCornerOutside, 0, 0},
        {"a raised column reads as land one level up", {{10, 10, 0.7f}}, Tile::Land, 1, 0},
        {"a cliff edge one level up", {{10, 10, 0.7f}, {10, 9, 0.9f}}, Tile::CliffEdge, 1, 0},
    };
    // Lone water at (10, 10) has land on all four sides and takes the bank unturned. With land
    // only to +x the same tile has to turn by 270. The inside corner also has raised ground to -z,
    // just like the plain cliff edge, yet must come out as the corner.
    for (const auto& c : cases) {
        // A new grid for every case keeps the columns of one from leaking into the next, and its
        // destructor clears the scene even when an assertion leaves early.
        Terrain t;
        for (const auto& [x, z, h] : c.Columns)
            t.Set(x, z, h);
        const auto placed = t.Env.MatchTile(10, 10);
        ASSERT_TRUE(placed) << c.Case;
        EXPECT_EQ(placed->Tile, c.Expected) << c.Case;
        EXPECT_EQ(placed->Level, c.Level) << c.Case;
        // A level is one elevation step of 32, so a raised column sits at 32 and a column on the
        // ground at 0.
        EXPECT_EQ(placed->Height, 32.0f * c.Level) << c.Case;
        EXPECT_EQ(placed->Rotation, c.Rotation) << c.Case;
    }
}

TEST(TerrainTiles, TheTopClassIsLandTwoLevelsUpAndWaterNeverRises) {
    Terrain t;
    // Its neighbours are all lower, but a drop makes no cliff here: the edge tiles of the cases
    // above belong to the lower column, beside the higher one.
    t.Set(10, 10, 0.9f);
    const auto top = t.Env.MatchTile(10, 10);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->Tile, Tile::Land);
    EXPECT_EQ(top->Level, 2);
    // Water beside raised land is no edge: the bank only forms against land.
    t.Set(20, 20, 0.1f);
    for (auto [x, z] : {std::pair{20, 19}, {19, 20}, {21, 20}, {20, 21}})
        t.Set(x, z, 0.7f);
    EXPECT_EQ(t.Env.MatchTile(20, 20)->Tile, Tile::Water);
}

// Placing tiles from a library: one to a matched column at the column's centre, a water tile
// under every bank, and a fresh set each time terrain is made.
TEST(TerrainTiles, GeneratedTerrainPlacesLibraryTilesAndReplacesTheOldOnes) {
    Tandor::RegisterTrackToolTypes();
    Engine::EditMode::Scope edit;
    Engine::SceneObject& libraryObject = Engine::SceneObject::Create("TrackEnvironmentLibrary");
    auto& library = libraryObject.AddComponent<Tandor::TrackEnvironmentLibrary>();
    // Three kinds are enough, because the only column that isn't land is a single bank. Tiles are
    // found by name, so the objects must be called what TileName returns.
    for (Tile tile : {Tile::Land, Tile::Water, Tile::WaterEdge})
        Engine::SceneObject::Create(Tandor::TrackEnvironmentLibrary::TileName(tile), &libraryObject)
            .AddComponent<Tandor::TrackChunk>();

    Terrain t;
    t.Set(10, 10, 0.1f); // water with land on its -z side: a bank at rotation 0
    t.Env.ClearTerrain();
    t.Env.PlaceTerrainTiles(library);
    Engine::Transform& terrain = *t.Env.TrackTerrain;
    // 64 * 64 = 4096 columns, plus the extra water tile.
    EXPECT_EQ(terrain.ChildCount(), 4096u + 1) << "one tile a column, and water under the bank";
    int banks = 0;
    for (size_t i = 0; i < terrain.ChildCount(); ++i) {
        const Engine::Transform& tile = *terrain.GetChild(i);
        if (tile.GetSceneObject().Name != "TerrainWaterEdge") continue;
        ++banks;
        // Column 32 begins at the world origin and the half moves to the column's centre: (10 - 32
        // + 0.5) * 64 = -1376 on both axes.
        EXPECT_EQ(tile.Position(), Engine::Vector3((10 - 32 + 0.5f) * 64, 0, (10 - 32 + 0.5f) * 64));
        EXPECT_NEAR(tile.LocalEulerAngles().y, 0, 1e-3f);
        // The water under a bank is placed straight after it, so it is the next child.
        EXPECT_EQ(terrain.GetChild(i + 1)->GetSceneObject().Name, "TerrainWater");
    }
    EXPECT_EQ(banks, 1);

    t.Env.GenerateTerrain({3, 0.5f, 7}, 6, &library);
    EXPECT_NE(t.Env.TrackTerrain.TryGet(), &terrain) << "a new parent";
    size_t count = 0;
    // Looks among the environment's direct children, where an old parent left behind would show up
    // as a second one of the same name.
    for (size_t i = 0; i < t.Env.GetSceneObject().ChildCount(); ++i)
        if (t.Env.GetSceneObject().GetChild(i)->Name == "TrackTerrain") ++count;
    EXPECT_EQ(count, 1u) << "the old tiles are gone";
    // The library stands outside the environment, so the destructor of Terrain doesn't reach it.
    Engine::Object::DestroyImmediate(&libraryObject);
}
