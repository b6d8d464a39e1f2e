/// Something that hears the markers a director passes while it plays.
#pragma once

namespace Engine {

class Marker;
class PlayableDirector;

class INotificationReceiver {
public:
    virtual ~INotificationReceiver() = default;

    /// Called once for each marker that playback reaches, in time order, after the frame's evaluation.
    /// The receiver may pause, seek or give the director another asset from here.
    virtual void OnNotify(PlayableDirector& origin, const Marker& marker) = 0;
};

} // namespace Engine
