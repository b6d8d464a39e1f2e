// The dressing rules of a placed segment: which optional children show, and how supports and
// pylons meet the ground.
#include "framework/tandor/ComponentUtils.h"

#include "track/MeshOperation.h"
#include "track/TrackMesh.h"
#include "track/tools/BuiltTrack.h"
#include "track/tools/TrackEditorDB.h"
#include "track/tools/TrackSegment.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Tandor {

using Engine::SceneObject;
using Engine::Vector3;
using DT = TrackSegment::DressingTypes;
using Flags = BuiltTrack::CellFlags;

namespace {

// Ties a dressing type to the object name that selects it. FindDressings compares the whole name,
// except for the jump and landing lines, where the name need only contain the text.
struct AutoDressingRow {
    DT Type;
    std::string_view Name;
};
// Rows are tried from the top and the first match wins, so a name holding both jump_lines and
// landing_lines counts as jump lines. The two outside-tunnel types have no row because
// FindDressings derives them from the tunnel_entry and tunnel_exit rows.
constexpr AutoDressingRow AutoDressings[] = {
    {DT::ShowElevated, "elevated"},
    {DT::ShowGround, "ground"},
    {DT::ShowTrench, "trench"},
    {DT::ShowTunnel, "tunnel"},
    {DT::ShowTunnelEntry, "tunnel_entry"},
    {DT::ShowTunnelExit, "tunnel_exit"},
    {DT::ShowJumpLines, "jump_lines"},
    {DT::ShowLandingLines, "landing_lines"},
    {DT::ShowHazardGap, "hazard_gap"},
    {DT::ShowCornerWarningSingle, "corner_warning_single"},
    {DT::ShowCornerWarningMultiple, "corner_warning_multiple"},
};
constexpr std::string_view DefaultDressingPrefixes[] = {"standard_arrow"};
// Matched against both the arrow piece and the segment: standard_arrow_left becomes the default on
// a segment whose own name contains _left.
constexpr std::string_view DefaultDressingSuffixes[] = {"_up", "_down", "_left", "_right"};
// Containers and wall parts that are never a choice of their own. Without this list a wall_exit
// under a "dressing" node would be listed as Ambient, and ApplyDressings would switch it by the
// layout's ids instead of leaving it to ApplyDressingHazardGap.
constexpr std::string_view ReservedDressingNames[] = {
    "dressing", "dress", "ambient", "gameplay", "wall_entry", "wall_exit", "wall_exit_narrow"};

bool Contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

// Everything that stops a support or an overhead piece from using a column. Gap cells count here,
// while the hazard gap test builds its own mask without them.
int BlockingFlags() {
    return BuiltTrack::CellFlagToInt(Flags::Occupied) | BuiltTrack::CellFlagToInt(Flags::Gap) |
           BuiltTrack::CellFlagToInt(Flags::HazardX) | BuiltTrack::CellFlagToInt(Flags::HazardZ);
}

} // namespace

// Each child yields at most one entry: first by the automatic name table, then by its direct
// parent's name. The entries hold raw pointers into the scene, so the list is only good while the
// hierarchy stays as it is.
std::vector<TrackSegment::Dressing> TrackSegment::FindDressings() const {
    std::vector<Dressing> list;
    auto classify = [&](SceneObject& o) {
        for (const AutoDressingRow& row : AutoDressings) {
            const bool lines = row.Type == DT::ShowJumpLines || row.Type == DT::ShowLandingLines;
            if (lines ? !Contains(o.Name, row.Name) : o.Name != row.Name) continue;
            DT type = row.Type;
            // An entry or exit piece belongs to the inside of a tunnel if it sits directly under
            // "dressing" or somewhere below "tunnel". Anywhere else it is meant for the open
            // segment next to the tunnel and gets the outside type.
            if ((type == DT::ShowTunnelEntry || type == DT::ShowTunnelExit) &&
                !(o.Parent() && o.Parent()->Name == "dressing") &&
                !ComponentUtils::FindFirstInParents(o, "tunnel"))
                type = type == DT::ShowTunnelEntry ? DT::ShowOutsideTunnelEntry : DT::ShowOutsideTunnelExit;
            list.push_back({type, &o});
            return;
        }
        if (std::find(std::begin(ReservedDressingNames), std::end(ReservedDressingNames), o.Name) !=
            std::end(ReservedDressingNames))
            return;
        // Only the direct parent counts, so the parts nested inside an ambient piece are not
        // offered as pieces themselves.
        const std::string parent = o.Parent() ? o.Parent()->Name : std::string();
        if (parent == "dressing" || parent == "dress" || parent == "ambient")
            list.push_back({DT::Ambient, &o});
        else if (parent == "gameplay")
            list.push_back({o.Name.starts_with("default_") ? DT::GameplayDefault : DT::Gameplay, &o});
    };
    for (Engine::Transform* t : ComponentUtils::VisitAllChildren(GetSceneObject().GetTransform()))
        classify(t->GetSceneObject());
    // The default ambient piece: the first, unless an arrow that points the segment's way follows.
    Dressing* chosen = nullptr;
    const std::string& own = GetSceneObject().Name;
    // With the children cone, standard_arrow_right and standard_arrow_left on a segment named
    // curve_left, cone is chosen first and standard_arrow_left then replaces it. If several arrows
    // match, the last one wins. The pointer into the list stays valid because nothing is added any
    // more.
    for (Dressing& d : list) {
        if (d.Type != DT::Ambient) continue;
        if (!chosen) chosen = &d;
        for (std::string_view prefix : DefaultDressingPrefixes) {
            if (!d.Piece->Name.starts_with(prefix)) continue;
            for (std::string_view suffix : DefaultDressingSuffixes)
                if (d.Piece->Name.ends_with(suffix) && Contains(own, suffix)) chosen = &d;
            break;
        }
    }
    if (chosen) chosen->Type = DT::AmbientDefault;
    return list;
}

namespace {
// Keeps hierarchy order and drops repeated names. One name is enough for pieces that share it,
// since ApplyDressings selects by name and shows them all.
std::vector<std::string> Names(const std::vector<TrackSegment::Dressing>& list,
                               std::initializer_list<DT> types) {
    std::vector<std::string> names;
    for (const auto& d : list)
        if (std::find(types.begin(), types.end(), d.Type) != types.end() &&
            std::find(names.begin(), names.end(), d.Piece->Name) == names.end())
            names.push_back(d.Piece->Name);
    return names;
}
} // namespace

// Gives at most one ambient name, but every gameplay piece whose name starts with default_.
std::vector<std::string> TrackSegment::FindDefaultDressings() const {
    return Names(FindDressings(), {DT::AmbientDefault, DT::GameplayDefault});
}
std::vector<std::string> TrackSegment::FindAmbientDressings() const {
    return Names(FindDressings(), {DT::Ambient, DT::AmbientDefault});
}
std::vector<std::string> TrackSegment::FindGameplayDressings() const {
    return Names(FindDressings(), {DT::Gameplay, DT::GameplayDefault});
}

void TrackSegment::ApplyDressings(BuiltTrack& builtTrack, int index, bool defaultDressing,
                                  const std::vector<std::string>& dressingIdsIn) {
    // Collected once before anything is switched, so all decisions below work from the same list.
    const std::vector<Dressing> list = FindDressings();
    std::vector<std::string> dressingIds = dressingIdsIn;
    // Defaults stand in only for an empty choice; a layout that names even one piece gets exactly
    // what it names.
    if (defaultDressing && dressingIds.empty())
        for (const Dressing& d : list)
            if (d.Type == DT::AmbientDefault || d.Type == DT::GameplayDefault)
                dressingIds.push_back(d.Piece->Name);
    const auto& segments = builtTrack.Segments;
    TrackSegment* prev = index > 0 && index - 1 < static_cast<int>(segments.size())
                             ? segments[static_cast<size_t>(index) - 1].TryGet()
                             : nullptr;
    TrackSegment* next = index + 1 < static_cast<int>(segments.size())
                             ? segments[static_cast<size_t>(index) + 1].TryGet()
                             : nullptr;
    const bool tunnel = IsPlacedAsTunnel(builtTrack);
    const bool down = Contains(GetSceneObject().Name, "_down");
    // A missing neighbour counts as a gap, so the first segment is "after" and the last one
    // "before" a gap.
    const bool beforeGap = !next || next->IsGap || next->IsVisualGap;
    const bool afterGap = !prev || prev->IsGap || prev->IsVisualGap;

    for (const Dressing& d : list) {
        SceneObject& piece = *d.Piece;
        bool shown = false;
        switch (d.Type) {
        case DT::Ambient:
        case DT::AmbientDefault:
        case DT::Gameplay:
        case DT::GameplayDefault:
            shown = std::find(dressingIds.begin(), dressingIds.end(), piece.Name) != dressingIds.end();
            piece.SetActive(shown);
            if (shown) ApplyDressingRules(piece, builtTrack, 2);
            // This must not fall through to the shared SetActive below: ApplyDressingRules may
            // have hidden the piece again because its support props had no room, and that call
            // would bring it back.
            continue;
        case DT::ShowBeforeGap:
            shown = beforeGap;
            break;
        case DT::ShowAfterGap:
            shown = afterGap;
            break;
        case DT::ShowJumpLines:
            // A segment with _down in its name swaps the two roles: its jump lines show after a
            // gap and its landing lines before one.
            shown = down ? afterGap : beforeGap;
            break;
        case DT::ShowLandingLines:
            shown = down ? beforeGap : afterGap;
            break;
        case DT::ShowElevated:
            shown = IsPlacedAsElevated(builtTrack);
            piece.SetActive(shown);
            if (shown) ApplyDressingRules(piece, builtTrack, 2);
            continue;
        case DT::ShowGround:
            shown = IsPlacedAsGround(builtTrack);
            piece.SetActive(shown);
            if (shown) {
                ApplyDressingRules(piece, builtTrack, 2);
                CheckGroundGrass(piece, builtTrack);
            }
            continue;
        case DT::ShowTrench:
            shown = IsPlacedAsTrench(builtTrack);
            break;
        case DT::ShowTunnel:
            shown = tunnel;
            break;
        case DT::ShowTunnelEntry:
            // Needs a real neighbour: a tunnel that begins with the track's first segment shows no
            // entry piece. The outside variants below are the mirror case, shown on the open
            // segment that touches the tunnel.
            shown = tunnel && prev && !prev->IsPlacedAsTunnel(builtTrack);
            break;
        case DT::ShowTunnelExit:
            shown = tunnel && next && !next->IsPlacedAsTunnel(builtTrack);
            break;
        case DT::ShowOutsideTunnelEntry:
            shown = !tunnel && next && next->IsPlacedAsTunnel(builtTrack);
            break;
        case DT::ShowOutsideTunnelExit:
            shown = !tunnel && prev && prev->IsPlacedAsTunnel(builtTrack);
            break;
        case DT::ShowHazardGap:
            // This call also marks a hazard cell and may move the piece to the ground, so segments
            // handled later see its result.
            shown = ApplyDressingHazardGap(piece, builtTrack, prev, next);
            break;
        case DT::ShowCornerWarningSingle:
        case DT::ShowCornerWarningMultiple:
            shown = ApplyCornerWarning(piece, builtTrack, index, d.Type);
            break;
        }
        piece.SetActive(shown);
    }
    ApplyDressingRules(GetSceneObject(), builtTrack, 2);
    // The built scene keeps track meshes, not filters: a mesh operation works on the filter's own
    // copy, and what it changed goes back into the track mesh that is saved.
    for (MeshOperation* op : GetSceneObject().GetComponentsInChildren<MeshOperation>(false)) {
        // Runs after all showing and hiding. An operation on an object without a track mesh still
        // runs, just without the copying before and after it.
        TrackMesh* mesh = op->GetSceneObject().GetComponent<TrackMesh>();
        if (mesh) mesh->CreateRenderer();
        op->OnTrackBuild();
        if (mesh) mesh->TakeMeshFromFilter();
    }
}

// Visits children down to a limited level: depth 2 covers children, grandchildren and
// great-grandchildren. A support group ends the descent, as ApplySupportDressing handles its
// parts.
void TrackSegment::ApplyDressingRules(SceneObject& piece, BuiltTrack& builtTrack, int depth) {
    for (size_t i = 0; i < piece.ChildCount(); ++i) {
        SceneObject& child = *piece.GetChild(i);
        if (Contains(child.Name, "_overhead")) {
            ApplyOverheadCheck(child, builtTrack);
            // A hidden overhead piece is not entered, so supports inside it claim no column.
            if (!child.ActiveSelf()) continue;
        }
        // The three excluded names are parts of a support, not supports; they are found through
        // their parent group.
        if (child.Name.starts_with("support_") && child.Name != "support_ground" &&
            child.Name != "support_pylon" && child.Name != "support_road") {
            // Props without room take the whole surrounding piece with them, and the remaining
            // children are skipped. For any other support only its own parts disappear.
            if (!ApplySupportDressing(child, builtTrack) && child.Name.starts_with("support_props")) {
                piece.SetActive(false);
                return;
            }
            continue;
        }
        if (depth > 0) ApplyDressingRules(child, builtTrack, depth - 1);
    }
}

// Hides the child if it reaches out of the segment's own height into something else; it never
// shows one. Only the column at the centre of its bounds is tested, with 8 units of clearance.
// With a roof at 64, a top at 55 gives 63 and is left alone, while a top at 57 gives 65 and is
// tested.
void TrackSegment::ApplyOverheadCheck(SceneObject& child, BuiltTrack& builtTrack) {
    const Engine::Bounds b = ComponentUtils::GetRenderBounds(child);
    const float top = b.Max().y;
    const float roof = GetTransform().Position().y + GridSizeY() * static_cast<float>(Height);
    if (top + 8 < roof) return;
    if (builtTrack.HasFlagWorldSpacePillarDown({b.center.x, top + 8, b.center.z}, roof, BlockingFlags()))
        child.SetActive(false);
}

// Returns false when the column below is blocked, after hiding the three parts; otherwise fits
// them between road and ground and returns true. Each part is optional, and without a ground part
// the segment's own position gives the column.
bool TrackSegment::ApplySupportDressing(SceneObject& child, BuiltTrack& builtTrack) {
    SceneObject* ground = ComponentUtils::FindFirstInChildren(child, "support_ground");
    SceneObject* pylon = ComponentUtils::FindFirstInChildren(child, "support_pylon");
    SceneObject* road = ComponentUtils::FindFirstInChildren(child, "support_road");
    const Vector3 own = GetTransform().Position();
    const Vector3 base = ground ? ground->GetTransform().Position() : own;
    const float gy = GridSizeY();
    // The test starts one cell below the segment so that its own cells do not block it, and
    // reaches one cell below height zero.
    if (builtTrack.HasFlagWorldSpacePillarDown({base.x, own.y - gy, base.z}, -gy, BlockingFlags())) {
        for (SceneObject* part : {ground, pylon, road})
            if (part) part->SetActive(false);
        return false;
    }
    // A support stands in its column: a second support reaching the same column sees it and hides.
    if (!child.Name.starts_with("support_props"))
        builtTrack.SetCellFlagsPillar(builtTrack.WorldToCellXZ(base.x), builtTrack.WorldToCellXZ(base.z),
                                      builtTrack.WorldToCellY(own.y), Flags::Occupied, true);
    // The foot goes to world height zero, whatever the height of the segment; x and z stay.
    if (ground) {
        Vector3 p = ground->GetTransform().Position();
        p.y = 0;
        ground->GetTransform().SetPosition(p);
    }
    if (!pylon) return true;
    const TrackEditorTweaks* tweaks = TrackEditorTweaks::Get();
    const float marginTop = tweaks ? tweaks->PylonMarginTop : TrackEditorTweaks::DefaultPylonMargin;
    const float marginBottom = tweaks ? tweaks->PylonMarginBottom : TrackEditorTweaks::DefaultPylonMargin;
    const float h = road ? road->GetTransform().Position().y : own.y;
    const Engine::Bounds bounds = ComponentUtils::GetRenderBounds(*pylon);
    // Written as a negated comparison so that a NaN height is replaced as well as zero; the
    // division below needs a positive value.
    float s = bounds.Size().y;
    if (!(s > 0)) s = 1;
    // Stretches the pylon to fill the space between the margins. With h 100, margins 2 at the top
    // and 3 at the bottom and a pylon 50 high, k is 95 / 50 = 1.9.
    const float k = (h - marginTop - marginBottom) / s;
    Engine::Transform& t = pylon->GetTransform();
    // Scaling works from the pivot, so the top's distance to it grows by k and must be measured
    // before the scale is set. In the example, a pivot at the foot gives 50, and p.y becomes 100 -
    // 2 - 95 = 3, exactly the bottom margin.
    const float topAbove = bounds.Max().y - t.Position().y;
    t.SetLocalScale({1, k, 1});
    Vector3 p = t.Position();
    p.y = h - marginTop - topAbove * k;
    t.SetPosition(p);
    return true;
}

void TrackSegment::CheckGroundGrass(SceneObject& piece, BuiltTrack& builtTrack) {
    if (ClassifyConnectionTypeIn(true) == ConnectionTypes::Vertical_Up ||
        ClassifyConnectionTypeOut(true) == ConnectionTypes::Vertical_Down)
        return;
    const Vector3 p = GetTransform().Position();
    // The segment's footprint, with its position and rotation, moved into the single layer of
    // cells just below height zero.
    const Engine::Matrix4x4 m = Engine::Matrix4x4::Translate({p.x, -GridSizeY(), p.z}) *
                                Engine::Matrix4x4::Rotate(GetTransform().Rotation());
    const int mask = BuiltTrack::CellFlagToInt(Flags::Occupied) | BuiltTrack::CellFlagToInt(Flags::HazardX);
    if (!builtTrack.HasFlag(m, SizeX, 1, SizeZ, mask)) return;
    if (SceneObject* grass = ComponentUtils::FindFirstInChildrenContains(piece, "grass"))
        grass->SetActive(false);
    if (SceneObject* foundation = ComponentUtils::FindFirstInChildrenContains(piece, "foundation"))
        foundation->SetActive(false);
}

// Decides whether the hazard piece shows and, if so, sets up its walls and marks its cell. The
// early returns come before any change, so a rejected piece leaves the track untouched.
bool TrackSegment::ApplyDressingHazardGap(SceneObject& piece, BuiltTrack& builtTrack,
                                          TrackSegment* prevSegment, TrackSegment* nextSegment) {
    const float gy = GridSizeY();
    Vector3 at = piece.GetTransform().Position();
    CellPos c = builtTrack.WorldToCell(at);
    if (c.y < 0 || c.y > 10) return false;
    const bool raised = c.y > 0;
    const int hazards = BuiltTrack::CellFlagToInt(Flags::Occupied) |
                        BuiltTrack::CellFlagToInt(Flags::HazardX) | BuiltTrack::CellFlagToInt(Flags::HazardZ);
    // A raised piece drops to the ground if the column under it is free. The cell follows it to y
    // 0, so the flag below lands where the piece now stands.
    if (raised) {
        if (builtTrack.HasFlagWorldSpacePillarDown(at, -gy, hazards)) return false;
        at.y = 0;
        piece.GetTransform().SetPosition(at);
        c.y = 0;
    }
    // True for headings less than 60 degrees off the Z axis, in either direction. The piece then
    // marks HazardX and tests neighbours for HazardZ, so hazards laid by segments of the same
    // heading do not count as obstacles.
    const bool alongZ = std::abs(Vector3::Dot(GetTransform().Forward(), Vector3::Forward())) > 0.5f;
    builtTrack.SetCellFlag(c, alongZ ? Flags::HazardX : Flags::HazardZ, true);
    const int mask = BuiltTrack::CellFlagToInt(Flags::Occupied) |
                     BuiltTrack::CellFlagToInt(alongZ ? Flags::HazardZ : Flags::HazardX);
    // Expects a segment that is not null; the conditions below check that first.
    auto blocked = [&](TrackSegment* s) {
        return builtTrack.HasFlagWorldSpacePillarDown(s->GetTransform().Position(), -gy, mask);
    };
    // Closes the near side unless the previous segment is a gap with clear ground under it, which
    // lets a row of gap segments form one open stretch.
    if (SceneObject* entry = piece.Find("dressing/wall_entry"))
        entry->SetActive((raised && (!prevSegment || !prevSegment->IsGap)) ||
                         (prevSegment && blocked(prevSegment)));
    const bool exit = raised && (!nextSegment || !nextSegment->IsGap || blocked(nextSegment));
    bool narrowShown = false;
    // The narrow wall replaces the full one when the next segment is not elevated and its entry is
    // under 30 wide. This has to be settled first, and without a narrow child the full wall
    // remains the candidate.
    if (SceneObject* narrow = piece.Find("dressing/wall_exit_narrow")) {
        narrowShown =
            nextSegment && !nextSegment->IsPlacedAsElevated(builtTrack) && nextSegment->GetWidth(0) < 30;
        narrow->SetActive(narrowShown);
    }
    if (SceneObject* wall = piece.Find("dressing/wall_exit")) wall->SetActive(exit && !narrowShown);
    return true;
}

bool TrackSegment::ApplyCornerWarning(SceneObject& piece, BuiltTrack& builtTrack, int segmentIndex,
                                      DressingTypes dressingType) {
    const auto& segments = builtTrack.Segments;
    // Out-of-range indices give null, so looking ahead near the end of the track needs no special
    // case.
    auto at = [&](int i) {
        return i >= 0 && i < static_cast<int>(segments.size()) ? segments[static_cast<size_t>(i)].TryGet()
                                                               : nullptr;
    };
    TrackSegment* next = at(segmentIndex + 1);
    TrackSegment* afterNext = at(segmentIndex + 2);
    const bool left = next && next->HasFeature(Features::CornerLeft);
    const bool right = next && next->HasFeature(Features::CornerRight);
    if (!left && !right) return false;
    const bool afterIsCorner = afterNext && afterNext->HasFeature(Features::Corner);
    // Exactly one of the two types passes: corner then straight shows the single warning, corner
    // then corner the multiple one. A corner that ends the track counts as single.
    if (dressingType == DT::ShowCornerWarningMultiple ? !afterIsCorner : afterIsCorner) return false;
    if (SceneObject* l = ComponentUtils::FindFirstInChildrenPrefix(piece, "dress_corner_warning_left", -1))
        l->SetActive(left);
    if (SceneObject* r = ComponentUtils::FindFirstInChildrenPrefix(piece, "dress_corner_warning_right", -1))
        r->SetActive(right);
    return true;
}

} // namespace Tandor
