/*
 * Works out how large a chunk's cells are and where a chunk of given size and rotation sits on the
 * grid. The cell size comes from whichever owner is found above the chunk, so the same chunk works
 * in a library or in a built track.
 */
#include "track/tools/TrackChunk.h"

#include "track/tools/BuiltTrack.h"
#include "track/tools/TrackChunkLibrary.h"
#include "track/tools/TrackSegment.h"

#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace Tandor {

TrackChunkLibrary* TrackChunk::Library() const {
    return GetSceneObject().GetComponentInParent<TrackChunkLibrary>(true);
}
BuiltTrack* TrackChunk::GetBuiltTrack() const {
    return GetSceneObject().GetComponentInParent<BuiltTrack>(true);
}

// The library takes precedence over a built track; a chunk under neither uses 64.
float TrackChunk::GridSize() const {
    if (const TrackChunkLibrary* library = Library()) return library->GridSize;
    if (const BuiltTrack* built = GetBuiltTrack()) return built->GridSize;
    return 64;
}

namespace {
// Rotation leaves values such as 1.9999999, which a plain cast would cut to 1.
int RoundEven(float v) {
    return static_cast<int>(std::nearbyint(v));
}
} // namespace

// The sign is kept: a half turn makes a size of 2 into -2.
int TrackChunk::SizeXWorldSpace() const {
    const Engine::Vector3 v =
        GetTransform().Rotation() * Engine::Vector3(static_cast<float>(SizeX), 0, static_cast<float>(SizeZ));
    return RoundEven(v.x);
}

int TrackChunk::SizeZWorldSpace() const {
    const Engine::Vector3 v =
        GetTransform().Rotation() * Engine::Vector3(static_cast<float>(SizeX), 0, static_cast<float>(SizeZ));
    return RoundEven(v.z);
}

Engine::Matrix4x4 TrackChunk::GetPlacementTransform(int cellX, int cellY, int cellZ,
                                                    Engine::Vector3 rotation) const {
    const float g = GridSize();
    Engine::Vector3 p(g * static_cast<float>(cellX), g / 4 * static_cast<float>(cellY),
                      g * static_cast<float>(cellZ));
    const Engine::Quaternion r = Engine::Quaternion::Euler(rotation);
    const Engine::Vector3 size = r * Engine::Vector3(static_cast<float>(SizeX), 0, static_cast<float>(SizeZ));
    // An odd number of cells has its middle in a cell centre, an even number on a grid line. With
    // g = 64 and cellX = 3, a rotated width of 1 gives x = 192 + 32 = 224, and a width of 2 stays
    // at 192.
    if (RoundEven(std::abs(size.x)) % 2 == 1) p.x += g / 2;
    if (RoundEven(std::abs(size.z)) % 2 == 1) p.z += g / 2;
    return Engine::Matrix4x4::Translate(p) * Engine::Matrix4x4::Rotate(r);
}

} // namespace Tandor
