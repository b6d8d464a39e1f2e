/// A block of cells that an environment takes (or frees again) before the road is placed.
#pragma once

#include "track/tools/TrackChunk.h"

namespace Tandor {

class TrackVolume : public TrackChunk {
public:
    enum class VolumeTypes { Occupied = 0, UnOccupied = 1 };
    VolumeTypes VolumeType = VolumeTypes::Occupied;
    int Priority = 0; ///< Higher priorities are applied later and win.

    static void Describe(Engine::FieldTable<TrackVolume>& fields) {
        fields.Base<TrackChunk>();
        fields.Add("VolumeType", &TrackVolume::VolumeType);
        fields.Add("Priority", &TrackVolume::Priority);
    }
};

} // namespace Tandor
