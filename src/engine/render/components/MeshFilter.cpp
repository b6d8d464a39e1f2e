/*
 * Makes a filter's mesh private before editing, copying again whenever another owner holds the
 * same pointer.
 */
#include "engine/render/components/MeshFilter.h"

namespace Engine {

Mesh* MeshFilter::GetMesh() {
    if (!SharedMesh) return nullptr;
    if (!mOwnsCopy || SharedMesh.use_count() > 1) {
        SharedMesh = std::make_shared<Mesh>(*SharedMesh);
        mOwnsCopy = true;
    }
    return SharedMesh.get();
}

} // namespace Engine
