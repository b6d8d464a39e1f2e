/*
 * Passes the object's position and rotation to the current audio system, and does nothing without
 * one.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Transform.h"

namespace Engine {

void AudioListener::LateUpdate() {
    if (AudioSystem* system = AudioSystem::Current())
        system->SetListener(GetTransform().Position(), GetTransform().Rotation());
}

} // namespace Engine
