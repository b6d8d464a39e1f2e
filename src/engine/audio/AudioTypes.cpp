#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioEmitter.h"
#include "engine/audio/AudioEventTrigger.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/fields/TypeRegistry.h"
#include "engine/scene/FrameLoop.h"

namespace Engine {

void AddAudioFrameHooks() {
    static FrameLoop::HookId sHook = 0;
    FrameLoop::RemoveHook(sHook);
    sHook = FrameLoop::AddHook(FramePhase::LateUpdate, [] {
        if (AudioSystem* system = AudioSystem::Current()) system->Update();
    });
}

void RegisterAudioTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Register<AudioEmitter>("AudioEmitter");
    registry.Register<AudioListener>("AudioListener");
    registry.Register<AudioEventTrigger>("AudioEventTrigger");
}

} // namespace Engine
