/// What the track tools can build with: the environments a layout may name, the segment
/// libraries, and the renames that bring old layouts up to date.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>
#include <vector>

namespace Tandor {

class TrackEnvironment;
class TrackSegmentLibrary;

class TrackEditorDB : public Engine::Component {
public:
    struct RenamePair {
        std::string From, To;
    };

    std::vector<Engine::Handle<TrackEnvironment>> TrackEnvironments;
    std::vector<Engine::Handle<TrackSegmentLibrary>> SegmentLibraries;
    std::vector<RenamePair> SegmentRenames;

    /// The database the tools loaded, or none: callers then go on without it.
    static TrackEditorDB* Get() { return sInstance.TryGet(); }
    static void SetInstance(TrackEditorDB* db) { sInstance = db; }

    void AddSegmentRename(std::string from, std::string to) {
        SegmentRenames.push_back({std::move(from), std::move(to)});
    }

private:
    static inline Engine::Handle<TrackEditorDB> sInstance;
};

/// Margins the builder works with.
struct TrackEditorTweaks {
    int TrackMarginCells = 4;
    float PylonMarginTop = 2;    ///< World units between a pylon's top and the road above it.
    float PylonMarginBottom = 2; ///< World units between a pylon's foot and the ground.
    static TrackEditorTweaks& Get() {
        static TrackEditorTweaks sTweaks;
        return sTweaks;
    }
};

} // namespace Tandor
