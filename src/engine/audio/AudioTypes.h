/// Registers the sound components and assets by name, so that content can name them.
#pragma once

namespace Engine {

/// Safe to call more than once. Components "AudioEmitter", "AudioListener", "AudioEventTrigger"; assets
/// "SoundBank" and "SoundDescription"; ".wav" files become SoundClip assets.
void RegisterAudioTypes();

/// Hooks the current audio system's once-a-frame update into the frame loop, after the late updates
/// (where emitters and the listener report where they are). Safe to call again.
void AddAudioFrameHooks();

} // namespace Engine
