#include "engine/audio/SoundBaker.h"

#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundDescription.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/WavFile.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace Engine {

namespace fs = std::filesystem;

namespace {

// Bumped whenever the synthesiser's output changes, so that every sound is remade.
constexpr int SynthVersion = 1;
constexpr const char* StampFile = ".sounds.stamp";

std::string Fingerprint(const SoundDescription& d, int rate) {
    const std::string text =
        fmt::format("{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}", SynthVersion, rate, static_cast<int>(d.Kind),
                    d.Duration, d.Frequency, fmt::join(d.Harmonics, ","), fmt::join(d.Notes, ","), d.Cutoff,
                    d.Roughness, d.Gain, d.Loop, d.Seed, d.Name);
    std::uint64_t hash = 1469598103934665603ull; // FNV-1a
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return fmt::format("{:016x}", hash);
}

std::map<std::string, std::string> ReadStamps(const fs::path& path) {
    std::map<std::string, std::string> stamps;
    std::ifstream file(path);
    std::string name, hash;
    while (file >> name >> hash)
        stamps[name] = hash;
    return stamps;
}

std::vector<fs::path> BankFiles(const fs::path& sourceFolder) {
    std::vector<fs::path> files;
    const fs::path folder = sourceFolder / SoundBaker::BanksFolder;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".yaml") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

std::vector<std::string> SoundBaker::Check(const fs::path& sourceFolder) {
    std::vector<std::string> problems;
    std::set<std::string> files;
    try {
        for (const SoundDescription& d : SoundDescription::LoadList(sourceFolder / DescriptionsFile))
            files.insert(d.Name + ".wav");
    } catch (const std::exception& e) {
        problems.push_back(e.what());
        return problems;
    }
    std::map<std::string, std::string> eventBanks; // event name to the bank that has it
    for (const fs::path& path : BankFiles(sourceFolder)) {
        try {
            const SoundBank bank = SoundBank::Load(path);
            // With two banks loaded, one of two same-named events would never be heard.
            for (const SoundEventDefinition& event : bank.Events)
                if (auto [it, added] = eventBanks.emplace(event.Name, bank.Name); !added)
                    problems.push_back(fmt::format("{}:1: event '{}' is also in bank '{}'", path.string(),
                                                   event.Name, it->second));
            for (const SoundDefinition& sound : bank.Sounds)
                if (!files.count(sound.File))
                    problems.push_back(fmt::format("{}:1: sound '{}' plays '{}', which no description makes",
                                                   path.string(), sound.Name, sound.File));
        } catch (const std::exception& e) {
            problems.push_back(e.what());
        }
    }
    return problems;
}

SoundBaker::Result SoundBaker::Bake(const fs::path& sourceFolder, const fs::path& outputFolder) {
    const std::vector<std::string> problems = Check(sourceFolder);
    if (!problems.empty()) throw std::runtime_error(fmt::format("{}", fmt::join(problems, "\n")));

    int rate = 48000;
    const std::vector<SoundDescription> list =
        SoundDescription::LoadList(sourceFolder / DescriptionsFile, &rate);
    fs::create_directories(outputFolder / BanksFolder);
    const fs::path stampPath = outputFolder / StampFile;
    std::map<std::string, std::string> stamps = ReadStamps(stampPath);

    Result result;
    for (const SoundDescription& d : list) {
        const std::string print = Fingerprint(d, rate);
        const fs::path target = outputFolder / (d.Name + ".wav");
        if (stamps[d.Name] == print && fs::exists(target)) {
            ++result.Kept;
            continue;
        }
        WavFile::FromFloats(SoundSynth::Render(d, rate), rate).Save(target);
        stamps[d.Name] = print;
        ++result.Written;
    }
    {
        std::ofstream stamp(stampPath, std::ios::trunc);
        for (const auto& [name, print] : stamps)
            stamp << name << ' ' << print << '\n';
    }
    for (const fs::path& bank : BankFiles(sourceFolder)) {
        const fs::path target = outputFolder / BanksFolder / bank.filename();
        if (fs::exists(target) && ReadText(target) == ReadText(bank)) continue;
        fs::copy_file(bank, target, fs::copy_options::overwrite_existing);
        ++result.Written;
    }
    return result;
}

} // namespace Engine
