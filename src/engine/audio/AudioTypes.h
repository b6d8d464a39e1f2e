/// Registers the sound components by name, so that content can name them.
#pragma once

namespace Engine {

/// Safe to call more than once. Names: "AudioEmitter", "AudioListener", "AudioEventTrigger".
void RegisterAudioTypes();

} // namespace Engine
