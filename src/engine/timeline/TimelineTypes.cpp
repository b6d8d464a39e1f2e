#include "engine/timeline/TimelineTypes.h"

#include "engine/core/fields/TypeRegistry.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "engine/timeline/ActivationTrack.h"
#include "engine/timeline/Animator.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"

namespace Engine {

void AddTimelineFrameHooks() {
    static FrameLoop::HookId sHook = 0;
    FrameLoop::RemoveHook(sHook);
    sHook = FrameLoop::AddHook(FramePhase::Timelines, [] {
        Animator::TickAll(Time::DeltaTime());
        PlayableDirector::TickAll(Time::DeltaTime(), Time::UnscaledDeltaTime());
    });
}

void RegisterTimelineTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Register<TimelineAsset>("TimelineAsset");
    registry.Register<TrackAsset>("Track");
    registry.Register<ActivationTrack>("ActivationTrack");
    registry.Register<PlayableAsset>("Clip");
    registry.Register<Marker>("Marker");
    registry.Register<PlayableDirector>("PlayableDirector");
    registry.Register<AnimationClip>("AnimationClip");
    registry.Register<Animator>("Animator");
}

} // namespace Engine
