/*
 * Builds the ground a track stands on and fits it to a finished track. GenerateTerrain fills
 * m_Heights from the Perlin class, GetTerrainTile cuts those heights into classes, and MatchTile
 * compares the classes around a column with s_TilePatterns to choose the piece that
 * PlaceTerrainTiles puts under TrackTerrain. The same classes feed ApplyFlags, which blocks cells
 * of the BuiltTrack. ApplyGroundTiles and AdjustWalls work the other way: they read the track's
 * flags and extents, so they need a track whose segments are already in the grid.
 */
#include "track/tools/TrackEnvironment.h"

#include "physics/tools/TrackDebug.h"
#include "track/tools/BuiltTrack.h"
#include "track/tools/TrackChunk.h"
#include "track/tools/TrackVolume.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Tandor {

using Engine::Vector3;

void TrackEnvironment::Describe(Engine::FieldTable<TrackEnvironment>& fields) {
    fields.Add("GridSize", &TrackEnvironment::GridSize);
    fields.Add("GroundTiles", &TrackEnvironment::GroundTiles);
    fields.Add("WallXPos", &TrackEnvironment::WallXPos);
    fields.Add("WallXNeg", &TrackEnvironment::WallXNeg);
    fields.Add("WallZPos", &TrackEnvironment::WallZPos);
    fields.Add("WallZNeg", &TrackEnvironment::WallZNeg);
    fields.Add("ResetVolumeBounds", &TrackEnvironment::ResetVolumeBounds);
    fields.Add("LevelWater", &TrackEnvironment::LevelWater);
    fields.Add("LevelLand", &TrackEnvironment::LevelLand);
    fields.Add("LevelElevation0", &TrackEnvironment::LevelElevation0);
    fields.Add("ElevationStepSize", &TrackEnvironment::ElevationStepSize);
    fields.Add("TrackTerrain", &TrackEnvironment::TrackTerrain);
    fields.Add("m_Heights", &TrackEnvironment::m_Heights);
    fields.Add("PropDensity", &TrackEnvironment::PropDensity);
    fields.Add("PropSeed", &TrackEnvironment::PropSeed);
    fields.Add("TreeColor", &TrackEnvironment::TreeColor);
    fields.Add("RockColor", &TrackEnvironment::RockColor);
}

// Sorts a height into its class by strict comparison, so a height equal to a level belongs to the
// class above it. Coordinates are clamped, so a neighbour outside the map repeats the border
// column and callers may ask for x = -1 or 64. Without heights everything is Land. A grid that is
// present must hold all 4096 values, since the last index is 63 + 64 * 63 = 4095.
TrackEnvironment::TerrainTiles TrackEnvironment::GetTerrainTile(int x, int z) const {
    if (!m_Heights || m_Heights->empty()) return TerrainTiles::Land;
    x = std::clamp(x, 0, 63);
    z = std::clamp(z, 0, 63);
    const float h = (*m_Heights)[static_cast<size_t>(x) + 64 * static_cast<size_t>(z)];
    if (h < LevelWater) return TerrainTiles::Water;
    if (h < LevelLand) return TerrainTiles::Land;
    if (h < LevelElevation0) return TerrainTiles::Elevation0;
    return TerrainTiles::Elevation1;
}

void TrackEnvironment::ApplyFlags(BuiltTrack& builtTrack) const {
    // Elevation steps in whole grid cells: with the default step of 128 and cells 16 high this
    // gives 8, so Elevation0 blocks 8 cells and Elevation1 blocks 16.
    const int step = static_cast<int>(std::nearbyint(ElevationStepSize / builtTrack.GridSizeY()));
    for (int c = 0; c < 64; ++c)
        for (int i = 0; i < 64; ++i) {
            int height = 0;
            // The column takes the highest class among itself and its eight neighbours. Cliff
            // pieces stand on the lower column beside a rise, so that column has to be blocked as
            // well.
            for (int dc = -1; dc <= 1; ++dc)
                for (int di = -1; di <= 1; ++di) {
                    const TerrainTiles t = GetTerrainTile(c + dc, i + di);
                    height = std::max(height, t == TerrainTiles::Elevation1   ? 2 * step
                                              : t == TerrainTiles::Elevation0 ? step
                                                                              : 0);
                }
            // Terrain columns count from 0 and grid cells from the middle of the map, so column 0
            // is cell -32 and column 63 is cell 31.
            if (height > 0)
                builtTrack.SetCellFlagsPillar(c - CellsXZOffset, i - CellsXZOffset, height,
                                              BuiltTrack::CellFlags::Occupied, true);
        }
    // The switch leaves out only the volumes; the terrain pillars above are already set.
    if (TrackDebug::DisableEnvVolumeCollision) return;
    std::vector<TrackVolume*> volumes = GetSceneObject().GetComponentsInChildren<TrackVolume>(false);
    // Later volumes overwrite earlier ones, so the highest Priority has the last word. The stable
    // sort keeps volumes of equal priority in the order they were found. An UnOccupied volume can
    // also free cells that the terrain blocked.
    std::stable_sort(volumes.begin(), volumes.end(),
                     [](const TrackVolume* a, const TrackVolume* b) { return a->Priority < b->Priority; });
    for (const TrackVolume* v : volumes) {
        const Engine::Transform& t = v->GetTransform();
        // Built from position and rotation only: the size of the block comes from the volume's own
        // SizeX, Height and SizeZ, not from the scale of its transform.
        const Engine::Matrix4x4 m =
            Engine::Matrix4x4::Translate(t.Position()) * Engine::Matrix4x4::Rotate(t.Rotation());
        if (v->VolumeType == TrackVolume::VolumeTypes::Occupied)
            builtTrack.SetCellFlagsBlock(m, v->SizeX, v->Height, v->SizeZ, BuiltTrack::CellFlags::Occupied,
                                         true);
        else if (v->VolumeType == TrackVolume::VolumeTypes::UnOccupied)
            builtTrack.SetCellFlagsBlock(m, v->SizeX, v->Height, v->SizeZ, BuiltTrack::CellFlags::Occupied,
                                         false);
    }
}

// Sets every child tile on or off, not just off, so a tile hidden for an earlier track comes back
// when its cells are free again.
void TrackEnvironment::ApplyGroundTiles(BuiltTrack& builtTrack) const {
    Engine::Transform* tiles = GroundTiles.TryGet();
    if (!tiles) return;
    const int mask = BuiltTrack::CellFlagToInt(BuiltTrack::CellFlags::Track) |
                     BuiltTrack::CellFlagToInt(BuiltTrack::CellFlags::HazardX) |
                     BuiltTrack::CellFlagToInt(BuiltTrack::CellFlags::HazardZ);
    const float g = builtTrack.GridSize, half = g / 2;
    for (size_t i = 0; i < tiles->ChildCount(); ++i) {
        Engine::Transform& tile = *tiles->GetChild(i);
        const Vector3 p = tile.Position();
        // Tiles snap to half a cell, which removes small placement errors before the lookup: with
        // a grid of 64, x = 70 gives 70 / 32 = 2.19, rounded to 2, hence 64.
        const Vector3 snapped(std::nearbyint(p.x / half) * half, 0, std::nearbyint(p.z / half) * half);
        // Looks at ground level and again an eighth of a cell length lower (8 units for a grid of
        // 64), so that road or hazard just under the ground also removes the tile above it.
        bool active = !builtTrack.HasFlagWorldSpace(snapped, mask) &&
                      !builtTrack.HasFlagWorldSpace(snapped + Vector3(0, -g / 8, 0), mask);
        if (active && TrackDebug::DisableGrass) active = false;
        tile.GetSceneObject().SetActive(active);
    }
}

// Puts each wall at the track's outermost cell line on its side, for example 64 * 5 = 320 for a
// MaxX of 5, and changes only the coordinate along that wall's axis. A wall without a transform is
// skipped.
void TrackEnvironment::AdjustWalls(BuiltTrack& builtTrack) const {
    const float g = builtTrack.GridSize;
    auto move = [](const Wall& wall, float value, bool alongX) {
        Engine::Transform* t = wall.Transform.TryGet();
        if (!t) return;
        Vector3 p = t->Position();
        // The wall's own range wins over the track's extent, so a wall may stop short of the track
        // or stay beyond it. PositionMin must not exceed PositionMax, as std::clamp requires.
        const float v = std::clamp(value, wall.PositionMin, wall.PositionMax);
        (alongX ? p.x : p.z) = v;
        t->SetPosition(p);
    };
    move(WallXPos, g * static_cast<float>(builtTrack.MaxX()), true);
    move(WallXNeg, g * static_cast<float>(builtTrack.MinX()), true);
    move(WallZPos, g * static_cast<float>(builtTrack.MaxZ()), false);
    move(WallZNeg, g * static_cast<float>(builtTrack.MinZ()), false);
}

// The old parent is destroyed at once, with the tiles under it, so that old and new terrain never
// stand side by side. Any reference to a tile returned by AddTerrain is dead after this call.
void TrackEnvironment::ClearTerrain() {
    if (Engine::Transform* old = TrackTerrain.TryGet())
        Engine::Object::DestroyImmediate(&old->GetSceneObject());
    Engine::SceneObject& terrain = Engine::SceneObject::Create("TrackTerrain", &GetSceneObject());
    TrackTerrain = &terrain.GetTransform();
}

// The scale is the number of noise cells the whole map spans: with scale 4, column 16 samples at
// offset + 16 / 64 * 4, one noise cell further on. offset.y picks the slice through the noise. The
// old tiles go even when no library is given; then only the heights are new.
void TrackEnvironment::GenerateTerrain(Vector3 offset, float scale, const TrackEnvironmentLibrary* envLib) {
    ClearTerrain();
    std::vector<float> heights(4096);
    for (int x = 0; x < 64; ++x)
        for (int z = 0; z < 64; ++z)
            heights[static_cast<size_t>(x) + 64 * static_cast<size_t>(z)] =
                static_cast<float>(Perlin::PerlinOctaves(offset.x + x / 64.0 * scale, offset.y,
                                                         offset.z + z / 64.0 * scale, 1, 0.75));
    // Must be stored before the tiles are placed, because MatchTile reads the classes from
    // m_Heights.
    m_Heights = std::move(heights);
    if (envLib) PlaceTerrainTiles(*envLib);
}

// Adds to whatever already stands under TrackTerrain, so placing a second time needs ClearTerrain
// first or the tiles double up. A column whose template is missing from the library stays empty.
void TrackEnvironment::PlaceTerrainTiles(const TrackEnvironmentLibrary& envLib) {
    for (int x = 0; x < MaxCellsXZ; ++x)
        for (int z = 0; z < MaxCellsXZ; ++z) {
            const std::optional<TilePlacement> placed = MatchTile(x, z);
            if (!placed) continue;
            if (const Engine::SceneObject* tile = envLib.FindTile(placed->Tile)) {
                AddTerrain(x, z, placed->Height, *tile, placed->Rotation);
                // A shore column gets two pieces: the turned edge and, at the same height, an
                // unturned water tile.
                if (placed->Tile == TileTypes::WaterEdge)
                    if (const Engine::SceneObject* water = envLib.FindTile(TileTypes::Water))
                        AddTerrain(x, z, placed->Height, *water, 0);
            }
        }
}

// Makes the parent on demand, so it can be called before any terrain was generated.
Engine::SceneObject& TrackEnvironment::AddTerrain(int x, int z, float height,
                                                  const Engine::SceneObject& objTemplate, float rotation) {
    if (!TrackTerrain) ClearTerrain();
    Engine::SceneObject& tile = Engine::Instantiate(objTemplate, &TrackTerrain->GetSceneObject());
    tile.Name = objTemplate.Name;
    tile.SetActive(true);
    // The half cell moves the tile from the column's corner to its centre: with a grid of 64,
    // column 0 lies at (0 - 32 + 0.5) * 64 = -2016 and column 63 at 2016. The position is set in
    // world space, while the rotation is relative to the parent.
    tile.GetTransform().SetPosition({(static_cast<float>(x - CellsXZOffset) + 0.5f) * GridSize, height,
                                     (static_cast<float>(z - CellsXZOffset) + 0.5f) * GridSize});
    tile.GetTransform().SetLocalEulerAngles({0, rotation, 0});
    return tile;
}

const char* TrackEnvironmentLibrary::TileName(TrackEnvironment::TileTypes tile) {
    switch (tile) {
    case TrackEnvironment::TileTypes::Land:
        return "TerrainLand";
    case TrackEnvironment::TileTypes::Water:
        return "TerrainWater";
    case TrackEnvironment::TileTypes::WaterEdge:
        return "TerrainWaterEdge";
    case TrackEnvironment::TileTypes::CliffEdge:
        return "TerrainCliffEdge";
    case TrackEnvironment::TileTypes::CliffCornerInside:
        return "TerrainCliffCornerInside";
    case TrackEnvironment::TileTypes::CliffCornerOutside:
        return "TerrainCliffCornerOutside";
    }
    return "";
}

const Engine::SceneObject* TrackEnvironmentLibrary::FindTile(TrackEnvironment::TileTypes tile) const {
    const TrackChunk* chunk = FindChunk(TileName(tile));
    return chunk ? &chunk->GetSceneObject() : nullptr;
}

const std::array<int, 256> Perlin::s_Permutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

const std::array<int, 512> Perlin::s_Permutation512 = [] {
    std::array<int, 512> twice{};
    // Entry 256 repeats entry 0. Sums in PerlinNoise reach at most 255 + 255 + 1 = 511, which is
    // still inside the doubled table.
    for (size_t i = 0; i < 512; ++i)
        twice[i] = s_Permutation[i & 255];
    return twice;
}();

namespace {
int P(int i) {
    return Perlin::s_Permutation512[static_cast<size_t>(i & 511)];
}

/// The lattice cell and the place inside it: an exact negative integer sits at 1 of the cell below.
void Split(double c, int& cell, double& inside) {
    // Wraps the cell to 0..255, so the noise repeats every 256 units. For c = -0.25 the floor is
    // -1, which becomes cell 255, and the place inside is -0.25 + 1 = 0.75.
    cell = static_cast<int>(std::floor(c)) & 255;
    inside = c - std::trunc(c);
    if (c < 0) inside += 1;
}
} // namespace

namespace {
using T = TrackEnvironment::TerrainTiles;
using K = TrackEnvironment::TileTypes;
} // namespace

// Order matters, as the first match wins. An inside corner also meets the CliffEdge rule and must
// come before it; Water and Land look at the column alone and would swallow the edges if they came
// earlier. Offsets are given for the unturned piece, and a cliff rule wants a neighbour exactly
// one class higher.
const std::vector<TrackEnvironment::TilePattern> TrackEnvironment::s_TilePatterns = {
    {{{-1, -1, T::Elevation0}, {-1, 0, T::Elevation0}, {0, -1, T::Elevation0}, {0, 0, T::Land}},
     K::CliffCornerInside,
     0,
     0,
     true,
     true},
    {{{0, -1, T::Elevation0}, {0, 0, T::Land}}, K::CliffEdge, 0, 0, true, true},
    {{{-1, -1, T::Elevation0}, {0, -1, T::Land}, {-1, 0, T::Land}, {0, 0, T::Land}},
     K::CliffCornerOutside,
     0,
     0,
     true,
     true},
    {{{0, -1, T::Land}, {0, 0, T::Water}}, K::WaterEdge, 0, 0, true, false},
    {{{0, 0, T::Water}}, K::Water, 0, 0, false, false},
    {{{0, 0, T::Land}}, K::Land, 0, 0, false, true},
};

// Tries pattern, then level, then quarter turn. A column of Elevation0 amid its equals fails every
// edge rule, fails Land at level 0 and matches Land at level 1, so it gets a flat tile at 128 with
// the default step.
std::optional<TrackEnvironment::TilePlacement> TrackEnvironment::MatchTile(int x, int z) const {
    // A pattern's classes read one step higher per elevation level; water stays water, and a
    // class raised past the top level cannot match.
    auto raised = [](TerrainTiles tile, int level) -> std::optional<TerrainTiles> {
        // At level 1 Land reads as Elevation0 and Elevation0 as Elevation1. At level 2 Elevation0
        // would pass the top, so cliffs exist at levels 0 and 1 while flat land reaches level 2.
        if (tile == TerrainTiles::Water || level == 0) return tile;
        const int lifted = static_cast<int>(tile) + level;
        if (tile == TerrainTiles::None || lifted > static_cast<int>(TerrainTiles::Elevation1))
            return std::nullopt;
        return static_cast<TerrainTiles>(lifted);
    };
    for (const TilePattern& pattern : s_TilePatterns)
        for (int level = 0; level < (pattern.SupportsElevations ? 3 : 1); ++level)
            for (int r = 0; r < (pattern.SupportsRotations ? 4 : 1); ++r) {
                bool all = true;
                for (const TilePattern::Match& m : pattern.Matches) {
                    // Turns the offset by r quarter turns: (0, -1) becomes (-1, 0), (0, 1) and (1,
                    // 0) for r = 1, 2 and 3. This must stay in step with the r * 90 degrees given
                    // to the tile, or edges would face the wrong neighbour.
                    const int tx = r == 0 ? m.X : r == 1 ? m.Z : r == 2 ? -m.X : -m.Z;
                    const int tz = r == 0 ? m.Z : r == 1 ? -m.X : r == 2 ? -m.Z : m.X;
                    const std::optional<TerrainTiles> expected = raised(m.Tile, level);
                    if (!expected || GetTerrainTile(x + tx, z + tz) != *expected) {
                        all = false;
                        break;
                    }
                }
                if (all)
                    return TilePlacement{pattern.Tile, level, static_cast<float>(r) * 90 + pattern.Rotation,
                                         pattern.Height + ElevationStepSize * static_cast<float>(level)};
            }
    return std::nullopt;
}

// Dot product of the offset with a gradient chosen by the low four bits of the hash. Each gradient
// uses two of the three axes: 0 gives x + y, 14 gives y - x.
double Perlin::Grad(int hash, double x, double y, double z) {
    const int h = hash & 15;
    const double u = h < 8 ? x : y;
    const double v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
    return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
}

// Blends the gradients of the eight corners around the point, first along x, then y, then z. Split
// takes its input by value, so x, y and z can be overwritten with their place inside the cell.
double Perlin::PerlinNoise(double x, double y, double z) {
    int xi, yi, zi;
    Split(x, xi, x);
    Split(y, yi, y);
    Split(z, zi, z);
    const double u = Fade(x), v = Fade(y), w = Fade(z);
    const int a = P(xi) + yi, aa = P(a) + zi, ab = P(a + 1) + zi;
    const int b = P(xi + 1) + yi, ba = P(b) + zi, bb = P(b + 1) + zi;
    const double n =
        Lerp(Lerp(Lerp(Grad(P(aa), x, y, z), Grad(P(ba), x - 1, y, z), u),
                  Lerp(Grad(P(ab), x, y - 1, z), Grad(P(bb), x - 1, y - 1, z), u), v),
             Lerp(Lerp(Grad(P(aa + 1), x, y, z - 1), Grad(P(ba + 1), x - 1, y, z - 1), u),
                  Lerp(Grad(P(ab + 1), x, y - 1, z - 1), Grad(P(bb + 1), x - 1, y - 1, z - 1), u), v),
             w);
    // Moves the signed noise so that its middle is 0.5. At the origin all offsets are zero, so the
    // result there is exactly 0.5.
    return (n + 1) / 2;
}

// The sum is not divided by the total amplitude: three octaves at persistence 0.5 weigh 1 + 0.5 +
// 0.25 = 1.75. With one octave the persistence has no effect, and with none the result is 0.
double Perlin::PerlinOctaves(double x, double y, double z, int octaves, double persistence) {
    double total = 0, frequency = 1, amplitude = 1;
    for (int k = 0; k < octaves; ++k) {
        total += amplitude * PerlinNoise(x * frequency, y * frequency, z * frequency);
        frequency *= 2;
        amplitude *= persistence;
    }
    return total;
}

} // namespace Tandor
