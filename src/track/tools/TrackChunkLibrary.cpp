/*
 * Finds piece templates by name in the scene tree under a library object, with one recursive
 * helper serving chunks and segments alike.
 */
#include "track/tools/TrackChunkLibrary.h"

#include "track/tools/TrackChunk.h"
#include "track/tools/TrackSegment.h"

#include "engine/scene/SceneObject.h"

namespace Tandor {

namespace {
template <class T>
T* FindActive(Engine::SceneObject& object, std::string_view id) {
    if (!object.ActiveInHierarchy()) return nullptr;
    // A name match without the wanted component does not end the search: it goes on into that
    // object's children.
    if (object.Name == id)
        if (T* found = object.GetComponent<T>()) return found;
    for (size_t i = 0; i < object.ChildCount(); ++i)
        if (T* found = FindActive<T>(*object.GetChild(i), id)) return found;
    return nullptr;
}
} // namespace

TrackChunk* TrackChunkLibrary::FindChunk(std::string_view chunkId) const {
    return FindActive<TrackChunk>(GetSceneObject(), chunkId);
}

void TrackChunkLibrary::Start() {
    // From here on the library is inactive, so FindActive returns null at its first check.
    GetSceneObject().SetActive(false);
}

TrackSegment* TrackSegmentLibrary::FindSegment(std::string_view segmentId) const {
    return FindActive<TrackSegment>(GetSceneObject(), segmentId);
}

bool TrackSegmentLibrary::IsGapSegment(std::string_view segmentId) const {
    const TrackSegment* segment = FindSegment(segmentId);
    return segment && segment->IsGap;
}

} // namespace Tandor
