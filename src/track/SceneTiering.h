/// Scales a loaded track scene to the device's tier: which renderers cast shadows and which groups
/// of objects show. Groups are found once, when the race has loaded.
#pragma once

#include "track/PerformanceTier.h"

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <optional>
#include <vector>

namespace Engine {
class MeshRenderer;
}

namespace Tandor {

/// A group of objects a tier may switch off: shown unless the tier culls its object's layer.
class TieringGroup : public Engine::Component {
public:
    void ApplyTiering(const PerformanceTier& tier);
    static void Describe(Engine::FieldTable<TieringGroup>&) {}
};

class SceneTiering : public Engine::Component {
public:
    /// Gathers every mesh renderer and tiering group on an active object of the loaded scenes.
    void OnRaceLoaded();
    /// Safe before OnRaceLoaded: nothing gathered yet means nothing to change.
    void ApplyTiering(const PerformanceTier& tier);
    void LateFrameUpdate(Engine::Vector3) {}

    static void Describe(Engine::FieldTable<SceneTiering>&) {}

private:
    std::vector<Engine::Handle<Engine::MeshRenderer>> mMeshRenderers;
    std::optional<std::vector<Engine::Handle<TieringGroup>>> mTieringGroups;
};

/// Merges the meshes of its active children into its own mesh, for fewer draw calls.
class MeshCombiner : public Engine::Component {
public:
    void Combine();
    static void Describe(Engine::FieldTable<MeshCombiner>&) {}
};

} // namespace Tandor
