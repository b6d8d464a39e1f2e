/*
 * Lets the resource catalogue load .wav files: the importer parses the bytes into a clip, and
 * parse errors pass to the caller.
 */
#include "engine/audio/SoundClip.h"

#include "engine/scene/Resources.h"

namespace Engine {

void SoundClip::RegisterImporter() {
    // The static's initialiser runs once, so later calls register nothing.
    static const bool registered = [] {
        Resources::AddImporter(
            ".wav", typeid(SoundClip),
            [](std::span<const uint8_t> bytes, const std::string& path) -> std::unique_ptr<Asset> {
                auto clip = std::make_unique<SoundClip>();
                clip->Data = WavFile::Parse(bytes, path);
                return clip;
            });
        return true;
    }();
    (void)registered;
}

} // namespace Engine
