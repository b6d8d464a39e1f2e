/// One build of a track layout: the placed segments, a coarse grid of cells that tells every piece
/// what is around it, the track's extents, and the issues the build found.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Tandor {

class TrackSegment;
struct SerializedTrackData;

// Signed cell coordinates: a step in x or z is GridSize wide, a step in y is GridSizeY() high. Two
// cells are equal when x, y and z all match.
struct CellPos {
    int x = 0, y = 0, z = 0;
    bool operator==(const CellPos&) const = default;
};

class BuiltTrack : public Engine::Component {
public:
    // 64 cells with an offset of 32 leave room for -32 to 31 in x and in z. In y, 128 cells with
    // the same offset give -32 to 95, so there is more room to climb than to sink.
    static constexpr int MaxCellsXZ = 64;
    static constexpr int MaxCellsY = 128;
    static constexpr int CellsXZOffset = 32;
    static constexpr int CellsYOffset = 32;
    static constexpr int InitSize = 4;
    static constexpr int CellCount = MaxCellsXZ * MaxCellsXZ * MaxCellsY;

    // The values are bit positions, not masks: CellFlagToInt turns one into a single bit of the
    // cell's byte. A byte has positions 0 to 7, so two more flags fit before the uint8_t cells
    // have to grow.
    enum class CellFlags { Occupied = 0, Track = 1, TrackSurround = 2, Gap = 3, HazardX = 4, HazardZ = 5 };

    enum class IssueTypes {
        InvalidSegment = 0,
        InvalidStartLine = 1,
        InvalidFinishLine = 2,
        MissingStartLine = 3,
        MissingFinishLine = 4,
        CollidingSegment = 5,
        MismatchedSegment = 6,
        MisalignedSegment = 7,
        InvalidTrackEnvironment = 8,
        SceneLocalTrackEnvironment = 9,
        InvalidDressing = 10,
        CollidingDressing = 11,
        InaccurateSegmentRotation = 12,
        InaccurateSegmentPosition = 13,
    };
    // One more than the last IssueTypes value, 13 + 1 = 14, kept in step by hand. It sizes
    // IssueList, so a new issue needs a higher count here, or its value would index past the
    // array's end.
    static constexpr int IssueTypesCount = 14;
    static bool IsFatal(IssueTypes issue);
    static std::string_view IssueName(IssueTypes issue);

    static inline const Engine::Color ColorCodeNormal{0, 0, 0, 1};
    static inline const Engine::Color ColorCodeMagnetic{0, 0, 1, 1};

    CellPos StartPosition;
    int StartRotation = 0; ///< Quarter turns.
    std::vector<Engine::Handle<TrackSegment>> Segments;
    Engine::Handle<Engine::Transform> TrackSegments;
    Engine::Handle<Engine::Transform> TrackDressing;
    float GridSize = 64; ///< G, world units.
    bool Built = false;
    bool FoundIssues = false;
    bool FoundFatalIssues = false;
    bool FoundStartLine = false;
    bool FoundFinishLine = false;
    /// Nothing marks a track as looped yet: it is read by the missing-finish check only.
    bool IsLooped = false;
    std::array<bool, IssueTypesCount> IssueList{};
    /// Cells beyond the road kept inside the extents (the tools' track margin).
    int TrackMarginCells = 4;

    BuiltTrack();

    // A cell is four times as wide as it is high: a GridSize of 64 gives a height of 16.
    float GridSizeY() const { return GridSize * 0.25f; }
    int MinX() const { return m_MinX; }
    int MaxX() const { return m_MaxX; }
    int MinY() const { return m_MinY; }
    int MaxY() const { return m_MaxY; }
    int MinZ() const { return m_MinZ; }
    int MaxZ() const { return m_MaxZ; }

    // HazardX has the value 4, so its mask is 1 << 4 = 16. Masks can be joined with | to ask for
    // several flags at once in the overloads that take int flags.
    static int CellFlagToInt(CellFlags flag) { return 1 << static_cast<int>(flag); }
    static bool HasFlag(uint8_t flags, CellFlags flag) { return (flags & CellFlagToInt(flag)) != 0; }
    // One shared bit is enough: the mask 6 (Track and TrackSurround) matches a cell that has just
    // TrackSurround, as 4 & 6 = 4. A mask of 0 matches nothing.
    static bool HasFlag(uint8_t flags, int intFlags) { return (flags & intFlags) != 0; }
    static void SetFlag(uint8_t& flags, CellFlags flag, bool set);

    static bool InvalidCell(int x, int y, int z);
    static int CellToIndex(int x, int y, int z);
    uint8_t GetCellFlags(int x, int y, int z) const;

    int WorldToCellXZ(float p) const;
    int WorldToCellY(float p) const;
    CellPos WorldToCell(Engine::Vector3 position) const;
    float WorldToCellXZFloat(float p) const;
    float WorldToCellYFloat(float p) const;
    Engine::Vector3 WorldToCellFloat(Engine::Vector3 position) const;

    void SetCellFlag(int x, int y, int z, CellFlags flag, bool set);
    void SetCellFlag(CellPos cell, CellFlags flag, bool set) {
        SetCellFlag(cell.x, cell.y, cell.z, flag, set);
    }
    // The world position becomes a cell and goes on to the overload above, so the x, y, z version
    // does the writing for both.
    void SetCellFlag(Engine::Vector3 worldPos, CellFlags flag, bool set) {
        SetCellFlag(WorldToCell(worldPos), flag, set);
    }
    void SetCellFlagsPillar(int x, int z, int height, CellFlags flag, bool set);
    void SetCellFlagsBlock(const Engine::Matrix4x4& m, int sizeX, int height, int sizeZ, CellFlags flag,
                           bool set);

    bool HasFlag(int x, int y, int z, CellFlags flag) const { return HasFlag(x, y, z, CellFlagToInt(flag)); }
    // The enum version above makes a mask and calls this one, which fetches the cell's byte and
    // hands both to the static test.
    bool HasFlag(int x, int y, int z, int intFlags) const { return HasFlag(GetCellFlags(x, y, z), intFlags); }
    bool HasFlagWorldSpace(Engine::Vector3 worldPos, int intFlags) const;
    bool HasFlagWorldSpace(Engine::Vector3 worldPos, CellFlags flag) const {
        return HasFlagWorldSpace(worldPos, CellFlagToInt(flag));
    }
    bool HasFlag(const Engine::Matrix4x4& m, int sizeX, int height, int sizeZ, CellFlags flag) const {
        return HasFlag(m, sizeX, height, sizeZ, CellFlagToInt(flag));
    }
    bool HasFlag(const Engine::Matrix4x4& m, int sizeX, int height, int sizeZ, int flags) const;
    bool HasFlagWorldSpacePillarDown(Engine::Vector3 worldPos, float lowestY, int checkFlags) const;

    /// The walk's first cursor: the middle of the start cell's entry edge, at its floor, facing the
    /// start heading.
    Engine::Matrix4x4 GetStartTransform() const;
    void BuildStart(const SerializedTrackData& trackData);
    void AddTrackSegment(TrackSegment& segment);
    void MarkupTrackSurrounds();
    void SetIssue(IssueTypes type);

private:
    /// One byte of flags per cell; x fastest, then z, then y. 512 KiB, allocated once.
    std::vector<uint8_t> m_CellFlags;
    // A new track already spans -4 to 4 on each axis, so the extents are a proper range before a
    // segment is added.
    int m_MinX = -InitSize, m_MaxX = InitSize, m_MinY = -InitSize, m_MaxY = InitSize, m_MinZ = -InitSize,
        m_MaxZ = InitSize;
};

} // namespace Tandor
