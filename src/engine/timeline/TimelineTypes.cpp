/*
 * Makes the timeline and animation types known by name and ties their per-frame update to the
 * frame loop. Both functions keep their state in a function-local static, which is what makes
 * repeated calls work.
 */
#include "engine/timeline/TimelineTypes.h"

#include "engine/core/fields/TypeRegistry.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "engine/timeline/ActivationTrack.h"
#include "engine/timeline/Animator.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"

namespace Engine {

void AddTimelineFrameHooks() {
    static FrameLoop::HookId sHook = 0;
    // The id outlives the call, so a repeat call takes out the hook added last time before adding
    // a new one.
    FrameLoop::RemoveHook(sHook);
    sHook = FrameLoop::AddHook(FramePhase::Timelines, [] {
        Animator::TickAll(Time::DeltaTime());
        PlayableDirector::TickAll(Time::DeltaTime(), Time::UnscaledDeltaTime());
    });
}

void RegisterTimelineTypes() {
    // The lambda initialises a static, so the registrations run on the first call only.
    static const bool registered = [] {
        TypeRegistry& registry = TypeRegistry::Instance();
        RegisterAsset<TimelineAsset>("TimelineAsset");
        RegisterAsset<AnimationClip>("AnimationClip");
        RegisterComponent<PlayableDirector>("PlayableDirector");
        RegisterComponent<Animator>("Animator");
        // Owned parts of a timeline, named by Type inside it.
        registry.Register<TrackAsset>("TrackAsset");
        registry.Register<ActivationTrack>("ActivationTrack");
        registry.Register<PlayableAsset>("Clip");
        registry.Register<Marker>("Marker");
        return true;
    }();
    (void)registered;
}

} // namespace Engine
