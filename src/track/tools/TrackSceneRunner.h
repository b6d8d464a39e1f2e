/// Marks the object that runs a tool scene (the collision debug scenes, the track viewer), so that
/// the tools can tell their own scaffolding from what they show. No data, no behaviour.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"

namespace Tandor {

class TrackSceneRunner : public Engine::Component {
public:
    static void Describe(Engine::FieldTable<TrackSceneRunner>&) {}
};

/// The runner of a collision debug scene.
class TrackCollisionDebugger : public TrackSceneRunner {
public:
    static void Describe(Engine::FieldTable<TrackCollisionDebugger>& fields) {
        fields.Base<TrackSceneRunner>();
    }
};

} // namespace Tandor
