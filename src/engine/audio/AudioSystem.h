/// The game's sound: banks loaded by name, events posted on emitters, named parameters, a master volume.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

/// Identifies what a sound belongs to, normally one scene object. 0 is the listener itself: its sounds are
/// never placed in the world, and parameters set on it are global.
using EmitterId = std::uint64_t;

class AudioSystem {
public:
    /// The global parameter that sets the master volume, 0 … 100.
    static constexpr std::string_view VolumeParameter = "Volume";
    static constexpr float DefaultVolume = 100;
    static constexpr int MaxVoices = 48;

    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Opens the default sound device. Without one the system runs silent, says so once in the log, and
    /// returns false; every call still works.
    bool Initialise();
    /// Renders into memory instead of a device, at sampleRate, as stereo floats; see Render.
    bool InitialiseLoopback(int sampleRate);
    void Shutdown();
    bool IsSilent() const;
    /// The system initialised last and not yet shut down; null when there is none.
    static AudioSystem* Current();

    /// Loads the content catalogue's SoundBank "audio/<name>" and the baked clips of its sounds. Loading a
    /// loaded bank does nothing. False, and logged, on failure.
    bool LoadBank(std::string_view name);
    /// Stops the bank's sounds and frees them.
    void UnloadBank(std::string_view name);
    bool IsBankLoaded(std::string_view name) const;

    /// A new emitter, placed at the origin until moved.
    EmitterId CreateEmitter();
    /// Stops the emitter's sounds and forgets its parameters. Unknown ids are ignored.
    void DestroyEmitter(EmitterId emitter);
    void SetEmitterPosition(EmitterId emitter, const Vector3& position);
    void SetListener(const Vector3& position, const Quaternion& rotation);

    /// Runs the event's actions on the emitter. False, without a message, for an event no loaded bank has.
    bool PostEvent(std::string_view eventName, EmitterId emitter = 0);
    /// A value on one emitter, or globally on emitter 0; emitter values win over global ones.
    void SetParameter(std::string_view name, float value, EmitterId emitter = 0);
    /// The value a sound on the emitter would use: the emitter's, the global one, the bank's default, or 0.
    float GetParameter(std::string_view name, EmitterId emitter = 0) const;

    void StopAll();
    void StopAll(EmitterId emitter);

    /// Once a frame: frees finished one-shot voices.
    void Update();
    /// Voices that are sounding, over all emitters. Without a device only loops count: a one-shot is over
    /// as soon as it is posted.
    int PlayingCount() const;
    bool IsPlaying(std::string_view sound, EmitterId emitter) const;

    /// Loopback only: fills frames of interleaved stereo samples. Silence on other outputs.
    void Render(std::span<float> interleavedStereo);
    int SampleRate() const;

    /// Called for every event posted, known or not; for tools and tests that watch what the game asks for.
    std::function<void(std::string_view eventName, EmitterId emitter)> OnPostEvent;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace Engine
