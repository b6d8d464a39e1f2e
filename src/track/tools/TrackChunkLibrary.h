/// Libraries of track pieces: a scene object whose children are templates, found by name.
#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tandor {

class TrackChunk;
class TrackSegment;

class TrackChunkLibrary : public Engine::Component {
public:
    float GridSize = 64; ///< Cell size G of its pieces, world units.

    /// The first chunk of that name on an active object, depth first, the library itself first.
    TrackChunk* FindChunk(std::string_view chunkId) const;
    /// Templates in a running scene are never shown or simulated.
    void Start() override;
};

class TrackSegmentLibrary : public TrackChunkLibrary {
public:
    std::vector<std::string> SegmentTags;

    TrackSegment* FindSegment(std::string_view segmentId) const;
    bool IsGapSegment(std::string_view segmentId) const;
};

class TrackDressingLibrary : public TrackChunkLibrary {};

} // namespace Tandor
