/*
 * Posts the configured event through the object's emitter, which is added on the first post; an
 * empty event name posts nothing and adds no emitter.
 */
#include "engine/audio/AudioEventTrigger.h"

#include "engine/audio/AudioEmitter.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

void AudioEventTrigger::Describe(FieldTable<AudioEventTrigger>& fields) {
    fields.Add("Event", &AudioEventTrigger::Event);
    fields.Add("PostOnStart", &AudioEventTrigger::PostOnStart);
}

bool AudioEventTrigger::Post() {
    if (Event.empty()) return false;
    return AudioEmitter::Of(GetSceneObject()).PostEvent(Event);
}

void AudioEventTrigger::Start() {
    if (PostOnStart) Post();
}

} // namespace Engine
