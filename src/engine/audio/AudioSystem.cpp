/*
 * Plays the sounds of loaded banks through OpenAL, driven by named events and parameters.
 * PostEvent finds the event in a bank and runs its actions, which start or stop voices or set
 * parameters; a parameter change recomputes gain, pitch and place of the voices it may touch. The
 * system has to be initialised before banks are loaded, since clips are uploaded only when a
 * device is open. Without one it runs silent: events, parameters and loops are still tracked, but
 * nothing is heard. Update has to run regularly to clear away voices that have finished.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundClip.h"
#include "engine/scene/Resources.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <map>
#include <vector>

namespace Engine {

namespace {

// Set by both ways of initialising, even when they end up silent, and cleared by the shutdown of
// the system it points to.
AudioSystem* sCurrent = nullptr;

/// Parameters are set every frame: only a name seen for the first time costs an allocation.
void Store(std::map<std::string, float, std::less<>>& values, std::string_view name, float value) {
    auto found = values.find(name);
    if (found != values.end())
        found->second = value;
    else
        values.emplace(std::string(name), value);
}

/// OpenAL is right-handed with -z ahead; the engine is left-handed with +z ahead.
void ToAl(const Vector3& v, ALfloat out[3]) {
    // A point at (1, 2, 3) becomes (1, 2, -3). Positions and directions both go through here, so
    // they stay consistent.
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

/// A loaded bank's own copy of its asset's data, so that the catalogue may let the asset go.
struct LoadedBank {
    std::string Name;
    std::vector<SoundParameterDefinition> Parameters;
    std::vector<SoundDefinition> Sounds;
    OrderedMap<std::string, std::vector<SoundAction>> Events;
    std::map<std::string, ALuint, std::less<>> Buffers; ///< By sound name; none when silent.

    // The pointer leads into `Sounds` and is kept by voices, so that list must not change once the
    // bank is loaded.
    const SoundDefinition* FindSound(std::string_view name) const {
        for (const SoundDefinition& sound : Sounds)
            if (sound.Name == name) return &sound;
        return nullptr;
    }
};

// Points into its bank without owning it, so a voice has to be gone before its bank is.
struct Voice {
    const SoundDefinition* Sound = nullptr;
    const LoadedBank* Bank = nullptr;
    EmitterId Emitter = 0;
    ALuint Source = 0;       ///< 0 when silent.
    std::uint64_t Order = 0; ///< When it started, for stealing the oldest.
};

struct Emitter {
    Vector3 Position;
    std::map<std::string, float, std::less<>> Parameters;
};

} // namespace

struct AudioSystem::Impl {
    ALCdevice* Device = nullptr;
    ALCcontext* Context = nullptr;
    LPALCRENDERSAMPLESSOFT RenderSamples = nullptr;
    int Rate = 0;
    bool Silent = true;
    // Ordered by name: where two banks define the same event or parameter, the first name in order
    // decides.
    std::map<std::string, std::unique_ptr<LoadedBank>, std::less<>> Banks;
    std::vector<Voice> Voices;
    std::map<EmitterId, Emitter> Emitters;
    std::map<std::string, float, std::less<>> Global;
    // Starts at 1 because 0 stands for no emitter, as in global parameters and sounds without a
    // place.
    EmitterId NextEmitter = 1;
    std::uint64_t NextOrder = 1;

    // The emitter's own value wins over the global one, and that over a bank's default. With a
    // global 0.5 and a default of 1, an emitter that set nothing gets 0.5. A name known nowhere
    // gives 0, except for the volume.
    float Parameter(std::string_view name, EmitterId emitter) const {
        if (emitter != 0) {
            auto e = Emitters.find(emitter);
            if (e != Emitters.end()) {
                auto p = e->second.Parameters.find(name);
                if (p != e->second.Parameters.end()) return p->second;
            }
        }
        auto g = Global.find(name);
        if (g != Global.end()) return g->second;
        for (const auto& [bankName, bank] : Banks)
            for (const SoundParameterDefinition& definition : bank->Parameters)
                if (definition.Name == name) return definition.Default;
        return name == VolumeParameter ? DefaultVolume : 0;
    }

    /// A set value is held inside the range that a loaded bank gives the parameter.
    float Clamp(std::string_view name, float value) const {
        // NaN has to go first, as std::clamp would let it through. After that, 150 in a range of 0
        // to 100 is held at 100, while a parameter no loaded bank defines keeps its value.
        if (!std::isfinite(value)) value = 0;
        for (const auto& [bankName, bank] : Banks)
            for (const SoundParameterDefinition& definition : bank->Parameters)
                if (definition.Name == name) return std::clamp(value, definition.Min, definition.Max);
        return value;
    }

    // Starts from the sound's base values each time, so repeated calls do not add up: a gain of
    // 0.8 with two modulations that evaluate to 0.5 gives 0.2 however often it runs.
    void Apply(const Voice& voice) const {
        if (!voice.Source) return;
        float gain = voice.Sound->Gain, pitch = voice.Sound->Pitch;
        for (const SoundModulation& m : voice.Sound->GainBy)
            gain *= m.Evaluate(Parameter(m.Parameter, voice.Emitter));
        for (const SoundModulation& m : voice.Sound->PitchBy)
            pitch *= m.Evaluate(Parameter(m.Parameter, voice.Emitter));
        // OpenAL rejects a negative gain and a pitch that is not above zero, so both are bounded
        // before they are set.
        alSourcef(voice.Source, AL_GAIN, std::max(0.0f, gain));
        alSourcef(voice.Source, AL_PITCH, std::clamp(pitch, 0.05f, 16.0f));
        ALfloat position[3] = {0, 0, 0};
        const bool placed = voice.Sound->Spatial && voice.Emitter != 0;
        if (placed) {
            auto e = Emitters.find(voice.Emitter);
            if (e != Emitters.end()) ToAl(e->second.Position, position);
        }
        // A sound without a place is positioned relative to the listener at distance 0, so it
        // stays at the ear wherever the listener goes.
        alSourcei(voice.Source, AL_SOURCE_RELATIVE, placed ? AL_FALSE : AL_TRUE);
        alSourcefv(voice.Source, AL_POSITION, position);
    }

    void ApplyVolume() const {
        if (Silent) return;
        // Volume runs from 0 to 100 and listener gain from 0 to 1, so 75 becomes 0.75. The clamp
        // also covers a value that no bank's range has limited.
        alListenerf(AL_GAIN, std::clamp(Parameter(VolumeParameter, 0), 0.0f, 100.0f) / 100.0f);
    }

    // Deleting the source also detaches its buffer, which OpenAL will not delete while a source
    // uses it. The zeroed id makes a second release harmless.
    void Release(Voice& voice) {
        if (voice.Source) {
            alSourceStop(voice.Source);
            alDeleteSources(1, &voice.Source);
            voice.Source = 0;
        }
    }

    template <typename Pred>
    void StopWhere(Pred pred) {
        // Judged once per voice: releasing changes what a predicate on the source would see.
        std::erase_if(Voices, [&](Voice& voice) {
            if (!pred(voice)) return false;
            Release(voice);
            return true;
        });
    }

    void Play(const LoadedBank& bank, const SoundDefinition& sound, EmitterId emitter) {
        // A loop already sounding on this emitter keeps going rather than doubling up.
        if (sound.Loop)
            for (const Voice& voice : Voices)
                if (voice.Sound == &sound && voice.Emitter == emitter) return;
        if (static_cast<int>(Voices.size()) >= MaxVoices) {
            // The oldest one-shot gives way first: a loop that stops is missed for as long as it would
            // have played.
            auto oldest = Voices.end();
            // With a loop of order 1 and one-shots of orders 2 and 3, the loop is picked first,
            // then replaced by 2 for being a one-shot, and 3 is not older than 2. So 2 goes. Only
            // when all voices are loops does the oldest loop go.
            for (auto v = Voices.begin(); v != Voices.end(); ++v)
                if (oldest == Voices.end() ||
                    (v->Sound->Loop == oldest->Sound->Loop ? v->Order < oldest->Order : !v->Sound->Loop))
                    oldest = v;
            Release(*oldest);
            Voices.erase(oldest);
        }
        Voice voice{&sound, &bank, emitter, 0, NextOrder++};
        if (!Silent) {
            auto buffer = bank.Buffers.find(sound.Name);
            if (buffer == bank.Buffers.end() || buffer->second == 0) return;
            alGenSources(1, &voice.Source);
            // A device has a limited number of sources; when none can be made, the sound is
            // skipped and no voice is recorded.
            if (alGetError() != AL_NO_ERROR) {
                voice.Source = 0;
                return;
            }
            alSourcei(voice.Source, AL_BUFFER, static_cast<ALint>(buffer->second));
            alSourcei(voice.Source, AL_LOOPING, sound.Loop ? AL_TRUE : AL_FALSE);
            alSourcef(voice.Source, AL_REFERENCE_DISTANCE, std::max(0.01f, sound.ReferenceDistance));
            // Applied before playing, so that the first samples already have the right gain, pitch
            // and position.
            Apply(voice);
            alSourcePlay(voice.Source);
        } else if (!sound.Loop) {
            return; // with nothing to hear, a one-shot is over at once
        }
        // Loops are recorded in silent mode too, so IsPlaying and PlayingCount answer for them
        // without a device.
        Voices.push_back(voice);
    }

    // Emitter 0 refreshes all voices, because a global value may reach a voice on any emitter that
    // has not set its own.
    void Refresh(EmitterId emitter) const {
        for (const Voice& voice : Voices)
            if (emitter == 0 || voice.Emitter == emitter) Apply(voice);
    }
};

AudioSystem::AudioSystem() : mImpl(std::make_unique<Impl>()) {}

AudioSystem::~AudioSystem() {
    Shutdown();
}

AudioSystem* AudioSystem::Current() {
    return sCurrent;
}

// False means silent, not unusable: banks and events still work afterwards. Banks loaded earlier
// are dropped by the shutdown at the start and have to be loaded again.
bool AudioSystem::Initialise() {
    Shutdown();
    sCurrent = this;
    mImpl->Device = alcOpenDevice(nullptr);
    if (mImpl->Device) mImpl->Context = alcCreateContext(mImpl->Device, nullptr);
    if (!mImpl->Context || !alcMakeContextCurrent(mImpl->Context)) {
        AudioLog("No sound device could be opened; the game runs without sound.");
        Shutdown();
        // Shutdown has just cleared the current system, so it is set again for the silent run.
        sCurrent = this;
        return false;
    }
    ALCint rate = 0;
    alcGetIntegerv(mImpl->Device, ALC_FREQUENCY, 1, &rate);
    mImpl->Rate = rate;
    mImpl->Silent = false;
    // Sounds nearer than their reference distance play at full gain; at twice that distance, with
    // OpenAL's default rolloff, the gain is halved.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    mImpl->ApplyVolume();
    return true;
}

// Opens a device that sends nothing to the speakers: the mix is fetched through Render. The
// functions come from an OpenAL Soft extension and are looked up at run time, so a library without
// them ends in silent mode.
bool AudioSystem::InitialiseLoopback(int sampleRate) {
    Shutdown();
    sCurrent = this;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    mImpl->RenderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (open && mImpl->RenderSamples) mImpl->Device = open(nullptr);
    // Pairs of name and value closed by a 0. Stereo floats have to match the interleaved buffer
    // that Render fills.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    if (mImpl->Device) mImpl->Context = alcCreateContext(mImpl->Device, attributes);
    if (!mImpl->Context || !alcMakeContextCurrent(mImpl->Context)) {
        AudioLog("The loopback sound device could not be opened; running without sound.");
        Shutdown();
        sCurrent = this;
        return false;
    }
    mImpl->Rate = sampleRate;
    mImpl->Silent = false;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    mImpl->ApplyVolume();
    return true;
}

// Takes things down in order of use: voices, buffers, context, device. Emitters and parameters
// stay, so ids remain valid and a global volume is applied again by the next initialisation.
// Calling it twice does no harm.
void AudioSystem::Shutdown() {
    Impl& s = *mImpl;
    s.StopWhere([](const Voice&) { return true; });
    for (auto& [name, bank] : s.Banks)
        for (auto& [sound, buffer] : bank->Buffers)
            if (buffer) alDeleteBuffers(1, &buffer);
    s.Banks.clear();
    if (s.Context) {
        // A context must not be current while it is destroyed.
        if (alcGetCurrentContext() == s.Context) alcMakeContextCurrent(nullptr);
        alcDestroyContext(s.Context);
    }
    if (s.Device) alcCloseDevice(s.Device);
    s.Context = nullptr;
    s.Device = nullptr;
    s.RenderSamples = nullptr;
    s.Silent = true;
    s.Rate = 0;
    if (sCurrent == this) sCurrent = nullptr;
}

bool AudioSystem::IsSilent() const {
    return mImpl->Silent;
}

// Loads all or nothing: the bank joins the others only after its last clip is uploaded, and on
// failure the buffers made so far are deleted. A bank already loaded counts as success.
bool AudioSystem::LoadBank(std::string_view name) {
    Impl& s = *mImpl;
    if (s.Banks.count(name)) return true;
    RegisterAudioTypes();
    auto bank = std::make_unique<LoadedBank>();
    try {
        const std::string path = "audio/" + std::string(name);
        const SoundBank* asset = Resources::Load<SoundBank>(path);
        if (!asset) throw std::runtime_error("the content has no sound bank " + path);
        bank->Name = std::string(name);
        bank->Parameters = asset->Parameters;
        bank->Sounds = asset->Sounds;
        bank->Events = asset->Events;
        if (!s.Silent)
            for (const SoundDefinition& sound : bank->Sounds) {
                const std::string clipPath = std::string(SoundClip::Folder) + "/" + sound.ClipName();
                const SoundClip* clip = Resources::Load<SoundClip>(clipPath);
                if (!clip) throw std::runtime_error("sound " + sound.Name + " has no baked clip " + clipPath);
                const WavFile& wav = clip->Data;
                ALuint buffer = 0;
                alGenBuffers(1, &buffer);
                alBufferData(buffer, AL_FORMAT_MONO16, wav.Samples.data(),
                             static_cast<ALsizei>(wav.Samples.size() * sizeof(std::int16_t)), wav.SampleRate);
                if (alGetError() != AL_NO_ERROR) {
                    // This buffer is not yet in the bank's map, so the handler below would miss
                    // it.
                    alDeleteBuffers(1, &buffer);
                    throw std::runtime_error("sound " + sound.Name + " could not be uploaded");
                }
                bank->Buffers[sound.Name] = buffer;
            }
    } catch (const std::exception& e) {
        for (auto& [sound, buffer] : bank->Buffers)
            alDeleteBuffers(1, &buffer);
        AudioLog("Sound bank " + std::string(name) + " was not loaded: " + e.what());
        return false;
    }
    s.Banks.emplace(std::string(name), std::move(bank));
    // The new bank may bring a default for the volume, which counts as long as no global value was
    // set.
    s.ApplyVolume();
    return true;
}

void AudioSystem::UnloadBank(std::string_view name) {
    Impl& s = *mImpl;
    auto found = s.Banks.find(name);
    if (found == s.Banks.end()) return;
    const LoadedBank* bank = found->second.get();
    // Voices point into the bank and their sources hold its buffers, so they have to go first.
    s.StopWhere([bank](const Voice& voice) { return voice.Bank == bank; });
    for (auto& [sound, buffer] : found->second->Buffers)
        if (buffer) alDeleteBuffers(1, &buffer);
    s.Banks.erase(found);
}

bool AudioSystem::IsBankLoaded(std::string_view name) const {
    return mImpl->Banks.count(name) > 0;
}

// Ids count up and are not handed out again, so a stale id finds nothing instead of another
// object's emitter.
EmitterId AudioSystem::CreateEmitter() {
    const EmitterId id = mImpl->NextEmitter++;
    mImpl->Emitters[id];
    return id;
}

void AudioSystem::DestroyEmitter(EmitterId emitter) {
    // Id 0 would otherwise stop the sounds that were posted without an emitter.
    if (emitter == 0) return;
    StopAll(emitter);
    mImpl->Emitters.erase(emitter);
}

void AudioSystem::SetEmitterPosition(EmitterId emitter, const Vector3& position) {
    auto found = mImpl->Emitters.find(emitter);
    if (found == mImpl->Emitters.end()) return;
    found->second.Position = position;
    // Moves the voices already sounding on this emitter along with it.
    mImpl->Refresh(emitter);
}

void AudioSystem::SetListener(const Vector3& position, const Quaternion& rotation) {
    if (mImpl->Silent) return;
    ALfloat p[3], orientation[6];
    ToAl(position, p);
    // OpenAL takes the orientation as six numbers, the forward direction followed by up.
    ToAl(rotation * Vector3::Forward(), orientation);
    ToAl(rotation * Vector3::Up(), orientation + 3);
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, orientation);
}

// The hook hears of every post, even one that then fails for an unknown emitter or event. The
// first bank that has the event handles it alone. True means the event was found, not that a sound
// started.
bool AudioSystem::PostEvent(std::string_view eventName, EmitterId emitter) {
    if (OnPostEvent) OnPostEvent(eventName, emitter);
    Impl& s = *mImpl;
    if (emitter != 0 && !s.Emitters.count(emitter)) return false;
    for (const auto& [bankName, bank] : s.Banks)
        for (const auto& [name, actions] : bank->Events) {
            if (name != eventName) continue;
            for (const SoundAction& action : actions) {
                // An action does one thing: when several members are filled, the order is Play,
                // Stop, StopAll, Set.
                if (!action.Play.empty()) {
                    if (const SoundDefinition* sound = bank->FindSound(action.Play))
                        s.Play(*bank, *sound, emitter);
                } else if (!action.Stop.empty()) {
                    s.StopWhere(
                        [&](const Voice& v) { return v.Emitter == emitter && v.Sound->Name == action.Stop; });
                } else if (action.StopAll) {
                    StopAll(emitter);
                } else if (!action.Set.empty()) {
                    SetParameter(action.Set, action.Value, emitter);
                }
            }
            return true;
        }
    return false;
}

// Clamps to the banks loaded now, stores the value and updates the voices it affects. Values for
// an unknown emitter are dropped.
void AudioSystem::SetParameter(std::string_view name, float value, EmitterId emitter) {
    Impl& s = *mImpl;
    value = s.Clamp(name, value);
    if (emitter == 0) {
        Store(s.Global, name, value);
        if (name == VolumeParameter) s.ApplyVolume();
    } else {
        auto found = s.Emitters.find(emitter);
        if (found == s.Emitters.end()) return;
        Store(found->second.Parameters, name, value);
    }
    s.Refresh(emitter);
}

float AudioSystem::GetParameter(std::string_view name, EmitterId emitter) const {
    return mImpl->Parameter(name, emitter);
}

void AudioSystem::StopAll() {
    mImpl->StopWhere([](const Voice&) { return true; });
}

// Emitter 0 matches only voices posted without an emitter; the overload without arguments stops
// everything.
void AudioSystem::StopAll(EmitterId emitter) {
    mImpl->StopWhere([emitter](const Voice& voice) { return voice.Emitter == emitter; });
}

// Drops voices whose source has played to its end; until then they count towards the voice limit.
// Silent loops have no source to ask and stay until they are stopped.
void AudioSystem::Update() {
    mImpl->StopWhere([](const Voice& voice) {
        if (!voice.Source) return false;
        ALint state = AL_STOPPED;
        alGetSourcei(voice.Source, AL_SOURCE_STATE, &state);
        return state == AL_STOPPED;
    });
}

int AudioSystem::PlayingCount() const {
    return static_cast<int>(mImpl->Voices.size());
}

bool AudioSystem::IsPlaying(std::string_view sound, EmitterId emitter) const {
    for (const Voice& voice : mImpl->Voices)
        if (voice.Emitter == emitter && voice.Sound->Name == sound) return true;
    return false;
}

void AudioSystem::Render(std::span<float> interleavedStereo) {
    if (mImpl->RenderSamples && mImpl->Device) {
        // The size is counted in frames of two floats, so a span of 1024 floats asks for 512
        // frames.
        mImpl->RenderSamples(mImpl->Device, interleavedStereo.data(),
                             static_cast<ALCsizei>(interleavedStereo.size() / 2));
        return;
    }
    // Without a loopback device the buffer is filled with silence, so the caller never reads old
    // samples.
    std::fill(interleavedStereo.begin(), interleavedStereo.end(), 0.0f);
}

// The rate of the open device, or 0 while silent.
int AudioSystem::SampleRate() const {
    return mImpl->Rate;
}

} // namespace Engine
