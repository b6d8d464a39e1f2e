/*
 * Turns a track layout into a finished scene and, on request, a scene file and a map picture. The
 * constructor prepares the segment library, the environments and one builder, and every build
 * reuses them. A build destroys the root of the one before, so the Root of an older Result must
 * not be used afterwards. Once the builder has run, the passes depend on their order: collision,
 * gate links, props, camera and map marks come while the authoring components exist, then these
 * are stripped, and the meshes are merged last. Saving needs only a Result whose root is still in
 * the scene.
 */
#include "track/tools/TrackTool.h"

#include "framework/tandor/ComponentUtils.h"

#include "track/ChargedGate.h"
#include "track/SceneTiering.h"
#include "track/Track.h"
#include "track/TrackLook.h"
#include "track/TrackMesh.h"
#include "track/TrackSceneFile.h"
#include "track/TrackTypes.h"
#include "track/tools/EnvironmentFactory.h"
#include "track/tools/SegmentFactory.h"
#include "track/tools/SweepGeometry.h"
#include "track/tools/TrackBuilder.h"
#include "track/tools/TrackChunkLibrary.h"
#include "track/tools/TrackCollisionSource.h"
#include "track/tools/TrackEditorDB.h"
#include "track/tools/TrackEnvironment.h"
#include "track/tools/TrackPalette.h"
#include "track/tools/TrackSegment.h"
#include "track/tools/TrackToolTypes.h"
#include "track/tools/TrackVolume.h"

#include "physics/simulation/CollisionSystemOverride.h"
#include "physics/tools/TrackDebug.h"
#include "track/TrackLayers.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "engine/scene/EditMode.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace Tandor {

using Engine::SceneObject;
using Engine::Vector3;

TrackTool::Paths TrackTool::Paths::FromContent(const std::filesystem::path& sourceContent) {
    return {sourceContent / "tracks" / "segments.yaml", sourceContent / "tracks" / "environments.yaml"};
}

// What stays between builds. The raw pointers refer to scene objects and their components, and
// freeing this struct destroys none of them; the destructor does that by hand.
struct TrackTool::State {
    Paths Files;
    SceneObject* Templates = nullptr; ///< Inactive holder of the library and environments.
    TrackSegmentLibrary* Library = nullptr;
    TrackEditorDB* Database = nullptr;
    TrackBuilder* Builder = nullptr;
    Engine::Handle<SceneObject> LastRoot; ///< The previous build, removed by the next.
};

TrackTool::TrackTool(Paths paths) : m(std::make_unique<State>()) {
    RegisterTrackToolTypes();
    // In force until the constructor returns, so all objects below are created in edit mode.
    Engine::EditMode::Scope edit;
    m->Files = std::move(paths);
    float gridSize = 64;
    const std::vector<SegmentDescription> segments =
        ReadSegmentDescriptions(m->Files.Segments.string(), gridSize);
    // One holder for the library, the environments and a database made here, so that the
    // destructor can remove them with a single call.
    m->Templates = &SceneObject::Create("TrackToolTemplates");
    m->Library = &SegmentFactory::BuildLibrary(segments, gridSize);
    m->Library->GetSceneObject().SetParent(m->Templates, false);
    SceneObject& environments = SceneObject::Create("Environments", m->Templates);
    TrackDebugSettings::Load();
    // The content's database brings the renames; the tool adds what it built.
    m->Database = TrackEditorDB::Get();
    // A database created here becomes the shared instance, so that other code asking for it sees
    // the same lists the tool fills below.
    if (!m->Database) {
        m->Database = &SceneObject::Create("TrackEditorDB", m->Templates).AddComponent<TrackEditorDB>();
        TrackEditorDB::SetInstance(m->Database);
    }
    for (TrackEnvironment* env : EnvironmentFactory::BuildAll(m->Files.Environments.string(), environments))
        m->Database->TrackEnvironments.emplace_back(env);
    m->Database->SegmentLibraries.emplace_back(m->Library);
    if (TrackDebug::DebugTrackDB) {
        Engine::Log::Info(fmt::format("track tools: {} environments, {} segment libraries, {} renames",
                                      m->Database->TrackEnvironments.size(),
                                      m->Database->SegmentLibraries.size(),
                                      m->Database->SegmentRenames.size()));
        for (const auto& env : m->Database->TrackEnvironments)
            if (env) Engine::Log::Info("track tools: environment " + env->GetSceneObject().Name);
    }
    SceneObject& builder = SceneObject::Create("TrackBuilder");
    m->Builder = &builder.AddComponent<TrackBuilder>();
    // The layout data sits on the builder's own object and is filled anew by each BuildText.
    m->Builder->TrackData = &builder.AddComponent<TrackData>();
}

// The database lists are emptied before the objects they refer to are destroyed. The last built
// track is left alone: it stays in the scene for whoever asked for it.
TrackTool::~TrackTool() {
    // A database loaded from the content outlives the tool; what the tool added goes with it.
    if (TrackEditorDB* db = TrackEditorDB::Instance.TryGet()) {
        db->TrackEnvironments.clear();
        db->SegmentLibraries.clear();
    }
    if (m->Builder) Engine::Object::DestroyImmediate(&m->Builder->GetSceneObject());
    // This also takes the database if the constructor had to create one, since that hangs under
    // the same holder.
    if (m->Templates) Engine::Object::DestroyImmediate(m->Templates);
}

// Reads the whole file in binary mode, so line ends reach the parser as they are stored, and
// leaves everything else to BuildText.
TrackTool::Result TrackTool::Build(const std::filesystem::path& layout) {
    std::ifstream in(layout, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read layout " + layout.string());
    std::stringstream text;
    text << in.rdbuf();
    return BuildText(text.str());
}

namespace {

// Walks the whole tree once for each unlinked zone: a flag flips at the zone's own object, and the
// first gate met from there on is taken. With the order gate A, zone 1, zone 2, gate B, both zones
// link to B. A gate on the zone's own object counts too, and a zone behind the last gate stays
// without one, as the search does not wrap round to the start.
void LinkDriftZones(SceneObject& root) {
    // Each zone charges the first gate after it in driving order.
    std::vector<ChargedGateRef*> zones = root.GetComponentsInChildren<ChargedGateRef>(false);
    std::vector<ChargedGate*> gates = root.GetComponentsInChildren<ChargedGate>(false);
    for (ChargedGateRef* zone : zones) {
        if (zone->Gate) continue;
        bool after = false;
        root.Visit(
            [&](SceneObject& o) {
                if (&o == &zone->GetSceneObject()) after = true;
                // The walk goes on after a hit, so the test for an empty Gate is what stops later
                // gates from replacing the first.
                if (after && !zone->Gate)
                    if (ChargedGate* gate = o.GetComponent<ChargedGate>()) zone->Gate = gate;
            },
            false);
    }
    (void)gates;
}

/// Trees and rocks on free ground, combined into two meshes under "Enviro_props".
void ScatterProps(SceneObject& root, TrackEnvironment& env, BuiltTrack& built, const Engine::Spline& road) {
    // The seed comes from the environment, so the same track gets the same scenery in every build.
    // Each draw added or dropped below shifts all props after it.
    Engine::Random random(static_cast<uint64_t>(env.PropSeed));
    Engine::MeshData trees, rocks;
    const float g = built.GridSize;
    const Engine::Color trunk = TrackPalette::Srgb("#6B4A3A");
    Engine::Transform* tiles = env.GroundTiles.TryGet();
    // Without ground tiles nothing is created, not even an empty Enviro_props.
    if (!tiles) return;
    for (size_t i = 0; i < tiles->ChildCount(); ++i) {
        Engine::Transform& tile = *tiles->GetChild(i);
        if (!tile.GetSceneObject().ActiveSelf()) continue;
        const Vector3 c = tile.Position();
        // World cells can be negative while terrain indices start at 0, hence the shift: cell -3
        // is looked up at index 29.
        if (env.GetTerrainTile(built.WorldToCellXZ(c.x) + 32, built.WorldToCellXZ(c.z) + 32) !=
            TrackEnvironment::TerrainTiles::Land)
            continue;
        // The cast cuts off the fraction, so the random part turns it into a chance: a density of
        // 2.3 gives two tries on most tiles and three on about 30 percent of them.
        const int count = static_cast<int>(env.PropDensity + random.Range(0.0f, 1.0f));
        for (int k = 0; k < count; ++k) {
            const Vector3 p = c + Vector3(random.Range(-g / 2, g / 2), 0, random.Range(-g / 2, g / 2));
            const Engine::SplineSample nearest = road.Project(p);
            // Keeps 14 units clear beyond the road's edge: for a road 20 wide, a prop needs at
            // least 24 from the centre line. The distance includes height, so ground far enough
            // below a raised road may carry props. A rejected spot is not tried again, which thins
            // out tiles near the road.
            if ((nearest.Position - p).Magnitude() < nearest.Width / 2 + 14) continue;
            if (random.Range(0.0f, 1.0f) < 0.8f) {
                // One height drives the width of the crown as well: a height of 10 goes with 2.8.
                const float h = random.Range(5.0f, 10.0f);
                SweepGeometry::Cone(trees, p, 0.35f, 1.4f, 5, trunk);
                SweepGeometry::Cone(trees, p + Vector3(0, 1.1f, 0), h * 0.28f, h, 6,
                                    env.TreeColor * random.Range(0.8f, 1.2f), random.Range(0.0f, 3.0f));
            } else {
                // Lowered by 0.3 so that the rock sits in the ground instead of on it.
                SweepGeometry::Cone(rocks, p + Vector3(0, -0.3f, 0), random.Range(1.2f, 3.0f),
                                    random.Range(1.0f, 2.5f), 5, env.RockColor, random.Range(0.0f, 3.0f));
            }
        }
    }
    // Scenery on its own layer in a tiering group, so that a low tier can leave it out.
    SceneObject& props = SceneObject::Create("Enviro_props", &root);
    // The group also keeps these two meshes out of CombineMeshes, which passes over anything
    // beneath a TieringGroup.
    props.AddComponent<TieringGroup>();
    props.Layer = TrackLayers::Props();
    SceneObject::Create("Trees", &props).AddComponent<TrackMesh>().SetMesh(trees);
    SceneObject::Create("Rocks", &props).AddComponent<TrackMesh>().SetMesh(rocks);
}

void AddPreviewCamera(SceneObject& root, Track& track, const Engine::Spline& road) {
    SceneObject& camera = SceneObject::Create("TrackPreviewCamera", &root);
    // The race takes the viewpoint by this tag as its cutscene camera, for screens that show the
    // track before a race starts.
    camera.Tag = "PreviewCamera";
    // A little way into the line, the same two percent that SaveMap paints as the start.
    const Engine::SplineSample start = road.Evaluate(0.02);
    // Behind the start point by 30, to its right by 14 and above it by 12, looking at a spot 40
    // ahead, so the road runs away from the viewer.
    const Vector3 eye = start.Position - start.Direction * 30 + start.Right * 14 + Vector3(0, 12, 0);
    camera.GetTransform().SetPosition(eye);
    camera.GetTransform().LookAt(start.Position + start.Direction * 40);
    track.TrackPreviewCamera = &camera.GetTransform();
}

/// The cells, extents, terrain, volumes and segment outlines that the display switches ask the map
/// picture to show, taken before the build's own data is stripped.
std::vector<TrackTool::Result::MapMark> CollectMapMarks(const BuiltTrack& built,
                                                        const TrackEnvironment* env) {
    // The marks hold plain values and no pointers into the build, so they stay usable after
    // stripping. Their order counts: SaveMap paints them in list order within each pass, and later
    // ones cover earlier ones.
    std::vector<TrackTool::Result::MapMark> marks;
    const float g = built.GridSize;
    // A cell reaches from its own corner to that of the next: on a grid of 64, cell (2, -1) spans
    // 128 to 192 in x and -64 to 0 in z.
    auto cell = [&](int x, int z, Engine::Color c, bool filled) {
        marks.push_back({{g * static_cast<float>(x), 0, g * static_cast<float>(z)},
                         {g * static_cast<float>(x + 1), 0, g * static_cast<float>(z + 1)},
                         c,
                         filled});
    };
    if (TrackDebug::DisplayTrackTerrain && env)
        for (int x = 0; x < TrackEnvironment::MaxCellsXZ; ++x)
            for (int z = 0; z < TrackEnvironment::MaxCellsXZ; ++z) {
                const auto tile = env->GetTerrainTile(x, z);
                // Only raised ground is marked. The loop counts terrain indices from 0, and taking
                // off the offset gives the cell numbers that the other marks use.
                if (tile == TrackEnvironment::TerrainTiles::Elevation0 ||
                    tile == TrackEnvironment::TerrainTiles::Elevation1)
                    cell(x - TrackEnvironment::CellsXZOffset, z - TrackEnvironment::CellsXZOffset,
                         TrackDebug::ColorEnvCellSubLines, true);
            }
    if (TrackDebug::DisplayTrackCells)
        for (int x = built.MinX(); x < built.MaxX(); ++x)
            for (int z = built.MinZ(); z < built.MaxZ(); ++z) {
                // The map looks down from above, so the flags of all heights in a column are
                // merged into one value.
                uint8_t flags = 0;
                for (int y = built.MinY(); y <= built.MaxY(); ++y)
                    flags |= built.GetCellFlags(x, y, z);
                using F = BuiltTrack::CellFlags;
                // A merged column can carry several flags, and the first match wins: one that is
                // occupied low down and has track higher up is painted as track.
                if (BuiltTrack::HasFlag(flags, F::Track))
                    cell(x, z, TrackDebug::ColorCellTrack, true);
                else if (BuiltTrack::HasFlag(flags, F::TrackSurround))
                    cell(x, z, TrackDebug::ColorCellTrackSurround, true);
                else if (BuiltTrack::HasFlag(flags, F::Occupied))
                    cell(x, z, TrackDebug::ColorCellOccupied, true);
            }
    if (TrackDebug::DisplayTrackEnvironment && env)
        for (const TrackVolume* v : env->GetSceneObject().GetComponentsInChildren<TrackVolume>(false)) {
            const Vector3 p = v->GetTransform().Position();
            // Sizes are in cells and the position is taken as the middle: a volume 3 cells wide on
            // a grid of 64 reaches 96 to either side.
            const Vector3 half(g * static_cast<float>(v->SizeXWorldSpace()) / 2, 0,
                               g * static_cast<float>(v->SizeZWorldSpace()) / 2);
            marks.push_back({p - half, p + half, TrackDebug::ColorEnvCellLines, false});
        }
    if (TrackDebug::DisplayTrackExtents)
        marks.push_back({{g * static_cast<float>(built.MinX()), 0, g * static_cast<float>(built.MinZ())},
                         {g * static_cast<float>(built.MaxX()), 0, g * static_cast<float>(built.MaxZ())},
                         TrackDebug::ColorTrackCellLines,
                         false});
    if (TrackDebug::DisplaySegmentOutlines)
        for (const auto& handle : built.Segments) {
            const TrackSegment* segment = handle.TryGet();
            // The list holds handles, and one whose segment is gone is passed over.
            if (!segment) continue;
            Engine::Color c = TrackDebug::ColorSegmentOutline;
            // The warning switch only changes the colour of outlines; with DisplaySegmentOutlines
            // off it has no effect here.
            if (TrackDebug::DisplaySegmentWarnings && segment->State == TrackSegment::States::Warning)
                c = TrackDebug::ColorSegmentWarning;
            if (TrackDebug::DisplaySegmentWarnings && segment->State == TrackSegment::States::Invalid)
                c = TrackDebug::ColorSegmentInvalid;
            const Vector3 p = segment->GetTransform().Position();
            const Vector3 half(g * static_cast<float>(segment->SizeXWorldSpace()) / 2, 0,
                               g * static_cast<float>(segment->SizeZWorldSpace()) / 2);
            marks.push_back({p - half, p + half, c, false});
        }
    return marks;
}

/// What only the tools need goes, and so does every hidden object: a baked scene holds what shows.
void StripAuthoring(SceneObject& root) {
    // Has to come first, since both steps below destroy segments. Inactive ones are included.
    for (TrackSegment* segment : root.GetComponentsInChildren<TrackSegment>(true))
        segment->BakeInTrack();
    // Collected first and destroyed afterwards, because removing objects during the walk would
    // change the tree under Visit.
    std::vector<SceneObject*> hidden;
    root.Visit([&](SceneObject& o) {
        if (!o.ActiveSelf()) hidden.push_back(&o);
    });
    // Goes backwards so that a hidden child goes before its hidden parent. Forwards, destroying
    // the parent would take the child along and leave a dead pointer further on in the list.
    for (auto it = hidden.rbegin(); it != hidden.rend(); ++it)
        Engine::Object::DestroyImmediate(*it);
    // The argument is a null pointer that only carries the type T; it is not dereferenced.
    auto remove = [&](auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        for (T* c : root.GetComponentsInChildren<T>(true))
            Engine::Object::DestroyImmediate(c);
    };
    remove(static_cast<TrackSegment*>(nullptr));
    remove(static_cast<TrackVolume*>(nullptr));
    remove(static_cast<TrackEnvironment*>(nullptr));
    remove(static_cast<TrackCollisionSource*>(nullptr));
    // From here on the BuiltTrack reference held by BuildText is dead, so whatever is needed from
    // it must have been read before this call.
    remove(static_cast<BuiltTrack*>(nullptr));
}

/// Track meshes of one look within one region become one mesh: a whole track draws in a few dozen
/// calls. Collision lives on its own objects and is never part of these meshes.
void CombineMeshes(SceneObject& root) {
    // Tunnel pieces stay apart from the rest: the track's lighting gives them the tunnel's ambient.
    using Key = std::tuple<bool, int, float, float, float, float, float, bool, int, int>;
    // True for an object that is named "tunnel" or lies beneath one so named. Names containing
    // "trenchlighting" are exempt wherever they hang.
    auto inTunnel = [](const SceneObject& object) {
        if (object.Name.find("trenchlighting") != std::string::npos) return false;
        for (const SceneObject* o = &object; o; o = o->Parent())
            if (o->Name == "tunnel") return true;
        return false;
    };
    // Floats are compared exactly, so the slightest difference in tint or smoothness makes a
    // separate mesh. Any property that must survive merging has to be in the key and be copied to
    // the result below.
    std::map<Key, std::vector<TrackMesh*>> groups;
    // Without regions, one look would merge into a single mesh as long as the track. The object's
    // position decides, and floor keeps the regions even across zero: x = -10 falls in region -1
    // and x = 10 in region 0, where a plain cast would give 0 for both.
    const float region = 384;
    for (TrackMesh* mesh : root.GetComponentsInChildren<TrackMesh>(false)) {
        // These stay separate: the two backdrop objects by name, scenery that a tier may leave out
        // as a group, and decals, whose kind is neither in the key nor copied to a merged mesh.
        if (mesh->GetSceneObject().Name == "Horizon" || mesh->GetSceneObject().Name == "OuterGround" ||
            mesh->GetSceneObject().GetComponentInParent<TieringGroup>(true) ||
            mesh->Decal != TrackMesh::Decals::None)
            continue;
        const Vector3 p = mesh->GetTransform().Position();
        const Key key{inTunnel(mesh->GetSceneObject()),
                      static_cast<int>(mesh->Surface),
                      mesh->Tint.r,
                      mesh->Tint.g,
                      mesh->Tint.b,
                      mesh->Smoothness,
                      mesh->EmissionStrength,
                      mesh->CastShadows,
                      static_cast<int>(std::floor(p.x / region)),
                      static_cast<int>(std::floor(p.z / region))};
        groups[key].push_back(mesh);
    }
    SceneObject& combined = SceneObject::Create("CombinedMeshes", &root);
    SceneObject* tunnels = nullptr;
    int index = 0;
    for (auto& [key, meshes] : groups) {
        SceneObject* parent = &combined;
        if (std::get<0>(key)) {
            // Made only when a tunnel group exists. The name matters, as it keeps merged pieces
            // recognisable to a search for a parent called "tunnel".
            if (!tunnels) tunnels = &SceneObject::Create("tunnel", &combined);
            parent = tunnels;
        }
        std::vector<Engine::MeshData> data;
        data.reserve(meshes.size());
        std::vector<Engine::MeshData::Instance> instances;
        for (TrackMesh* mesh : meshes)
            data.push_back(mesh->ToMeshData());
        // A loop of its own, because the instances point into data: pointers taken while it was
        // still being filled would rely on the vector never moving its elements. The matrices
        // carry the vertices into world space.
        for (size_t i = 0; i < meshes.size(); ++i)
            instances.push_back({&data[i], meshes[i]->GetTransform().LocalToWorldMatrix()});
        const Engine::MeshData merged = Engine::MeshData::Combine(instances, true);
        SceneObject& object = SceneObject::Create("Combined" + std::to_string(index++), parent);
        auto& out = object.AddComponent<TrackMesh>();
        out.SetMesh(merged);
        // All members of a group agree on these values, as they are part of the key, so the first
        // can speak for the rest.
        out.Surface = meshes.front()->Surface;
        out.Tint = meshes.front()->Tint;
        out.Smoothness = meshes.front()->Smoothness;
        out.EmissionStrength = meshes.front()->EmissionStrength;
        out.CastShadows = meshes.front()->CastShadows;
        // Removes just the mesh component; the object stays, with its children and whatever else
        // it carries.
        for (TrackMesh* mesh : meshes)
            Engine::Object::DestroyImmediate(mesh);
    }
    // Ground tiles and terrain are only meshes: once combined the objects have nothing left.
    for (const char* name : {"GroundTiles", "TrackTerrain"})
        while (SceneObject* holder = ComponentUtils::FindFirstInChildren(root, name))
            Engine::Object::DestroyImmediate(holder);
}

} // namespace

// A malformed layout throws, but a track with fatal issues does not: its Result comes back early
// with Fatal and Root set, a Length of 0, no map marks, and the authoring components still in
// place.
TrackTool::Result TrackTool::BuildText(const std::string& layoutXml) {
    Engine::EditMode::Scope edit;
    Result result;
    // Happens before the new layout is read, so the old track is gone even if this build throws.
    if (SceneObject* last = m->LastRoot.TryGet()) Engine::Object::DestroyImmediate(last);
    TrackData& layout = m->Builder->TrackData.Get();
    layout.LoadFromTextAsset(layoutXml);

    std::vector<std::string> errors;
    // The callback writes to a local vector, so it must be removed on every way out of the build,
    // by the catch block or by the line after it. Warnings are not collected.
    const Engine::Log::CallbackId listener = Engine::Log::AddCallback([&](const Engine::LogEntry& entry) {
        if (entry.Type == Engine::LogType::Error) errors.emplace_back(entry.Message);
    });
    try {
        m->Builder->BuildTrack(*m->Library, nullptr);
    } catch (...) {
        Engine::Log::RemoveCallback(listener);
        throw;
    }
    Engine::Log::RemoveCallback(listener);
    // Holds what BuildTrack logged; errors from the passes further down are not in this list.
    result.Errors = std::move(errors);

    BuiltTrack& built = m->Builder->BuiltTrack.Get();
    result.Built = built.Built;
    result.Fatal = built.FoundFatalIssues;
    // The issue list has one flag per type, so each type appears at most once, in enum order,
    // however many segments have it.
    for (int i = 0; i < BuiltTrack::IssueTypesCount; ++i)
        if (built.IssueList[static_cast<size_t>(i)])
            result.Issues.push_back(static_cast<BuiltTrack::IssueTypes>(i));
    result.Segments = static_cast<int>(built.Segments.size());
    SceneObject& root = built.GetSceneObject();
    result.Root = &root;
    // Set before the fatal return, so that the next build removes a failed track as well.
    m->LastRoot = &root;
    if (result.Fatal) return result;

    Track& track = *root.GetComponent<Track>();
    const Engine::Spline road = track.NavigationSpline->Spline;
    result.Length = road.Length();
    // Must precede StripAuthoring, which removes the TrackCollisionSource components.
    TrackCollisionBaker::Bake(root);
    LinkDriftZones(root);
    if (TrackEnvironment* env = m->Builder->TrackEnvironment.TryGet()) ScatterProps(root, *env, built, road);
    AddPreviewCamera(root, track, road);
    result.MapMarks = CollectMapMarks(built, m->Builder->TrackEnvironment.TryGet());
    root.AddComponent<CollisionSystemOverride>().CollisionSystem = CollisionSystems::MarkCollision;
    // The builder's environment goes with the built track: forget it before the tool is reused.
    m->Builder->TrackEnvironment = nullptr;
    StripAuthoring(root);
    // Runs after stripping, so hidden meshes are already gone and cannot end up in a merged one.
    CombineMeshes(root);
    return result;
}

bool TrackTool::Save(const Result& result, const std::filesystem::path& scene, std::string& error) {
    // Refuses only a missing root. A fatal build has one, so checking Fatal is up to the caller.
    if (!result.Root) {
        error = "nothing was built";
        return false;
    }
    return TrackSceneFile::Save(*result.Root, scene, error);
}

bool TrackTool::SaveMap(const Result& result, const std::filesystem::path& png) {
    if (!result.Root) return false;
    Track* track = result.Root->GetComponent<Track>();
    if (!track || !track->NavigationSpline) return false;
    const Engine::Spline& road = track->NavigationSpline->Spline;
    const int size = 512;
    Engine::Image image(size, size, Engine::Color(0, 0, 0, 0));
    // Starts with the limits the wrong way round, so that the first sample replaces both.
    Vector3 lo(1e9f, 0, 1e9f), hi(-1e9f, 0, -1e9f);
    // About one sample per world unit, and at least 2 so that the divisions by it hold for a very
    // short line.
    const int samples = std::max(2, static_cast<int>(road.Length()));
    for (int i = 0; i <= samples; ++i) {
        const Vector3 p = road.EvaluatePosition(static_cast<double>(i) / samples);
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    for (const Result::MapMark& mark : result.MapMarks) {
        lo = Vector3::Min(lo, mark.Min);
        hi = Vector3::Max(hi, mark.Max);
    }
    // One span for both axes keeps the proportions, the factor leaves a margin, and the floor of 1
    // prevents a division by zero. A track of 1000 by 600 gets a span of 1100, so its x range
    // lands on pixels 23 to 488.
    const float span = std::max({hi.x - lo.x, hi.z - lo.z, 1.0f}) * 1.1f;
    const Vector3 mid = (lo + hi) * 0.5f;
    // The picture is centred on the middle pixel of an even-sized square.
    const int centre = size / 2;
    // Image rows count downwards, so z is flipped: a larger z lies higher in the picture.
    auto toPixel = [&](Vector3 p, int& x, int& y) {
        x = static_cast<int>((p.x - mid.x) / span * size + static_cast<float>(centre));
        y = static_cast<int>(static_cast<float>(centre) - (p.z - mid.z) / span * size);
    };
    auto paint = [&](int x, int y, Engine::Color c) {
        if (x < 0 || y < 0 || x >= size || y >= size) return;
        uint8_t* px = image.At(x, y);
        // Colour and opacity are handled apart: an opaque colour is stored with alpha 255, any
        // other with 160. The pixel is replaced, not blended with what was there.
        const uint32_t rgba = Engine::Color(c.r, c.g, c.b, 1).ToRGBA32();
        px[0] = static_cast<uint8_t>(rgba & 255);
        px[1] = static_cast<uint8_t>((rgba >> 8) & 255);
        px[2] = static_cast<uint8_t>((rgba >> 16) & 255);
        px[3] = static_cast<uint8_t>(c.a >= 1 ? 255 : 160);
    };
    // Filled cells first, outlines over them, the road over everything.
    for (int pass = 0; pass < 2; ++pass)
        for (const Result::MapMark& mark : result.MapMarks) {
            // Pass 0 lets through filled marks only, pass 1 outlines only.
            if (mark.Filled != (pass == 0)) continue;
            int x0, y0, x1, y1;
            // Because z is flipped, Min gives the left and bottom edges and Max the right and top
            // ones, which keeps y0 at or above y1 in the picture.
            toPixel(mark.Min, x0, y1);
            toPixel(mark.Max, x1, y0);
            // A filled mark omits its first column and row, so neighbours do not paint over each
            // other: columns 10 to 20 fill 11 to 20, and the next cell begins at 21.
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    if (mark.Filled ? (x > x0 && y > y0) : (x == x0 || x == x1 || y == y0 || y == y1))
                        paint(x, y, mark.Color);
        }
    // Twice as dense as the measuring pass, so that the dots overlap into a closed band.
    for (int i = 0; i <= samples * 2; ++i) {
        const double t = static_cast<double>(i) / (samples * 2);
        const Vector3 p = road.EvaluatePosition(t);
        int cx = 0, cy = 0;
        toPixel(p, cx, cy);
        // Each dot is a disc of radius 3: offset (2, 2) gives 8 and is painted, (3, 1) gives 10
        // and is not.
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const int x = cx + dx, y = cy + dy;
                if (x < 0 || y < 0 || x >= size || y >= size || dx * dx + dy * dy > 9) continue;
                uint8_t* px = image.At(x, y);
                // The first two percent of the line get a colour of their own to show the start.
                const bool start = t < 0.02;
                px[0] = start ? 255 : 244;
                px[1] = start ? 77 : 246;
                px[2] = start ? 109 : 252;
                px[3] = 255;
            }
    }
    return image.SavePng(png.string());
}

} // namespace Tandor
