/// Builds segment templates from their descriptions: the road with kerbs and walls, its collision
/// source, and the named dressing children the placement rules show or hide.
#pragma once

#include "track/tools/SegmentDescription.h"

namespace Engine {
class SceneObject;
}

namespace Tandor {

class TrackSegmentLibrary;

class SegmentFactory {
public:
    /// A library object holding one template per description, built in edit mode.
    static TrackSegmentLibrary& BuildLibrary(const std::vector<SegmentDescription>& descriptions,
                                             float gridSize, const std::string& name = "SegmentLibrary");
    static Engine::SceneObject& BuildSegment(const SegmentDescription& description, float gridSize,
                                             Engine::SceneObject& parent);
};

} // namespace Tandor
