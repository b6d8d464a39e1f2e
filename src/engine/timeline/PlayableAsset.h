/// Data placed on a timeline clip that makes the clip's behaviour when a director builds its graph.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/timeline/PlayableBehaviour.h"

#include <memory>
#include <optional>

namespace Engine {

class Object;
class PlayableGraph;

class PlayableAsset {
public:
    virtual ~PlayableAsset() = default;

    /// A fresh behaviour for one clip of one graph; owner is the director's object (may be null).
    virtual std::unique_ptr<PlayableBehaviour> CreateBehaviour(PlayableGraph& graph, Object* owner);

    /// Seconds the asset lasts by itself, used by clips that leave their duration unset.
    virtual std::optional<double> NaturalDuration() const { return std::nullopt; }

    /// No fields of its own; derived assets list theirs after `fields.Base<PlayableAsset>()`.
    static void Describe(FieldTable<PlayableAsset>&) {}
};

} // namespace Engine
