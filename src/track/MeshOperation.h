/// Flips the texture coordinates of its object's mesh on a private copy, so that one shared mesh can
/// stand in mirrored places (a left and a right chevron board) while the shared one stays as it is.
/// The moment it acts is data: at creation, at start, at the first enable, or when the track
/// builder dresses the segment that holds it.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {
class Mesh;
}

namespace Tandor {

class MeshOperation : public Engine::Component {
public:
    enum class Ops { FlipTexUCoord = 0, FlipTexVCoord = 1, FlipTexUVCoords = 2 };
    enum class ApplyTimes { AtCreation = 0, AtStart = 1, AtEnable = 2, TrackBuild = 3 };

    std::vector<Ops> Operations{Ops::FlipTexUCoord}; ///< Applied in order.
    ApplyTimes ApplyTime = ApplyTimes::TrackBuild;
    /// Set at the first attempt, mesh or not: the operations never run twice.
    bool m_Applied = false;

    /// Called by the segment dressing while a track is built.
    void OnTrackBuild();
    /// Copies the filter's shared mesh, keeping its name, and applies the operations to the copy.
    void ApplyMeshOperation();
    /// Mirrors the first texture-coordinate set within its own range; a mesh without one, or an
    /// unknown operation, is left as it is.
    static void ApplyMeshOperation(Engine::Mesh& mesh, Ops op);

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    static void Describe(Engine::FieldTable<MeshOperation>& fields) {
        fields.Add("Operations", &MeshOperation::Operations);
        fields.Add("ApplyTime", &MeshOperation::ApplyTime);
    }
};

} // namespace Tandor
