/// A timeline track that scales the object it drives, for the little squash and pop of a button
/// or toggle. Each clip eases from one scale to another over its length; overlapping clips blend
/// by weight, and an object outside every clip keeps the scale it was left at.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/timeline/PlayableAsset.h"
#include "engine/timeline/TrackAsset.h"

namespace Tandor {

class WidgetScaleClip : public Engine::PlayableAsset {
public:
    float From = 1; ///< Uniform scale at the clip's start.
    float To = 1;   ///< Uniform scale at its end.

    std::unique_ptr<Engine::PlayableBehaviour> CreateBehaviour(Engine::PlayableGraph& graph,
                                                               Engine::Object* owner) override;
    static void Describe(Engine::FieldTable<WidgetScaleClip>& fields);
};

class WidgetScaleTrack : public Engine::TrackAsset {
public:
    std::unique_ptr<Engine::PlayableBehaviour>
    CreateTrackMixer(Engine::PlayableGraph& graph, Engine::Object* owner, int inputCount) override;
    static void Describe(Engine::FieldTable<WidgetScaleTrack>& fields) { fields.Base<Engine::TrackAsset>(); }
};

} // namespace Tandor
