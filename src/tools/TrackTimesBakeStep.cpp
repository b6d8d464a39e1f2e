#include "tools/TrackTimesBakeStep.h"

#include "tools/DriveCommand.h"
#include "tools/TrackBakeStep.h"

#include "race/ghosts/format/GhostFileService.h"

#include "engine/core/Files.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>

namespace Tandor::Tools {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

/// Raised whenever the way times are taken from the runs changes.
constexpr int kTimesBakeVersion = 1;
/// How much slower than bronze qualifying is, by tier: the first tier forgives the most.
constexpr std::array<double, 4> kQualifyingFactor = {1.35, 1.3, 1.25, 1.2};
/// Bronze is never closer to gold than this.
constexpr double kBronzeOverGold = 1.1;
/// A reckless run qualifies on the first tier with this much to spare.
constexpr double kRecklessMargin = 1.05;
constexpr int kTutorialGhosts = 3;

int RoundUp(double ms, int step) {
    return static_cast<int>(std::ceil(ms / step)) * step;
}

std::string TierLabel(const std::string& tierId) {
    return tierId.empty() ? std::string("no tier") : tierId;
}

struct TrackEntry {
    std::string Id;
    std::string Scene;
    int TierIndex = 0;
};

void WriteGhost(const Ghost& ghost, const fs::path& file) {
    std::optional<std::vector<std::uint8_t>> bytes = GhostFileService::SerializeToBytes(ghost);
    if (!bytes) throw std::runtime_error("cannot encode the ghost for " + file.string());
    fs::create_directories(file.parent_path());
    if (!Engine::Files::WriteBytes(file, *bytes)) throw std::runtime_error("cannot write " + file.string());
}

DriveResult Run(const fs::path& scene, const std::string& trackId, const std::string& player,
                Autopilot::Styles style, int attempt) {
    DriveOptions options;
    options.Scene = scene.string();
    options.TrackId = trackId;
    options.PlayerId = player;
    options.Style = style;
    options.Attempt = attempt;
    return Drive(options);
}

} // namespace

TrackTimes TimesFor(const MeasuredTrack& run) {
    TrackTimes t;
    const int gold = RoundUp(run.Gold, 100);
    const int bronze = RoundUp(std::max<double>(run.Careful, gold * kBronzeOverGold), 100);
    const int silver = RoundUp((gold + bronze) / 2.0, 100);
    const size_t tier = static_cast<size_t>(std::clamp(run.TierIndex, 0, 3));
    double qualifying = bronze * kQualifyingFactor[tier];
    if (run.TierIndex <= 0 && run.Reckless > 0)
        qualifying = std::max(qualifying, run.Reckless * kRecklessMargin);
    t.QualifyingTime = RoundUp(qualifying, 1000);
    t.MedalTimes = {bronze, silver, gold};
    // Spaced evenly in ratio, so that a second is worth more rating near the record than far from it.
    const double record = std::max(1, std::min(run.Record, gold));
    t.SkillRatings.resize(100);
    for (int i = 0; i < 100; ++i) {
        const double at = record * std::pow(t.QualifyingTime / record, i / 99.0);
        int ms = static_cast<int>(std::lround(at));
        if (i > 0) ms = std::max(ms, t.SkillRatings[static_cast<size_t>(i - 1)] + 1);
        t.SkillRatings[static_cast<size_t>(i)] = ms;
    }
    t.SkillRatings.front() = static_cast<int>(record);
    return t;
}

void BakeTrackTimes(const ContentPaths& paths, std::ostream& out) {
    const fs::path titleFile = paths.Source / "server" / "title-data.json";
    const std::optional<std::string> titleText = Engine::Files::ReadText(titleFile);
    if (!titleText) throw std::runtime_error(titleFile.string() + ": cannot be read");
    Json title;
    try {
        title = Json::parse(*titleText);
    } catch (const std::exception& e) {
        throw std::runtime_error(titleFile.string() + ": " + e.what());
    }
    const std::string benchmark =
        title.value("/Parameters/BenchmarkId"_json_pointer, std::string("Autopilot"));

    std::vector<std::string> tierOrder;
    if (title.contains("Tiers") && title["Tiers"].is_object())
        for (auto& [id, tier] : title["Tiers"].items())
            tierOrder.push_back(id);
    std::vector<TrackEntry> tracks;
    if (title.contains("Tracks") && title["Tracks"].is_object())
        for (auto& [id, track] : title["Tracks"].items()) {
            TrackEntry e;
            e.Id = id;
            e.Scene = track.is_object() ? track.value("SceneName", id) : id;
            const std::string tier = track.is_object() ? track.value("TierId", std::string()) : std::string();
            auto at = std::find(tierOrder.begin(), tierOrder.end(), tier);
            e.TierIndex = at == tierOrder.end() ? 0 : static_cast<int>(at - tierOrder.begin());
            tracks.push_back(e);
        }

    const fs::path scenes = paths.Baked / "tracks";
    const fs::path timesFile = paths.Baked / "server" / "track-times.json";
    const fs::path stampFile = paths.Baked / "server" / "track-times.inputs";
    std::string key = fmt::format("{}:{}:{}", kTimesBakeVersion, BakeProgramStamp(), *titleText);
    for (const std::string& scene : {std::string("tutorial")})
        key += Engine::Files::ReadText(scenes / (scene + ".inputs")).value_or("-");
    for (const TrackEntry& t : tracks)
        key += Engine::Files::ReadText(scenes / (t.Scene + ".inputs")).value_or("-");
    if (fs::exists(timesFile) && Engine::Files::ReadText(stampFile).value_or("") == key) {
        out << "times: kept\n";
        return;
    }

    const fs::path ghosts = paths.Baked / "ghosts";
    std::error_code ec;
    fs::remove_all(ghosts, ec);
    // Filled apart and put together at the end: members of an ordered object move as it grows.
    Json trackTimes = Json::object(), ratings = Json::object(), legends = Json::object();
    std::vector<std::string> failed;
    const std::string legendName = title.value("WorldRecordFallbackName", std::string("Gridmark Series"));

    for (const TrackEntry& track : tracks) {
        const fs::path scene = scenes / (track.Scene + ".tscene");
        if (!fs::exists(scene)) {
            failed.push_back(track.Id + ": no baked scene " + track.Scene);
            continue;
        }
        std::optional<DriveResult> gold, record;
        for (int attempt = 0; attempt < Autopilot::AttemptCount(); ++attempt) {
            DriveResult r = Run(scene, track.Id, benchmark, Autopilot::Styles::Racing, attempt);
            if (!r.Clean || !r.RecordedGhost) continue;
            if (!gold) gold = r;
            if (!record || r.Time < record->Time) record = r;
            // The record is the best of a couple of clean runs; more would only slow the bake.
            if (attempt >= gold->Attempt + 2) break;
        }
        if (!gold) {
            failed.push_back(track.Id + ": the autopilot found no clean run with every drift");
            continue;
        }
        const DriveResult careful = Run(scene, track.Id, benchmark, Autopilot::Styles::Careful, 0);
        const DriveResult reckless = Run(scene, track.Id, benchmark, Autopilot::Styles::Reckless, 0);
        MeasuredTrack m;
        m.Id = track.Id;
        m.TierIndex = track.TierIndex;
        m.Gold = gold->Time;
        m.Record = record->Time;
        m.Careful = careful.Finished ? careful.Time : gold->Time;
        m.Reckless = reckless.Finished ? reckless.Time : -1;
        const TrackTimes times = TimesFor(m);

        WriteGhost(*record->RecordedGhost, ghosts / "campaign" / (track.Id + ".ghost"));
        WriteGhost(*gold->RecordedGhost, ghosts / "gold" / (track.Id + ".ghost"));
        Json entry = Json::object();
        entry["QualifyingTime"] = times.QualifyingTime;
        entry["MedalTimes"] = times.MedalTimes;
        trackTimes[track.Id] = std::move(entry);
        ratings[track.Id] = times.SkillRatings;
        Json legend = Json::object();
        legend["Id"] = benchmark;
        legend["Name"] = legendName;
        legend["RaceType"] = "Campaign";
        legend["Time"] = record->Time;
        legends[track.Id] = std::move(legend);
        out << fmt::format("times: {} ({}): record {}, medals {}/{}/{}, qualifying {}\n", track.Id,
                           TierLabel(track.TierIndex < static_cast<int>(tierOrder.size())
                                         ? tierOrder[static_cast<size_t>(track.TierIndex)]
                                         : ""),
                           record->Time, times.MedalTimes[0], times.MedalTimes[1], times.MedalTimes[2],
                           times.QualifyingTime);
    }

    // The tutorial's test race takes its k-th ghost for event k: their times rise with k.
    const fs::path tutorial = scenes / "tutorial.tscene";
    if (fs::exists(tutorial)) {
        std::vector<Ghost> runs;
        for (const DriveResult& r :
             {Run(tutorial, "tutorial", benchmark, Autopilot::Styles::Racing, -1),
              Run(tutorial, "tutorial", benchmark, Autopilot::Styles::Racing, Autopilot::AttemptCount() - 1),
              Run(tutorial, "tutorial", benchmark, Autopilot::Styles::Careful, 0)})
            if (r.Finished && r.RecordedGhost) runs.push_back(*r.RecordedGhost);
        std::sort(runs.begin(), runs.end(), [](const Ghost& a, const Ghost& b) { return a.Time < b.Time; });
        runs.erase(std::unique(runs.begin(), runs.end(),
                               [](const Ghost& a, const Ghost& b) { return a.Time == b.Time; }),
                   runs.end());
        if (static_cast<int>(runs.size()) < kTutorialGhosts)
            failed.push_back("tutorial: fewer than three finished runs of different times");
        for (int k = 0; k < std::min<int>(kTutorialGhosts, static_cast<int>(runs.size())); ++k) {
            Ghost ghost = runs[static_cast<size_t>(k)];
            ghost.RaceType = "Tutorial";
            WriteGhost(ghost, ghosts / "tutorial" / fmt::format("{}.ghost", k + 1));
            out << fmt::format("times: tutorial ghost {}: {}\n", k + 1, ghost.Time);
        }
    }

    if (!failed.empty()) {
        fs::remove(stampFile, ec);
        std::string message;
        for (const std::string& f : failed)
            message += (message.empty() ? "" : "\n") + f;
        throw std::runtime_error(message);
    }
    Json measured = Json::object();
    measured["//"] = "Generated by the bake from the autopilot's runs on each track; not to be edited.";
    measured["Tracks"] = std::move(trackTimes);
    measured["TrackSkillRatings"] = std::move(ratings);
    measured["TrackLegendGhosts"] = std::move(legends);
    fs::create_directories(timesFile.parent_path());
    if (!Engine::Files::WriteText(timesFile, measured.dump(2) + "\n"))
        throw std::runtime_error("cannot write " + timesFile.string());
    Engine::Files::WriteText(stampFile, key);
}

} // namespace Tandor::Tools
