/// The markers that view timelines carry: segment starts, playback commands, and events for the
/// screens' code and the sound glue.
#pragma once
#include "engine/timeline/Marker.h"
#include "engine/timeline/PlayableDirector.h"

#include <string>

namespace Vantle {

/// Starts the segment `Name` at its time.
class TimelineSegmentMarker : public Engine::Marker {
public:
    std::string Name;
    Engine::DirectorWrapMode WrapMode = Engine::DirectorWrapMode::None;
    static void Describe(Engine::FieldTable<TimelineSegmentMarker>& fields);
};

/// Plays the segment `Name` when reached.
class PlayCommandMarker : public Engine::Marker {
public:
    std::string Name;
    static void Describe(Engine::FieldTable<PlayCommandMarker>& fields);
};

class PauseCommandMarker : public Engine::Marker {
public:
    static void Describe(Engine::FieldTable<PauseCommandMarker>& fields);
};

/// Ends the active segment as its wrap mode says.
class StopCommandMarker : public Engine::Marker {
public:
    static void Describe(Engine::FieldTable<StopCommandMarker>& fields);
};

/// For the listeners of screens and widgets.
class TimelineEventMarker : public Engine::Marker {
public:
    std::string Name;
    static void Describe(Engine::FieldTable<TimelineEventMarker>& fields);
};

/// Names the sound to post.
class AudioEventMarker : public Engine::Marker {
public:
    std::string AudioClipName;
    static void Describe(Engine::FieldTable<AudioEventMarker>& fields);
};

} // namespace Vantle
