/// Registers the timeline and animation types by name, so that content can name them.
#pragma once

namespace Engine {

/// Safe to call more than once. Names: "TimelineAsset", "TrackAsset", "ActivationTrack", "Clip" (a clip
/// asset that drives nothing), "Marker", "PlayableDirector", "AnimationClip", "Animator".
void RegisterTimelineTypes();

/// Hooks animators and directors into the frame loop's timeline phase: animators advance by the scaled
/// frame time, then each director by the clock its update mode names. Adds them again when called again
/// (after a frame-loop reset, say) without doubling them.
void AddTimelineFrameHooks();

} // namespace Engine
