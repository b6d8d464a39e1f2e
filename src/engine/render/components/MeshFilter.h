/// Gives a scene object its mesh; the MeshRenderer beside it draws that mesh.
#pragma once

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine {

class MeshFilter : public Component {
public:
    /// Shared with every filter that uses the same mesh asset.
    std::shared_ptr<Mesh> SharedMesh;

    /// This filter's own mesh to edit: the shared one is copied on first use, so editing never
    /// changes other objects. None when there is no mesh.
    Mesh* GetMesh();

private:
    bool mOwnsCopy = false;
};

} // namespace Engine
