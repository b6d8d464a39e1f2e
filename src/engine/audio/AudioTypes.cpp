#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioEmitter.h"
#include "engine/audio/AudioEventTrigger.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/fields/TypeRegistry.h"

namespace Engine {

void RegisterAudioTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Register<AudioEmitter>("AudioEmitter");
    registry.Register<AudioListener>("AudioListener");
    registry.Register<AudioEventTrigger>("AudioEventTrigger");
}

} // namespace Engine
