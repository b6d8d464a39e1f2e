/*
 * Keeps the state of a track while it is built: a grid with one byte of flags per cell, the box of
 * cells around the track, the segments and the issues found. `BuildStart` comes first, since it
 * makes the parent objects and starts the box at the start cell. World positions and whole blocks
 * are turned into cells, and marking a cell as track widens the box. `MarkupTrackSurrounds` walks
 * that box, so it belongs after the track cells are marked.
 */
#include "track/tools/BuiltTrack.h"

#include "track/Track.h"
#include "track/TrackLightingData.h"
#include "track/tools/TrackData.h"
#include "track/tools/TrackSegment.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Tandor {

using Engine::Vector3;

BuiltTrack::BuiltTrack() : m_CellFlags(CellCount, 0) {}

bool BuiltTrack::IsFatal(IssueTypes issue) {
    switch (issue) {
    case IssueTypes::MissingStartLine:
    case IssueTypes::MissingFinishLine:
    case IssueTypes::CollidingSegment:
    case IssueTypes::MismatchedSegment:
    case IssueTypes::MisalignedSegment:
    case IssueTypes::SceneLocalTrackEnvironment:
    case IssueTypes::InaccurateSegmentRotation:
    case IssueTypes::InaccurateSegmentPosition:
        return false;
    default:
        return true; // the fatal ones, and any value outside the list
    }
}

// The names are indexed by the enum's value, so their order must match `IssueTypes`. A value
// outside the range gives "Unknown" instead of reading past the array.
std::string_view BuiltTrack::IssueName(IssueTypes issue) {
    static constexpr std::string_view names[IssueTypesCount] = {"InvalidSegment",
                                                                "InvalidStartLine",
                                                                "InvalidFinishLine",
                                                                "MissingStartLine",
                                                                "MissingFinishLine",
                                                                "CollidingSegment",
                                                                "MismatchedSegment",
                                                                "MisalignedSegment",
                                                                "InvalidTrackEnvironment",
                                                                "SceneLocalTrackEnvironment",
                                                                "InvalidDressing",
                                                                "CollidingDressing",
                                                                "InaccurateSegmentRotation",
                                                                "InaccurateSegmentPosition"};
    const int i = static_cast<int>(issue);
    return i >= 0 && i < IssueTypesCount ? names[i] : std::string_view("Unknown");
}

// Setting `Track` also sets `Occupied`, but clearing `Track` leaves `Occupied` as it is; it has to
// be cleared on its own.
void BuiltTrack::SetFlag(uint8_t& flags, CellFlags flag, bool set) {
    if (set) {
        flags |= static_cast<uint8_t>(CellFlagToInt(flag));
        if (flag == CellFlags::Track) flags |= static_cast<uint8_t>(CellFlagToInt(CellFlags::Occupied));
    } else {
        flags &= static_cast<uint8_t>(~CellFlagToInt(flag));
    }
}

// The offsets let cell coordinates be negative: each axis runs from minus its offset up to, but
// not including, its cell count less the offset.
bool BuiltTrack::InvalidCell(int x, int y, int z) {
    return x < -CellsXZOffset || x >= MaxCellsXZ - CellsXZOffset || y < -CellsYOffset ||
           y >= MaxCellsY - CellsYOffset || z < -CellsXZOffset || z >= MaxCellsXZ - CellsXZOffset;
}

// Cells are laid out with x fastest, then z, then y. One step in z moves the index by
// `MaxCellsXZ`, and one step in y by a whole horizontal layer. A cell outside the grid gives -1,
// which callers must test before indexing.
int BuiltTrack::CellToIndex(int x, int y, int z) {
    if (InvalidCell(x, y, z)) return -1;
    return (x + CellsXZOffset) + MaxCellsXZ * (z + CellsXZOffset) +
           MaxCellsXZ * MaxCellsXZ * (y + CellsYOffset);
}

// A cell outside the grid reads as having no flags, so callers can probe past the edge.
uint8_t BuiltTrack::GetCellFlags(int x, int y, int z) const {
    const int index = CellToIndex(x, y, z);
    return index < 0 ? 0 : m_CellFlags[static_cast<size_t>(index)];
}

namespace {
// Truncation, then one less for negatives: an exact negative multiple lands in the cell below,
// which the layouts and their tests rely on.
int ToCell(float p, float size) {
    const float q = p / size;
    // A NaN or infinite quotient, as from a zero size, becomes a coordinate far outside the grid,
    // which `InvalidCell` refuses.
    if (!std::isfinite(q)) return std::numeric_limits<int>::min();
    // The clamp keeps the value inside the range of int, as converting a larger float is
    // undefined. With a size of 16, 20 gives cell 1, -4 gives -1 and -16 gives -2.
    const int truncated = static_cast<int>(std::clamp(q, -1e9f, 1e9f));
    return p < 0 ? truncated - 1 : truncated;
}
} // namespace

int BuiltTrack::WorldToCellXZ(float p) const {
    return ToCell(p, GridSize);
}
int BuiltTrack::WorldToCellY(float p) const {
    return ToCell(p, GridSizeY());
}
CellPos BuiltTrack::WorldToCell(Vector3 position) const {
    return {WorldToCellXZ(position.x), WorldToCellY(position.y), WorldToCellXZ(position.z)};
}
// Uses the same shift for negatives as `ToCell`, so cutting off the fraction gives the same cell:
// with a grid of 16, -4 becomes -1.25, which is in cell -1.
float BuiltTrack::WorldToCellXZFloat(float p) const {
    return p / GridSize - (p < 0 ? 1.0f : 0.0f);
}
float BuiltTrack::WorldToCellYFloat(float p) const {
    return p / GridSizeY() - (p < 0 ? 1.0f : 0.0f);
}
Vector3 BuiltTrack::WorldToCellFloat(Vector3 position) const {
    return {WorldToCellXZFloat(position.x), WorldToCellYFloat(position.y), WorldToCellXZFloat(position.z)};
}

void BuiltTrack::SetCellFlag(int x, int y, int z, CellFlags flag, bool set) {
    if (InvalidCell(x, y, z)) return;
    if (flag == CellFlags::Track) {
        // The box only ever grows here, whether the flag is set or cleared. In x and z it takes
        // the margin on both sides and one more cell at the top: with a margin of 2, a track cell
        // at x = 5 stretches it to cover 3 to 8. Height takes no margin. The limits keep the new
        // bounds near the grid.
        const int m = TrackMarginCells;
        m_MinX = std::min(m_MinX, std::max(x - m, -32));
        m_MaxX = std::max(m_MaxX, std::min(x + m + 1, 32));
        m_MinY = std::min(m_MinY, std::max(y, -32));
        m_MaxY = std::max(m_MaxY, std::min(y, 96));
        m_MinZ = std::min(m_MinZ, std::max(z - m, -32));
        m_MaxZ = std::max(m_MaxZ, std::min(z + m + 1, 32));
    }
    SetFlag(m_CellFlags[static_cast<size_t>(CellToIndex(x, y, z))], flag, set);
}

// Fills upwards from cell 0 and stops below `height`, so a height of zero or less marks nothing
// and cells under level 0 are not touched.
void BuiltTrack::SetCellFlagsPillar(int x, int z, int height, CellFlags flag, bool set) {
    // Cells above the grid are refused one by one anyway; a damaged height must not cost a billion.
    height = std::min(height, MaxCellsY - CellsYOffset);
    for (int y = 0; y < height; ++y)
        SetCellFlag(x, y, z, flag, set);
}

namespace {
// Visits the centre of each cell in a block, turned into world space by `m`. It stops and returns
// true as soon as `visit` does; an empty block returns false.
template <class F>
bool ForBlock(const Engine::Matrix4x4& m, int sizeX, int height, int sizeZ, float g, F&& visit) {
    for (int i = 0; i < sizeX; ++i)
        for (int j = 0; j < height; ++j)
            for (int k = 0; k < sizeZ; ++k) {
                // The block is centred on the origin in x and z but stands on it in y, and a cell
                // is a quarter as high as it is wide. With g = 16, a width of 2 gives x = -8 and
                // 8, a width of 3 gives -16, 0 and 16, and the lowest layer is at y = 2. Using
                // centres keeps small errors in the matrix from tipping a point into the next
                // cell.
                const Vector3 local((static_cast<float>(i) - static_cast<float>(sizeX) / 2 + 0.5f) * g,
                                    (static_cast<float>(j) + 0.5f) * g / 4,
                                    (static_cast<float>(k) - static_cast<float>(sizeZ) / 2 + 0.5f) * g);
                if (visit(m.MultiplyPoint3x4(local))) return true;
            }
    return false;
}
} // namespace

void BuiltTrack::SetCellFlagsBlock(const Engine::Matrix4x4& m, int sizeX, int height, int sizeZ,
                                   CellFlags flag, bool set) {
    ForBlock(m, sizeX, height, sizeZ, GridSize, [&](Vector3 p) {
        SetCellFlag(p, flag, set);
        // Returning false keeps the walk going, so the whole block is marked.
        return false;
    });
}

bool BuiltTrack::HasFlag(const Engine::Matrix4x4& m, int sizeX, int height, int sizeZ, int flags) const {
    return ForBlock(m, sizeX, height, sizeZ, GridSize,
                    [&](Vector3 p) { return HasFlagWorldSpace(p, flags); });
}

bool BuiltTrack::HasFlagWorldSpace(Vector3 worldPos, int intFlags) const {
    const CellPos c = WorldToCell(worldPos);
    return HasFlag(c.x, c.y, c.z, intFlags);
}

bool BuiltTrack::HasFlagWorldSpacePillarDown(Vector3 worldPos, float lowestY, int checkFlags) const {
    if (!std::isfinite(worldPos.y) || !std::isfinite(lowestY)) return false;
    // Only heights inside the grid can hold a flag. A damaged layout can put a piece a billion
    // units up, where a step no longer changes the float and the scan would never end.
    const float step = GridSize / 8;
    // A zero, negative or NaN grid size would give a step that never brings the scan down to its
    // end.
    if (!(step > 0)) return false;
    const float bottom = -static_cast<float>(CellsYOffset) * GridSizeY() - step;
    const float top = static_cast<float>(MaxCellsY - CellsYOffset) * GridSizeY() + step;
    // Both ends are cut to just beyond the grid, which bounds the number of steps however far
    // apart the heights are. A start below `lowestY` checks nothing.
    for (float y = std::min(worldPos.y, top); y >= std::max(lowestY, bottom); y -= step) {
        // The probes sit one unit to each side, so a position right on a cell border sees the
        // cells on both sides of it.
        const Vector3 probes[4] = {{worldPos.x + 1, y, worldPos.z},
                                   {worldPos.x - 1, y, worldPos.z},
                                   {worldPos.x, y, worldPos.z + 1},
                                   {worldPos.x, y, worldPos.z - 1}};
        for (const Vector3& p : probes)
            if (HasFlagWorldSpace(p, checkFlags)) return true;
    }
    return false;
}

// The origin is the middle of the start cell's rear edge, at the cell's floor. With a grid of 16,
// start cell (0, 0, 0) and no rotation, the cell's centre is (8, 0, 8) and half a cell back gives
// (8, 0, 0). `StartRotation` counts quarter turns about y.
Engine::Matrix4x4 BuiltTrack::GetStartTransform() const {
    const float g = GridSize;
    const Vector3 p(g * (static_cast<float>(StartPosition.x) + 0.5f),
                    g / 4 * static_cast<float>(StartPosition.y),
                    g * (static_cast<float>(StartPosition.z) + 0.5f));
    const Engine::Quaternion r = Engine::Quaternion::Euler({0, static_cast<float>(StartRotation) * 90.0f, 0});
    return Engine::Matrix4x4::Translate(p + r * Vector3(0, 0, -g / 2)) * Engine::Matrix4x4::Rotate(r);
}

void BuiltTrack::BuildStart(const SerializedTrackData& trackData) {
    FoundIssues = false;
    FoundStartLine = false;
    FoundFinishLine = false;
    IsLooped = false;
    GetSceneObject().AddComponent<Track>();
    auto& lighting = GetSceneObject().AddComponent<TrackLightingData>();
    // Passes the component's own colours back in so that the probe is made from them; setting the
    // colours alone would leave `TunnelProbe` empty, which reads as no ambient.
    lighting.SetTunnelAmbient(lighting.TunnelSkyColor, lighting.TunnelEquatorColor,
                              lighting.TunnelGroundColor);
    TrackSegments = &Engine::SceneObject::Create("TrackSegments", &GetSceneObject()).GetTransform();
    TrackDressing = &Engine::SceneObject::Create("TrackDressing", &GetSceneObject()).GetTransform();
    StartPosition = {trackData.StartPosition.x, trackData.StartPosition.y, trackData.StartPosition.z};
    StartRotation = trackData.StartRotation;
    const int m = TrackMarginCells;
    // The box starts around the start cell, with the margin in height as well, and `SetCellFlag`
    // widens it from here as track cells are marked.
    m_MinX = StartPosition.x - m;
    m_MaxX = StartPosition.x + m;
    m_MinY = StartPosition.y - m;
    m_MaxY = StartPosition.y + m;
    m_MinZ = StartPosition.z - m;
    m_MaxZ = StartPosition.z + m;
}

// Only records the segment, in the order of the calls; it marks no cells.
void BuiltTrack::AddTrackSegment(TrackSegment& segment) {
    Segments.emplace_back(&segment);
}

void BuiltTrack::MarkupTrackSurrounds() {
    for (int x = m_MinX; x <= m_MaxX; ++x)
        for (int z = m_MinZ; z <= m_MaxZ; ++z)
            for (int y = m_MinY; y <= m_MaxY; ++y) {
                if (!HasFlag(x, y, z, CellFlags::Track)) continue;
                // Marks the cell itself and its 26 neighbours. `SetCellFlag` skips neighbours
                // outside the grid, and this flag does not widen the box, so the loop limits stay
                // fixed during the walk.
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dz = -1; dz <= 1; ++dz)
                            SetCellFlag(x + dx, y + dy, z + dz, CellFlags::TrackSurround, true);
            }
}

// Issues add up: a later, milder one does not clear `FoundFatalIssues`. A value outside the list
// counts as fatal but gets no entry in `IssueList`.
void BuiltTrack::SetIssue(IssueTypes type) {
    FoundIssues = true;
    if (IsFatal(type)) FoundFatalIssues = true;
    const int i = static_cast<int>(type);
    if (i >= 0 && i < IssueTypesCount) IssueList[static_cast<size_t>(i)] = true;
}

} // namespace Tandor
