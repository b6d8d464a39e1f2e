/*
 * Turns the entries of a YAML file into environment objects that end up switched off, ready to
 * serve as templates. For each entry it reads the look and colours, generates terrain heights,
 * flattens the middle, places and thins out the terrain tiles, and then adds ground quads,
 * horizon, walls and reset markers. Sizes follow from the environment's GridSize and the entry's
 * Reach, counted in cells. One random generator per entry feeds the terrain first and the horizon
 * second, so adding or moving a draw changes what an existing seed produces.
 */
#include "track/tools/EnvironmentFactory.h"

#include "track/AmbientLightOverride.h"
#include "track/Skydome.h"
#include "track/TrackLook.h"
#include "track/TrackMesh.h"
#include "track/tools/SweepGeometry.h"
#include "track/tools/TrackChunk.h"
#include "track/tools/TrackEnvironment.h"
#include "track/tools/TrackPalette.h"

#include "engine/audio/AudioEventTrigger.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <cmath>
#include <stdexcept>

namespace Tandor {

using Engine::Color;
using Engine::MeshData;
using Engine::SceneObject;
using Engine::Vector3;

namespace {

// A key that is absent gives an undefined node, which tests false and selects the fallback. A
// present one is read as text such as "#3E8FD8" and converted by the palette.
Color ReadColor(const YAML::Node& node, Color fallback) {
    return node ? TrackPalette::Srgb(node.as<std::string>().c_str()) : fallback;
}

float ReadFloat(const YAML::Node& node, float fallback) {
    return node ? node.as<float>() : fallback;
}

// Each field passes its own current value as the fallback, so an entry may give just a few keys
// and keep TrackLook's defaults for the others.
void ReadLook(const YAML::Node& n, TrackLook& look) {
    if (!n) return;
    look.Zenith = ReadColor(n["Zenith"], look.Zenith);
    look.Horizon = ReadColor(n["Horizon"], look.Horizon);
    look.Ground = ReadColor(n["Ground"], look.Ground);
    look.HorizonSharpness = ReadFloat(n["HorizonSharpness"], look.HorizonSharpness);
    look.SunColor = ReadColor(n["Sun"], look.SunColor);
    look.SunSize = ReadFloat(n["SunSize"], look.SunSize);
    look.SunGlow = ReadFloat(n["SunGlow"], look.SunGlow);
    // The angles come as one list and are replaced together: three elements are needed, as a
    // missing one has no fallback here.
    if (const YAML::Node e = n["SunEuler"])
        look.SunEuler = {e[0].as<float>(), e[1].as<float>(), e[2].as<float>()};
    look.SunIntensity = ReadFloat(n["SunIntensity"], look.SunIntensity);
    look.FogTint = ReadColor(n["Fog"], look.FogTint);
    look.FogDensity = ReadFloat(n["FogDensity"], look.FogDensity);
    look.FogHorizonBlend = ReadFloat(n["FogHorizonBlend"], look.FogHorizonBlend);
    look.FogMaxOpacity = ReadFloat(n["FogMaxOpacity"], look.FogMaxOpacity);
    look.AmbientIntensity = ReadFloat(n["AmbientIntensity"], look.AmbientIntensity);
}

/// The place's own sound: a trigger that the race loader fires once the track is loaded. It sits
/// under the environment, so that every track built in it carries it.
void AddAmbience(const YAML::Node& n, SceneObject& environment) {
    if (!n) return;
    SceneObject& ambience = SceneObject::Create("Ambience", &environment);
    ambience.AddComponent<Engine::AudioEventTrigger>().Event = n.as<std::string>();
}

/// The far hills' own light: an ambient colour and distant lights, so that they sit in the light
/// of the hour (flat and cool by day, a warm rim against a low sun at dusk).
void ReadHorizonLight(const YAML::Node& n, SceneObject& horizon) {
    if (!n) return;
    auto& light = horizon.AddComponent<AmbientLightOverride>();
    light.AmbientColor = ReadColor(n["Ambient"], light.AmbientColor);
    light.EnvironmentBlendAmount = ReadFloat(n["EnvironmentBlend"], light.EnvironmentBlendAmount);
    // Without a Lights key the loop runs zero times, and the override holds the ambient settings
    // alone.
    for (const YAML::Node& l : n["Lights"]) {
        AmbientLightOverride::DirectionalLight d;
        // The angles turn the forward vector and the minus reverses it, so the stored direction
        // points back against the way the angles face. Two angles are read; the third stays 0.
        if (const YAML::Node e = l["Euler"])
            d.LightDirection =
                -(Engine::Quaternion::Euler(e[0].as<float>(), e[1].as<float>(), 0) * Vector3::Forward());
        d.LightColor = ReadColor(l["Color"], d.LightColor);
        d.LightIntesity = ReadFloat(l["Intensity"], d.LightIntesity);
        light.DirectionalLights.push_back(d);
    }
}

// The position is local to the parent. The new object is returned so that a caller can add more to
// it, as BuildAll does with the horizon.
SceneObject& MeshObject(SceneObject& parent, const std::string& name, const MeshData& mesh, Vector3 at = {}) {
    SceneObject& o = SceneObject::Create(name, &parent);
    o.GetTransform().SetLocalPosition(at);
    o.AddComponent<TrackMesh>().SetMesh(mesh);
    return o;
}

/// The terrain tiles, one cell each, made for rotation 0: a raised block of land with cliff sides
/// (deep enough for two steps, its foot hidden below the ground), a sandy bank running down from
/// the land on the -z side into the water, and markers for what the ground tiles already draw.
const TrackEnvironmentLibrary& TerrainLibrary(SceneObject& parent, float g, Color cliff, Color top,
                                              Color sand, float step) {
    SceneObject& root = SceneObject::Create("TrackEnvironmentLibrary", &parent);
    auto& library = root.AddComponent<TrackEnvironmentLibrary>();
    library.GridSize = g;
    const float h = g / 2;
    using Tile = TrackEnvironment::TileTypes;
    // Each type gets a named object with a TrackChunk, but Land and WaterEdge alone get geometry.
    // The others stay without a TrackMesh, which is how BuildAll later recognises placed pieces
    // that have nothing to draw.
    for (Tile tile : {Tile::Land, Tile::Water, Tile::WaterEdge, Tile::CliffEdge, Tile::CliffCornerInside,
                      Tile::CliffCornerOutside}) {
        SceneObject& o = SceneObject::Create(TrackEnvironmentLibrary::TileName(tile), &root);
        o.AddComponent<TrackChunk>();
        MeshData m;
        if (tile == Tile::Land) {
            // The block is two steps high and hangs down from y = 0: with a step of 32 it runs
            // from -64 to 0. Land raised by one or two steps therefore still reaches the ground
            // with its cliff sides.
            SweepGeometry::Box(m, Engine::Matrix4x4::Translate({0, -step, 0}), {g, 2 * step, g}, cliff);
            // The coloured top lies 0.05 above the block's own upper face, so that the two
            // surfaces do not flicker against each other.
            SweepGeometry::Quad(m, {-h, 0.05f, -h}, {-h, 0.05f, h}, {h, 0.05f, h}, {h, 0.05f, -h}, top);
        } else if (tile == Tile::WaterEdge) {
            // Here side comes out as (-1, 0, 0). With g = 64 the bank's upper edge runs along z =
            // -32 at y = 0.08, from x = -32 to 32, and its foot along z = -16 at y = -1.4: it
            // falls within a quarter of a cell.
            const Vector3 d(0, 0, -1), side(d.z, 0, -d.x);
            const Vector3 up(0, 0.08f, 0), down(0, -1.4f, 0);
            const Vector3 a = d * h + side * h + up, b = d * h - side * h + up;
            const Vector3 c = d * (h - g / 4) - side * h + down, e = d * (h - g / 4) + side * h + down;
            SweepGeometry::Quad(m, a, b, c, e, sand);
            // The same four corners in reverse order give the back face, so the bank can be seen
            // from either side.
            SweepGeometry::Quad(m, e, c, b, a, sand);
        }
        if (!m.Positions.empty()) o.AddComponent<TrackMesh>().SetMesh(m);
    }
    // The originals are switched off so that they do not show up at the origin themselves. The
    // returned reference stays good because the component belongs to this object under the parent.
    root.SetActive(false);
    return library;
}

/// A ring of faceted mountains far out, for the haze to work on: the horizon is never bare.
MeshData Horizon(Engine::Random& random, Color near, Color far) {
    MeshData mesh;
    // Ring 0 is the near one, with 30 lower hills at 1900; ring 1 puts 22 taller ones at 2600, so
    // that they show above and between the first.
    for (int ring = 0; ring < 2; ++ring) {
        const float radius = ring ? 2600.0f : 1900.0f;
        const int count = ring ? 22 : 30;
        for (int k = 0; k < count; ++k) {
            // The jitter stays below one step, so neighbours keep their order. In the near ring a
            // step is 360 / 30 = 12 degrees and a hill moves by at most 7.2 of them.
            const float a =
                6.2831853f * (static_cast<float>(k) + random.Range(0.0f, 0.6f)) / static_cast<float>(count);
            const float h = random.Range(ring ? 260.0f : 150.0f, ring ? 480.0f : 300.0f);
            const float r = random.Range(260.0f, 420.0f);
            // The ring follows the camera, up to a raised road: the cones reach far below the
            // ground (which hides that part), so that they never float with sky beneath them.
            // Above y = -10 the silhouette is the cone of height h and radius r.
            const float depth = 290;
            const Vector3 base(std::cos(a) * radius, -10 - depth, std::sin(a) * radius);
            // Scaling the base by (h + depth) / h keeps the slope. For h = 200 and r = 300 the
            // cone is 490 high with a base radius of 735 at y = -300; at y = -10 its radius is 735
            // * 200 / 490 = 300 again.
            SweepGeometry::Cone(mesh, base, r * (h + depth) / h, h + depth, 5, ring ? far : near,
                                random.Range(0.0f, 3.0f));
        }
    }
    return mesh;
}

} // namespace

std::vector<TrackEnvironment*> EnvironmentFactory::BuildAll(const std::string& path, SceneObject& parent) {
    YAML::Node root;
    try {
        root = YAML::LoadFile(path);
    } catch (const YAML::Exception& e) {
        // The parser counts lines from 0, editors from 1, hence the + 1.
        throw std::runtime_error(fmt::format("{}:{}: {}", path, e.mark.line + 1, e.msg));
    }
    std::vector<TrackEnvironment*> result;
    // A file without an Environments list gives an empty result and no error.
    for (const YAML::Node& entry : root["Environments"]) {
        if (!entry["Id"])
            throw std::runtime_error(
                fmt::format("{}:{}: an environment needs an Id", path, entry.Mark().line + 1));
        SceneObject& env = SceneObject::Create(entry["Id"].as<std::string>(), &parent);
        auto& environment = env.AddComponent<TrackEnvironment>();
        auto& look = env.AddComponent<TrackLook>();
        ReadLook(entry["Look"], look);
        AddAmbience(entry["AmbientSound"], env);
        // The seed is fixed to 1 when the entry names none, so building the same description again
        // gives the same place. PropSeed further down uses the same value.
        Engine::Random random(static_cast<uint64_t>(entry["Seed"] ? entry["Seed"].as<int>() : 1));
        const float g = environment.GridSize;
        const Color grass = ReadColor(entry["Grass"], TrackPalette::Grass);
        const Color grassAlt = ReadColor(entry["GrassAlt"], TrackPalette::GrassDark);
        const Color water = ReadColor(entry["Water"], TrackPalette::Srgb("#3E8FD8"));
        const Color sand = ReadColor(entry["Sand"], TrackPalette::Srgb("#D8C890"));
        const Color cliff = ReadColor(entry["Cliff"], TrackPalette::Srgb("#6D6AA8"));
        const int reach = entry["Reach"] ? entry["Reach"].as<int>() : 14;

        // Terrain: noise heights, with the middle kept flat so that layouts have room.
        environment.LevelWater = ReadFloat(entry["LevelWater"], 0.25f);
        environment.LevelLand = ReadFloat(entry["LevelLand"], 0.72f);
        environment.LevelElevation0 = ReadFloat(entry["LevelElevation0"], 0.85f);
        environment.ElevationStepSize = ReadFloat(entry["ElevationStep"], 32);
        // The heights are dereferenced right below, so this call has to come first. The two random
        // offsets sit in a braced list, which is evaluated from left to right, so they are drawn
        // in a fixed order.
        environment.GenerateTerrain({random.Range(0.0f, 50.0f), 0.5f, random.Range(0.0f, 50.0f)},
                                    ReadFloat(entry["TerrainScale"], 6), nullptr);
        auto& heights = *environment.m_Heights;
        for (int x = 0; x < 64; ++x)
            for (int z = 0; z < 64; ++z) {
                const int cx = x - 32, cz = z - 32;
                // Distances are measured to cell centres, hence the 0.5. A reach of 14 covers
                // cells -14 to 13 on both axes, a square of 28 by 28. Their height becomes the
                // middle between the water and land levels, (0.25 + 0.72) / 2 = 0.485 by default.
                if (std::max(std::abs(cx + 0.5f), std::abs(cz + 0.5f)) < static_cast<float>(reach))
                    heights[static_cast<size_t>(x + 64 * z)] =
                        (environment.LevelWater + environment.LevelLand) / 2;
            }

        SceneObject& tiles = SceneObject::Create("GroundTiles", &env);
        environment.GroundTiles = &tiles.GetTransform();
        const TrackEnvironmentLibrary& terrainTiles =
            TerrainLibrary(parent, g, cliff, grassAlt, sand, environment.ElevationStepSize);
        environment.PlaceTerrainTiles(terrainTiles);
        // Flat land and open water are the ground tiles' to draw, and nothing is drawn beyond them.
        const int extent = reach + 6;
        if (Engine::Transform* terrain = environment.TrackTerrain.TryGet())
            for (size_t i = terrain->ChildCount(); i-- > 0;) {
                SceneObject& tile = terrain->GetChild(i)->GetSceneObject();
                const Vector3 p = tile.GetTransform().Position();
                const bool far = std::max(std::abs(p.x), std::abs(p.z)) > g * static_cast<float>(extent);
                // Land at height 0 would cover the ground quad of the same cell, so it goes;
                // raised land stays for its cliffs. The name has to match the one that placed land
                // tiles carry.
                const bool flat = p.y == 0 && tile.Name == "TerrainLand";
                if (far || flat || !tile.GetComponentInChildren<TrackMesh>(true))
                    Engine::Object::DestroyImmediate(&tile);
            }
        for (int cx = -extent; cx < extent; ++cx)
            for (int cz = -extent; cz < extent; ++cz) {
                const Vector3 centre((static_cast<float>(cx) + 0.5f) * g, 0,
                                     (static_cast<float>(cz) + 0.5f) * g);
                const auto tile = environment.GetTerrainTile(cx + 32, cz + 32);
                MeshData m;
                const float h = g / 2;
                // Cells whose x and z add up to an odd number take one grass colour, the rest the
                // other, which gives a checkerboard. The bit test also works for negative sums: -1
                // & 1 is 1.
                const Color c = tile == TrackEnvironment::TerrainTiles::Water ? water
                                : ((cx + cz) & 1)                             ? grass
                                                                              : grassAlt;
                const float y = tile == TrackEnvironment::TerrainTiles::Water ? -1.5f : 0.0f;
                SweepGeometry::Quad(m, {-h, y, -h}, {-h, y, h}, {h, y, h}, {h, y, -h}, c);
                MeshObject(tiles, fmt::format("tile_{}_{}", cx, cz), m, centre);
            }

        SceneObject& horizon =
            MeshObject(env, "Horizon",
                       Horizon(random, ReadColor(entry["HillsNear"], TrackPalette::Srgb("#4A4C8C")),
                               ReadColor(entry["HillsFar"], TrackPalette::Srgb("#565A9C"))));
        ReadHorizonLight(entry["HorizonLight"], horizon);
        horizon.AddComponent<Skydome>();
        // Outer ground to the horizon, below the tiles so that they never fight.
        MeshData outer;
        // Far enough to pass the outer ring of hills, which ends at about 2600 + 420 = 3020 at
        // ground level.
        const float far = 3200;
        SweepGeometry::Quad(outer, {-far, -0.6f, -far}, {-far, -0.6f, far}, {far, -0.6f, far},
                            {far, -0.6f, -far}, grassAlt);
        MeshObject(env, "OuterGround", outer);

        // Boundary walls: low rock banks at the track's extents.
        auto wall = [&](const char* name, Vector3 size, TrackEnvironment::Wall& slot, Vector3 at) {
            MeshData m;
            // Raised by half its height of 6, so that the wall stands on the ground instead of
            // being sunk halfway into it.
            SweepGeometry::Box(m, Engine::Matrix4x4::Translate({0, 3, 0}), size, cliff);
            SceneObject& o = MeshObject(env, name, m, at);
            slot.Transform = &o.GetTransform();
            // Both limits are 30 cells from the middle, 1920 units for g = 64, and are the same
            // for the four walls.
            slot.PositionMin = -g * 30;
            slot.PositionMax = g * 30;
        };
        // As long as the field of ground tiles is wide: 64 * 2 * 20 = 2560 for an extent of 20.
        // The walls begin 8 cells from the middle, the X pair running along z and the Z pair along
        // x.
        const float span = g * 2 * static_cast<float>(extent);
        wall("WallXPos", {6, 6, span}, environment.WallXPos, {g * 8, 0, 0});
        wall("WallXNeg", {6, 6, span}, environment.WallXNeg, {-g * 8, 0, 0});
        wall("WallZPos", {span, 6, 6}, environment.WallZPos, {0, 0, g * 8});
        wall("WallZNeg", {span, 6, 6}, environment.WallZNeg, {0, 0, -g * 8});

        // Two opposite corners of a box, the low one first. Sideways it covers the 64-cell grid,
        // -2048 to 2048 for g = 64; in height it runs from -200 to 800.
        for (Vector3 at : {Vector3(-g * 32, -200, -g * 32), Vector3(g * 32, 800, g * 32)}) {
            SceneObject& marker = SceneObject::Create("ResetVolumeBounds", &env);
            marker.GetTransform().SetLocalPosition(at);
            environment.ResetVolumeBounds.emplace_back(&marker.GetTransform());
        }
        environment.PropDensity = ReadFloat(entry["TreeDensity"], environment.PropDensity);
        environment.PropSeed = entry["Seed"] ? entry["Seed"].as<int>() : 1;
        environment.TreeColor = ReadColor(entry["Trees"], environment.TreeColor);
        environment.RockColor = cliff;
        // Switched off once the environment is complete. The pointer added to the result owns
        // nothing: the object lives under the parent.
        env.SetActive(false);
        result.push_back(&environment);
    }
    return result;
}

} // namespace Tandor
