/*
 * Makes the sound components and assets known by name and ties the current audio system to the
 * frame loop; both functions keep a static so that they can be called again.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioEmitter.h"
#include "engine/audio/AudioEventTrigger.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundDescription.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Template.h"

namespace Engine {

void AddAudioFrameHooks() {
    static FrameLoop::HookId sHook = 0;
    // Drops the hook of an earlier call first, so that calling again leaves one update a frame
    // instead of two.
    FrameLoop::RemoveHook(sHook);
    sHook = FrameLoop::AddHook(FramePhase::LateUpdate, [] {
        // Looked up every frame, so a system replaced or shut down later is not reached through an
        // old pointer.
        if (AudioSystem* system = AudioSystem::Current()) system->Update();
    });
}

void RegisterAudioTypes() {
    static const bool registered = [] {
        RegisterComponent<AudioEmitter>("AudioEmitter");
        RegisterComponent<AudioListener>("AudioListener");
        RegisterComponent<AudioEventTrigger>("AudioEventTrigger");
        RegisterAsset<SoundBank>("SoundBank");
        RegisterAsset<SoundDescription>("SoundDescription");
        RegisterAsset<SoundClip>("SoundClip");
        SoundClip::RegisterImporter();
        return true;
    }();
    (void)registered;
}

} // namespace Engine
