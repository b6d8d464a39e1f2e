/*
 * Turns the content's sound descriptions into WAV clips, remaking only what changed. Bake first
 * runs Check, which registers the audio types and gathers problems, and goes on only when that
 * list is empty. Each description is then hashed and compared with the stamp file kept beside the
 * clips: a match whose clip is still on disk is kept, anything else is synthesised and saved.
 * Leftover clips are deleted after that, and the stamp file is rewritten last.
 */
#include "engine/audio/SoundBaker.h"

#include "engine/audio/AudioTypes.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundDescription.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/WavFile.h"
#include "engine/scene/Resources.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

namespace Engine {

namespace fs = std::filesystem;

namespace {

// Bumped whenever the synthesiser's output changes, so that every clip is remade.
constexpr int SynthVersion = 1;
// Hidden, so that the content catalogue passes it by.
constexpr const char* StampFile = ".sounds.stamp";

// Hashes SynthVersion and the description's values into 16 hex digits. A value that affects the
// sound must be part of this text, or changing it would leave the old clip in place. The bars keep
// neighbours apart: 1 and 23 give 1|23, while 12 and 3 give 12|3.
std::string Fingerprint(const SoundDescription& d) {
    const std::string text =
        fmt::format("{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}", SynthVersion, d.SampleRate,
                    static_cast<int>(d.Kind), d.Duration, d.Frequency, fmt::join(d.Harmonics, ","),
                    fmt::join(d.Notes, ","), d.Cutoff, d.Roughness, d.Gain, d.Loop, d.Seed, d.Name);
    std::uint64_t hash = 1469598103934665603ull; // FNV-1a
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return fmt::format("{:016x}", hash);
}

// Reads pairs of name and hash split by whitespace. A missing file gives an empty map, so every
// clip is made again.
std::map<std::string, std::string> ReadStamps(const fs::path& path) {
    std::map<std::string, std::string> stamps;
    std::ifstream file(path);
    std::string name, hash;
    while (file >> name >> hash)
        stamps[name] = hash;
    return stamps;
}

/// Every asset of type T under the sound folder; a broken entry becomes a problem instead.
template <class T>
std::vector<T*> LoadAll(std::vector<std::string>& problems) {
    std::vector<T*> assets;
    std::vector<std::string> paths;
    try {
        paths = Resources::Locations<T>("audio");
    } catch (const std::exception& e) { // a content file that does not even parse
        problems.push_back(e.what());
        return assets;
    }
    // Each asset has its own try, so one broken entry doesn't hide the problems of the rest.
    for (const std::string& path : paths) {
        try {
            if (T* asset = Resources::Load<T>(path)) assets.push_back(asset);
        } catch (const std::exception& e) {
            problems.push_back(e.what());
        }
    }
    return assets;
}

} // namespace

std::vector<std::string> SoundBaker::Check() {
    // Done before the first load, so that content can name the audio types; Bake relies on this
    // call too.
    RegisterAudioTypes();
    std::vector<std::string> problems;
    std::set<std::string> described;
    // Descriptions go first, since the bank loop needs the full set of names.
    for (const SoundDescription* d : LoadAll<SoundDescription>(problems)) {
        if (!described.insert(d->Name).second)
            problems.push_back(fmt::format("sound {} is described twice ({})", d->Name, d->Path));
        for (std::string& p : d->Problems())
            problems.push_back(std::move(p));
    }
    // The first bank to use a name keeps it: if A and then B have the event Hit, the problem is
    // reported on B and names A.
    std::map<std::string, std::string> eventBanks; // event name to the bank that has it
    for (const SoundBank* bank : LoadAll<SoundBank>(problems)) {
        for (std::string& p : bank->Problems())
            problems.push_back(std::move(p));
        for (const SoundDefinition& sound : bank->Sounds)
            if (!described.count(sound.ClipName()))
                problems.push_back(fmt::format("bank {}: sound {} plays {}, which no description makes",
                                               bank->Name, sound.Name, sound.ClipName()));
        // With both banks loaded, one of two same-named events would never be heard.
        for (const auto& [event, actions] : bank->Events)
            if (auto [it, added] = eventBanks.emplace(event, bank->Name); !added)
                problems.push_back(
                    fmt::format("bank {}: event {} is also in bank {}", bank->Name, event, it->second));
    }
    // A file that does not parse is met once for each kind of asset looked for.
    std::vector<std::string> unique;
    for (std::string& problem : problems)
        if (std::find(unique.begin(), unique.end(), problem) == unique.end())
            unique.push_back(std::move(problem));
    return unique;
}

SoundBaker::Result SoundBaker::Bake(const fs::path& bakedContentRoot) {
    const std::vector<std::string> problems = Check();
    if (!problems.empty()) throw std::runtime_error(fmt::format("{}", fmt::join(problems, "\n")));

    std::vector<std::string> ignored;
    const std::vector<SoundDescription*> descriptions = LoadAll<SoundDescription>(ignored);
    const fs::path folder = bakedContentRoot / SoundClip::Folder;
    fs::create_directories(folder);
    const fs::path stampPath = folder / StampFile;
    std::map<std::string, std::string> stamps = ReadStamps(stampPath);

    Result result;
    std::set<std::string> made;
    for (const SoundDescription* d : descriptions) {
        const std::string print = Fingerprint(*d);
        const fs::path target = folder / (d->Name + ".wav");
        made.insert(target.filename().string());
        // A new name gets an empty stamp here, which never equals a 16-digit print, so its clip is
        // made. The file test remakes a clip that was deleted while its stamp stayed.
        if (stamps[d->Name] == print && fs::exists(target)) {
            ++result.Kept;
            continue;
        }
        WavFile::FromFloats(SoundSynth::Render(*d, d->SampleRate), d->SampleRate).Save(target);
        stamps[d->Name] = print;
        ++result.Written;
    }
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".wav" && !made.count(entry.path().filename().string())) {
            fs::remove(entry.path());
            // The stamp goes with the clip, so the stamp file doesn't keep the name of a removed
            // one.
            stamps.erase(entry.path().stem().string());
            ++result.Removed;
        }
    // Written only after the clips: if something throws earlier, the old stamps stay and changed
    // clips are made again next time.
    std::ofstream stamp(stampPath, std::ios::trunc);
    for (const auto& [name, print] : stamps)
        stamp << name << ' ' << print << '\n';
    return result;
}

} // namespace Engine
