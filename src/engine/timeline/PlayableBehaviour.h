/// The scripted part of a playable: a clip's behaviour or a track's mixer, called as the graph evaluates.
#pragma once

#include "engine/timeline/FrameInfo.h"

namespace Engine {

class Object;
class Playable;

class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;

    virtual void OnGraphStart(Playable&) {}
    virtual void OnGraphStop(Playable&) {}
    /// The playable's clip has become current (playback entered its range, extrapolation included).
    virtual void OnBehaviourPlay(Playable&, const FrameInfo&) {}
    /// The playable's clip is no longer current, or the graph stopped while it was.
    virtual void OnBehaviourPause(Playable&, const FrameInfo&) {}
    virtual void PrepareFrame(Playable&, const FrameInfo&) {}
    /// playerData is the object bound to the track, or null when nothing is bound.
    virtual void ProcessFrame(Playable&, const FrameInfo&, Object* playerData) { (void)playerData; }
    virtual void OnPlayableDestroy(Playable&) {}
};

} // namespace Engine
