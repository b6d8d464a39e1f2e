/// A piece that fits the track's cell grid: its footprint in cells and its height in quarter cells.
/// The pivot is the centre of the footprint, at the bottom of its cells.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"

namespace Tandor {

class BuiltTrack;
class TrackChunkLibrary;

class TrackChunk : public Engine::Component {
public:
    static constexpr float GridSizeYRatio = 4;

    int SizeX = 1;  ///< Cells along the piece's own x.
    int SizeZ = 1;  ///< Cells along the piece's own z.
    int Height = 2; ///< Cells of G/4.

    TrackChunkLibrary* Library() const;
    BuiltTrack* GetBuiltTrack() const;
    /// The library's cell size, else the built track's, else 64.
    float GridSize() const;
    float GridSizeY() const { return GridSize() * 0.25f; }
    int SizeXWorldSpace() const;
    int SizeZWorldSpace() const;
    /// Where a piece of this footprint stands at a cell: odd footprints on cell centres, even ones
    /// on grid lines.
    Engine::Matrix4x4 GetPlacementTransform(int cellX, int cellY, int cellZ, Engine::Vector3 rotation) const;

    static void Describe(Engine::FieldTable<TrackChunk>& fields) {
        fields.Add("SizeX", &TrackChunk::SizeX);
        fields.Add("SizeZ", &TrackChunk::SizeZ);
        fields.Add("Height", &TrackChunk::Height);
    }
};

} // namespace Tandor
