/// The world a track is built in: ground tiles and terrain, boundary walls, the markers of the
/// reset volume, and the light and air of the place.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include "track/tools/TrackChunkLibrary.h"

#include <array>
#include <optional>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Tandor {

class BuiltTrack;
class TrackEnvironmentLibrary;

class TrackEnvironment : public Engine::Component {
public:
    static constexpr int MaxCellsXZ = 64;
    static constexpr int CellsXZOffset = 32;
    enum class TerrainTiles { None = -1, Water = 0, Land = 1, Elevation0 = 2, Elevation1 = 3 };

    /// The terrain pieces a column can take.
    enum class TileTypes {
        Land = 0,
        Water = 1,
        WaterEdge = 2,
        CliffEdge = 3,
        CliffCornerInside = 4,
        CliffCornerOutside = 5
    };
    /// A rule for one column: the classes it and its neighbours must have for `Tile` to go there.
    struct TilePattern {
        struct Match {
            int X = 0, Z = 0; ///< Column offset, turned with the pattern.
            TerrainTiles Tile = TerrainTiles::Land;
        };
        std::vector<Match> Matches;
        TileTypes Tile = TileTypes::Land;
        float Rotation = 0; ///< Degrees.
        float Height = 0;   ///< World units.
        bool SupportsRotations = false;
        bool SupportsElevations = false;
    };
    /// Where the first matching pattern puts a column's tile.
    struct TilePlacement {
        TileTypes Tile = TileTypes::Land;
        int Level = 0;      ///< Elevation steps, 0..2.
        float Rotation = 0; ///< Degrees about y.
        float Height = 0;   ///< World units.
    };

    struct Wall {
        Engine::Handle<Engine::Transform> Transform;
        float PositionMin = -1e6f, PositionMax = 1e6f; ///< World units along the wall's axis.
        static void Describe(Engine::FieldTable<Wall>& fields) {
            fields.Add("Transform", &Wall::Transform);
            fields.Add("PositionMin", &Wall::PositionMin);
            fields.Add("PositionMax", &Wall::PositionMax);
        }
    };

    float GridSize = 64;
    Engine::Handle<Engine::Transform> GroundTiles;
    Wall WallXPos, WallXNeg, WallZPos, WallZNeg;
    std::vector<Engine::Handle<Engine::Transform>> ResetVolumeBounds;
    float LevelWater = 0, LevelLand = 0, LevelElevation0 = 0;
    float ElevationStepSize = 128; ///< World height of one terrain step.
    Engine::Handle<Engine::Transform> TrackTerrain;
    /// 64 × 64 noise heights, index x + 64 z; none until terrain is generated.
    std::optional<std::vector<float>> m_Heights;

    /// Scenery the tools scatter on free ground after a build.
    float PropDensity = 4; ///< Trees and rocks per free cell.
    int PropSeed = 1;
    Engine::Color TreeColor{0.03f, 0.25f, 0.10f};
    Engine::Color RockColor{0.15f, 0.14f, 0.40f};

    float GridSizeY() const { return GridSize * 0.25f; }
    TerrainTiles GetTerrainTile(int x, int z) const;
    /// Raised terrain and volumes into the cell grid, before any segment is placed.
    void ApplyFlags(BuiltTrack& builtTrack) const;
    /// Hides the ground tiles that the road or a hazard takes.
    void ApplyGroundTiles(BuiltTrack& builtTrack) const;
    /// Moves the boundary walls to the track's extents.
    void AdjustWalls(BuiltTrack& builtTrack) const;
    /// The rules in the order they are tried.
    static const std::vector<TilePattern> s_TilePatterns;
    /// The tile of terrain column (x, z), 0..63 each; none when no rule matches.
    std::optional<TilePlacement> MatchTile(int x, int z) const;
    /// Destroys the terrain tiles and makes a new, empty "TrackTerrain" parent.
    void ClearTerrain();
    /// Fills the height grid from noise (one octave, persistence 0.75) and, given a library,
    /// places the terrain tiles.
    void GenerateTerrain(Engine::Vector3 offset, float scale, const TrackEnvironmentLibrary* envLib);
    /// The tiles of the current height grid, one to a column that a rule matches, from `envLib`.
    void PlaceTerrainTiles(const TrackEnvironmentLibrary& envLib);
    /// One tile under "TrackTerrain" at the centre of terrain column (x, z); rotation in degrees.
    Engine::SceneObject& AddTerrain(int x, int z, float height, const Engine::SceneObject& objTemplate,
                                    float rotation);

    static void Describe(Engine::FieldTable<TrackEnvironment>& fields);
};

/// The six terrain tile templates, found by name: `TerrainLand`, `TerrainWater`,
/// `TerrainWaterEdge`, `TerrainCliffEdge`, `TerrainCliffCornerOutside`, `TerrainCliffCornerInside`.
class TrackEnvironmentLibrary : public TrackChunkLibrary {
public:
    static const char* TileName(TrackEnvironment::TileTypes tile);
    /// The template of that tile on an active object of the library; none when missing.
    const Engine::SceneObject* FindTile(TrackEnvironment::TileTypes tile) const;
};

/// Ken Perlin's improved noise (2002) with the reference permutation, mapped to [0, 1].
class Perlin {
public:
    static const std::array<int, 256> s_Permutation;
    /// The permutation twice over, so that a hash plus one never needs wrapping.
    static const std::array<int, 512> s_Permutation512;

    static double PerlinNoise(double x, double y, double z);
    static double PerlinOctaves(double x, double y, double z, int octaves, double persistence);
    static double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }
    static double Grad(int hash, double x, double y, double z);
    static double Lerp(double a, double b, double x) { return a + x * (b - a); }
};

} // namespace Tandor
