/// Registers the timeline and animation types by name, so that content can name them.
#pragma once

namespace Engine {

/// Safe to call more than once. Names: "TimelineAsset", "Track", "ActivationTrack", "Clip" (a clip
/// asset that drives nothing), "Marker", "PlayableDirector", "AnimationClip", "Animator".
void RegisterTimelineTypes();

} // namespace Engine
