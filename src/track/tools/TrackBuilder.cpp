/*
 * Builds a track from a stored layout in one pass over a shared cell grid held by the built track.
 * The environment marks its cells first, then segments are chained exit to entry, then dressings
 * are applied, and the environment finally fits its ground tiles and walls to the result. Problems
 * are recorded as issues on the built track, and many of them let the build go on, so that one run
 * can report several. The navigation spline and reset volume are made only if no fatal issue was
 * found. Spline points gathered while placing segments are handed over at that stage.
 */
#include "track/tools/TrackBuilder.h"

#include "physics/tools/TrackDebug.h"

#include "framework/tandor/ComponentUtils.h"

#include "track/SplineComponent.h"
#include "track/Track.h"
#include "track/tools/TrackChunkLibrary.h"
#include "track/tools/TrackEditorDB.h"
#include "track/tools/TrackEnvironment.h"
#include "track/tools/TrackSegment.h"

#include "engine/core/Log.h"
#include "engine/scene/EditMode.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <fmt/format.h>

namespace Tandor {

using Engine::Matrix4x4;
using Engine::Vector3;
using Issue = BuiltTrack::IssueTypes;

namespace {

void LogError(const std::string& message) {
    Engine::Log::Error(message);
}

// Rounds to the nearest multiple of step, which must not be zero: 30 with step 16 is 1.875 steps,
// so 2 steps, giving 32.
float RoundTo(float value, float step) {
    return std::nearbyint(value / step) * step;
}

} // namespace

// Destroys the root object, and with it the segments, dressing and environment copy parented below
// it.
void TrackBuilder::ClearBuiltTrack() {
    if (Tandor::BuiltTrack* built = BuiltTrack.TryGet())
        Engine::Object::DestroyImmediate(&built->GetSceneObject());
    BuiltTrack = nullptr;
}

// Without a built track there is nowhere to record the issue, so it is dropped.
void TrackBuilder::SetIssue(Issue type) {
    if (Tandor::BuiltTrack* built = BuiltTrack.TryGet()) built->SetIssue(type);
}

// Replaces the previous result entirely. The dressing library may be null, in which case each free
// dressing piece in the layout is reported as invalid.
void TrackBuilder::BuildTrack(TrackSegmentLibrary& library, TrackDressingLibrary* dressingLibrary) {
    ClearBuiltTrack();
    Tandor::TrackData& layout = TrackData.Get();
    // Upgraded before anything is read, so that the steps below deal with a single format.
    layout.UpgradeToLatestFormat();
    const SerializedTrackData& data = layout.Data;

    Engine::SceneObject& root = Engine::SceneObject::Create("BuiltTrack");
    Tandor::BuiltTrack& built = root.AddComponent<Tandor::BuiltTrack>();
    // Set this early because SetIssue and PlaceSegments both reach the track through this handle.
    BuiltTrack = &built;
    const TrackEditorTweaks* tweaks = TrackEditorTweaks::Get();
    built.TrackMarginCells = tweaks ? tweaks->TrackMarginCells : TrackEditorTweaks::DefaultTrackMarginCells;
    root.SetParent(GetSceneObject().Parent(), true);
    built.BuildStart(data);
    // Nothing here adds the Track, so it has to be on the root by the time BuildStart returns.
    Track& track = *root.GetComponent<Track>();

    // The environment, written into the grid before any road so that segments see it.
    if (data.EnvironmentId && !data.EnvironmentId->empty()) {
        // A layout that names an environment replaces whatever is present. If the name is not in
        // the database the handle stays empty, and the later environment steps are skipped.
        if (Tandor::TrackEnvironment* old = TrackEnvironment.TryGet())
            Engine::Object::DestroyImmediate(&old->GetSceneObject());
        TrackEnvironment = nullptr;
        Tandor::TrackEnvironment* found = nullptr;
        if (TrackEditorDB* db = TrackEditorDB::Get())
            for (const auto& candidate : db->TrackEnvironments)
                if (candidate && candidate->GetSceneObject().Name == *data.EnvironmentId) {
                    found = candidate.TryGet();
                    break;
                }
        if (found) {
            // The copy goes under the root so that it is removed together with the built track.
            Engine::SceneObject& copy = Engine::Instantiate(found->GetSceneObject(), &root);
            copy.Name = found->GetSceneObject().Name;
            copy.SetActive(true);
            TrackEnvironment = copy.GetComponent<Tandor::TrackEnvironment>();
        } else {
            SetIssue(Issue::InvalidTrackEnvironment);
        }
    } else if (TrackEnvironment) {
        // The layout names no environment but the scene holds one: it is still used below, and the
        // issue records that the layout does not carry it.
        SetIssue(Issue::SceneLocalTrackEnvironment);
    }
    if (Tandor::TrackEnvironment* env = TrackEnvironment.TryGet()) env->ApplyFlags(built);
    if (Engine::SceneObject* props = Engine::SceneManager::Find("Enviro_props"))
        if (props->ActiveInHierarchy()) props->Tag = "TrackCollision";

    // Must precede PlaceSegments, which takes its snapping steps from this size and refuses
    // segments made for another one.
    built.GridSize = library.GridSize;
    std::vector<Engine::SplinePoint> points;
    PlaceSegments(library, points);
    built.MarkupTrackSurrounds();

    // One index serves both lists because PlaceSegments works in layout order and stops at the
    // first entry it cannot place, rather than skipping it.
    for (size_t i = 0; i < built.Segments.size(); ++i)
        if (TrackSegment* segment = built.Segments[i].TryGet())
            segment->ApplyDressings(built, static_cast<int>(i), data.Segments[i].DefaultDressing,
                                    data.Segments[i].DressingIds);

    for (const SerializedTrackData::DressingData& piece : data.Dressing) {
        TrackChunk* chunk =
            dressingLibrary && piece.DressingId ? dressingLibrary->FindChunk(*piece.DressingId) : nullptr;
        if (!chunk) {
            SetIssue(Issue::InvalidDressing);
            // A missing piece costs only itself; the remaining pieces are still placed.
            continue;
        }
        const Matrix4x4 m = Matrix4x4::Translate(piece.Position) *
                            Matrix4x4::Rotate(Engine::Quaternion::Euler(piece.Rotation));
        // The test comes before the piece claims its own cells, or it would collide with itself. A
        // colliding piece is reported but still placed, and its cells are marked so that later
        // pieces are checked against it too.
        if (!TrackDebug::DisableCollisionCheck && built.HasFlag(m, chunk->SizeX, chunk->Height, chunk->SizeZ,
                                                                Tandor::BuiltTrack::CellFlags::Occupied))
            SetIssue(Issue::CollidingDressing);
        built.SetCellFlagsBlock(m, chunk->SizeX, chunk->Height, chunk->SizeZ,
                                Tandor::BuiltTrack::CellFlags::Occupied, true);
        Engine::SceneObject& copy =
            Engine::Instantiate(chunk->GetSceneObject(), &built.TrackDressing->GetSceneObject());
        copy.Name = chunk->GetSceneObject().Name;
        copy.GetTransform().SetLocalPosition(piece.Position);
        copy.GetTransform().SetLocalEulerAngles(piece.Rotation);
    }

    // Left until the segments and dressings are in place, since both calls work from the finished
    // grid.
    if (Tandor::TrackEnvironment* env = TrackEnvironment.TryGet()) {
        env->ApplyGroundTiles(built);
        env->AdjustWalls(built);
    }

    if (!TrackDebug::DisablePrerequisitesChecks) {
        if (!built.FoundStartLine) SetIssue(Issue::MissingStartLine);
        // A looped track needs no separate finish line.
        if (!built.FoundFinishLine && !built.IsLooped) SetIssue(Issue::MissingFinishLine);
    }
    // Set even when fatal issues were found; such a track then has no navigation spline or reset
    // volume from this build.
    built.Built = true;
    if (built.FoundFatalIssues) {
        LogError("*** Aborting track building ***");
        return;
    }

    Engine::SceneObject& navigation = Engine::SceneObject::Create("NavigationSpline", &root);
    auto& spline = navigation.AddComponent<SplineComponent>();
    // The points come from each segment's WorldSpline, so they must not be transformed again by
    // this object.
    spline.Space = SplineComponent::Spaces::World;
    spline.Spline.SetPoints(std::move(points));
    track.NavigationSpline = &spline;

    Tandor::TrackEnvironment* env = TrackEnvironment.TryGet();
    if (env && !env->ResetVolumeBounds.empty()) {
        // The box grows from a point at the origin, so the origin is inside it wherever the
        // markers are. One marker at (100, 20, 50) gives a box from (0, 0, 0) to (100, 20, 50).
        Engine::Bounds volume(Vector3::Zero(), Vector3::Zero());
        for (const auto& marker : env->ResetVolumeBounds)
            if (marker) {
                const Vector3 p = marker->Position();
                volume.SetMinMax(Vector3::Min(volume.Min(), p), Vector3::Max(volume.Max(), p));
            }
        track.ResetVolume = volume;
    } else {
        track.ResetVolume = Engine::Bounds(Vector3::Zero(), Vector3(5000, 5000, 5000));
    }
}

// Walks the layout with a cursor that holds the exit of the last placed segment. An entry that
// cannot be placed ends the walk, since what follows would have no exit to attach to; segments
// placed before it remain, as do their points. Poor fits such as collisions or mismatched ends
// only raise an issue and a warning mark.
void TrackBuilder::PlaceSegments(TrackSegmentLibrary& library, std::vector<Engine::SplinePoint>& points) {
    Tandor::BuiltTrack& built = BuiltTrack.Get();
    Track& track = *built.GetSceneObject().GetComponent<Track>();
    const SerializedTrackData& data = TrackData->Data;
    const float g = built.GridSize;
    // Positions snap to a quarter of a cell sideways and an eighth of the vertical grid size in
    // height. With a grid size of 64 the sideways step is 16.
    const float s = g / 4, sy = built.GridSizeY() / 8;
    Matrix4x4 cursor = built.GetStartTransform();
    TrackSegment* previous = nullptr;

    for (const SerializedTrackData::SegmentData& entry : data.Segments) {
        const std::string id = entry.SegmentId.value_or("");
        TrackSegment* segmentTemplate = library.FindSegment(id);
        if (!segmentTemplate) {
            LogError("ERROR: track segment not found: " + id);
            SetIssue(Issue::InvalidSegment);
            return;
        }
        if (!segmentTemplate->Valid()) {
            LogError("ERROR: invalid track segment in Segments list: " +
                     segmentTemplate->GetSceneObject().Name);
            SetIssue(Issue::InvalidSegment);
            return;
        }
        // An exact comparison: the sizes are expected to be the same stored value, not nearly
        // equal results of a calculation.
        if (segmentTemplate->GridSize() != g) {
            LogError(fmt::format("ERROR: mismatched grid size on new segment: {} ({} != {})", id,
                                 segmentTemplate->GridSize(), g));
            SetIssue(Issue::InvalidSegment);
            return;
        }
        const Matrix4x4 placement = segmentTemplate->GetPlacementTransform(cursor);
        // Tested before ApplyCellFlags writes this segment into the grid, and kept until there is
        // an instance to mark. Gap segments are exempt from the test.
        const bool colliding = !TrackDebug::DisableCollisionCheck && !segmentTemplate->IsGap &&
                               built.HasFlag(placement, segmentTemplate->SizeX, segmentTemplate->Height,
                                             segmentTemplate->SizeZ, Tandor::BuiltTrack::CellFlags::Occupied);
        TrackSegment* instance = nullptr;
        if (BuildMode == BuildModes::Clone) {
            Engine::SceneObject& copy = Engine::Instantiate(segmentTemplate->GetSceneObject(),
                                                            &built.TrackSegments->GetSceneObject());
            instance = copy.GetComponent<TrackSegment>();
        }
        if (!instance) {
            LogError("ERROR: failed to create track segment: " + segmentTemplate->GetSceneObject().Name);
            SetIssue(Issue::InvalidSegment);
            return;
        }
        instance->GetSceneObject().Name = segmentTemplate->GetSceneObject().Name;
        instance->State = TrackSegment::States::Placed;
        built.AddTrackSegment(*instance);

        const Engine::Quaternion placementRotation = Engine::Quaternion::LookRotation(
            placement.MultiplyVector(Vector3::Forward()), placement.MultiplyVector(Vector3::Up()));
        const float yaw = placementRotation.EulerAngles().y;
        // Only yaw is kept, in quarter turns; pitch and roll from the placement are dropped, so
        // segments stand upright. A yaw of 89.95 becomes 90 silently, while 88 also becomes 90 but
        // raises the issue.
        const float snappedYaw = std::nearbyint(yaw / 90) * 90;
        if (std::abs(snappedYaw - yaw) > 0.1f) {
            SetIssue(Issue::InaccurateSegmentRotation);
            instance->MarkWarning();
        }
        const Vector3 p = placement.GetPosition();
        const Vector3 snapped(RoundTo(p.x, s), RoundTo(p.y, sy), RoundTo(p.z, s));
        // Drift of up to 0.1 on each axis is corrected without comment. With a step of 16, x =
        // 31.95 moves to 32 unreported, but x = 30 moves to 32 and is reported.
        if (std::abs(snapped.x - p.x) > 0.1f || std::abs(snapped.y - p.y) > 0.1f ||
            std::abs(snapped.z - p.z) > 0.1f) {
            SetIssue(Issue::InaccurateSegmentPosition);
            instance->MarkWarning();
        }
        instance->GetTransform().SetLocalPosition(snapped);
        instance->GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0, snappedYaw, 0));

        if (colliding) {
            SetIssue(Issue::CollidingSegment);
            instance->MarkWarning();
        }
        // The first segment has no predecessor, so its entry is not checked here.
        if (previous && !TrackDebug::DisableConnectionCheck &&
            !TrackSegment::IsValidConnection(previous->ClassifyConnectionTypeOut(false),
                                             instance->ClassifyConnectionTypeIn(false))) {
            SetIssue(Issue::MismatchedSegment);
            instance->MarkWarning();
        }
        if (!instance->IsOnGridWorldSpace()) {
            SetIssue(Issue::MisalignedSegment);
            instance->MarkWarning();
        }
        instance->ApplyCellFlags(built);
        // Read from the snapped instance rather than the raw placement, so small rounding errors
        // do not add up along the track. It has to follow the position and rotation being set.
        cursor = instance->GetOutTransformWorld();

        if (instance->IsStartLine) {
            // The first start line discards grid slots already on the track; a further one would
            // append its slots to those found.
            if (!built.FoundStartLine) track.StartGrid.clear();
            built.FoundStartLine = true;
            Engine::SceneObject* grid =
                ComponentUtils::FindFirstInChildren(instance->GetSceneObject(), "StartGrid");
            if (!grid) {
                LogError("ERROR: failed to find starting grid on start line");
                instance->MarkInvalid();
                SetIssue(Issue::InvalidStartLine);
                return;
            }
            for (size_t i = 0; i < grid->ChildCount(); ++i)
                track.StartGrid.emplace_back(grid->GetChild(i));
        }
        if (instance->IsFinishLine) built.FoundFinishLine = true;

        SplineComponent* spline = instance->NavigationSplineSegment.TryGet();
        if (!spline) {
            LogError("ERROR: spline not found on segment: " + instance->GetSceneObject().Name);
            SetIssue(Issue::InvalidSegment);
            instance->MarkInvalid();
            return;
        }
        const Engine::Spline world = spline->WorldSpline();
        const Engine::Color color = instance->IsMagnetic ? Tandor::BuiltTrack::ColorCodeMagnetic
                                                         : Tandor::BuiltTrack::ColorCodeNormal;
        // Neighbouring segments share a joint, so each one after the first adds one point fewer
        // than it has: segments of 3 and 4 points give 6, not 7.
        for (int k = 0; k < world.PointCount(); ++k) {
            Engine::SplinePoint point = world.GetPoints()[static_cast<size_t>(k)];
            if (k == 0 && !points.empty()) {
                // The shared end keeps the previous segment's way in and takes this one's way out.
                Engine::SplinePoint& last = points.back();
                // The handle is carried over as an offset, because the two ends may differ
                // slightly. With the joint at x = 100, a point at 100.02 and its handle at 110.02,
                // the handle lands at 110.
                last.OutHandle = last.Position + (point.OutHandle - point.Position);
                // The joint counts as magnetic if either side is: a magnetic predecessor has
                // already coloured it, and a normal successor leaves that colour alone.
                if (instance->IsMagnetic) last.Color = Tandor::BuiltTrack::ColorCodeMagnetic;
                continue;
            }
            point.Color = color;
            points.push_back(point);
        }
        previous = instance;
    }
}

void TrackBuilder::RebuildSpline(SplineComponent& spline) {
    // Setting the points again recomputes the curve's cached lengths and frames; nothing in this
    // game generates meshes along splines, so there is no mesh or collider to remake with it.
    spline.Spline.SetPoints(spline.Spline.GetPoints());
}

void TrackBuilder::RebuildSplines(Engine::SceneObject& object) {
    for (SplineComponent* spline : object.GetComponentsInChildren<SplineComponent>(true))
        RebuildSpline(*spline);
}

// Matches by prefix, starting with the root itself, and goes down each child's branch before
// trying the next child. A deeper match in an earlier branch therefore wins over a shallower one
// in a later branch. Returns null if there is no placement or it has no visual.
Engine::SceneObject* TrackBuilder::GetPlacementVisualParent(Engine::SceneObject& root,
                                                            std::string_view placementName) {
    // Held in a std::function because the lambda has to call itself by name.
    std::function<Engine::SceneObject*(Engine::SceneObject&, int)> find =
        [&](Engine::SceneObject& o, int depth) -> Engine::SceneObject* {
        if (o.Name.starts_with(placementName)) return &o;
        if (depth == 3) return nullptr;
        for (size_t i = 0; i < o.ChildCount(); ++i)
            if (Engine::SceneObject* found = find(*o.GetChild(i), depth + 1)) return found;
        return nullptr;
    };
    Engine::SceneObject* placement = find(root, 0);
    return placement ? ComponentUtils::FindFirstInChildrenPrefix(*placement, "visual", -1) : nullptr;
}

} // namespace Tandor
