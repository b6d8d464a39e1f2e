/// Collision geometry of a segment template before it is baked: the road's top faces and the
/// wall pieces as eight-corner blocks, all in the object's own space.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstddef>
#include <vector>

namespace Tandor {

class TrackCollisionSource : public Engine::Component {
public:
    struct WallBlock {
        /// Corners by (start or end, inner or outer, bottom or top), at `CornerIndex`.
        std::vector<Engine::Vector3> Corners = std::vector<Engine::Vector3>(8);
        /// s·4 + o·2 + t, each 0 or 1.
        static size_t CornerIndex(int s, int o, int t) {
            return static_cast<size_t>(s) * 4 + static_cast<size_t>(o) * 2 + static_cast<size_t>(t);
        }
        bool StartIsSeam = false; ///< The start face touches the block before it.
        bool EndIsSeam = false;
        static void Describe(Engine::FieldTable<WallBlock>& fields) {
            fields.Add("Corners", &WallBlock::Corners);
            fields.Add("StartIsSeam", &WallBlock::StartIsSeam);
            fields.Add("EndIsSeam", &WallBlock::EndIsSeam);
        }
    };

    std::vector<Engine::Vector3> GroundVertices;
    std::vector<int> GroundTriangles;
    std::vector<WallBlock> Walls;

    static void Describe(Engine::FieldTable<TrackCollisionSource>& fields) {
        fields.Add("GroundVertices", &TrackCollisionSource::GroundVertices);
        fields.Add("GroundTriangles", &TrackCollisionSource::GroundTriangles);
        fields.Add("Walls", &TrackCollisionSource::Walls);
    }
};

/// Turns every collision source below a root into baked shapes on the same objects, each shape on
/// an object tagged for the race's collision world.
class TrackCollisionBaker {
public:
    struct Result {
        int GroundShapes = 0;
        int WallShapes = 0;
        int WallHulls = 0;
    };
    /// Throws std::runtime_error when a wall block does not make a valid hull.
    static Result Bake(Engine::SceneObject& root);
};

} // namespace Tandor
