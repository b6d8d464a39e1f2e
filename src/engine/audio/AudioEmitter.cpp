/*
 * Ties a scene object to an emitter id in the current audio system. Posting, setting, reading and
 * stopping first call Id(), which makes the id on demand, and then test `mSystem`, which is null
 * while there is no system.
 */
#include "engine/audio/AudioEmitter.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

AudioEmitter& AudioEmitter::Of(SceneObject& object) {
    if (AudioEmitter* emitter = object.GetComponent<AudioEmitter>()) return *emitter;
    return object.AddComponent<AudioEmitter>();
}

EmitterId AudioEmitter::Id() {
    AudioSystem* system = AudioSystem::Current();
    // An id means something only to the system that made it. A new system gives a fresh one,
    // placed before its first event; parameters set in the old system do not come along.
    if (system != mSystem) {
        mSystem = system;
        mId = system ? system->CreateEmitter() : 0;
        if (system) system->SetEmitterPosition(mId, GetTransform().Position());
    }
    return mId;
}

bool AudioEmitter::PostEvent(std::string_view eventName) {
    const EmitterId id = Id();
    return mSystem && mSystem->PostEvent(eventName, id);
}

void AudioEmitter::SetParameter(std::string_view name, float value) {
    const EmitterId id = Id();
    if (mSystem) mSystem->SetParameter(name, value, id);
}

float AudioEmitter::GetParameter(std::string_view name) {
    const EmitterId id = Id();
    return mSystem ? mSystem->GetParameter(name, id) : 0;
}

void AudioEmitter::StopAll() {
    const EmitterId id = Id();
    if (mSystem) mSystem->StopAll(id);
}

void AudioEmitter::LateUpdate() {
    // Only an emitter already known to the current system is moved: one that never spoke has no voices.
    if (mSystem && mSystem == AudioSystem::Current())
        mSystem->SetEmitterPosition(mId, GetTransform().Position());
}

void AudioEmitter::OnDestroy() {
    // The remembered system may be gone, so it is used only while it is still the current one.
    if (mSystem && mSystem == AudioSystem::Current()) mSystem->DestroyEmitter(mId);
    mSystem = nullptr;
}

} // namespace Engine
