#include "tools/TrackTimesBakeStep.h"

#include "tools/DriveCommand.h"
#include "tools/TrackBakeStep.h"

#include "race/ghosts/format/GhostFileService.h"

#include "engine/core/Files.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string_view>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace Tandor::Tools {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

/// Raised whenever the way times are taken from the runs changes.
constexpr int kTimesBakeVersion = 3;
/// How much slower than bronze qualifying is, by tier: the first tier forgives the most.
constexpr std::array<double, 4> kQualifyingFactor = {1.35, 1.3, 1.25, 1.2};
/// Bronze is never closer to gold than this.
constexpr double kBronzeOverGold = 1.15;
/// Gold is never closer to the record than this: the game's frames are not always 60 a second,
/// and a run of the record's variant does not repeat it to the millisecond.
constexpr double kGoldOverRecord = 1.03;
/// Nor further than this: on a tight track the middle run can be one that bounced from wall to
/// wall all the way round, and a gold as slow as that asks for nothing.
constexpr double kGoldCeilingOverRecord = 1.10;
/// A reckless run qualifies on the first tier with this much to spare.
constexpr double kRecklessMargin = 1.05;
constexpr int kTutorialGhosts = 3;
/// Metres an uploaded run may start from the record's start and end from its end.
constexpr double kGeometryRadius = 25;

int RoundUp(double ms, int step) {
    return static_cast<int>(std::ceil(ms / step)) * step;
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
    std::string error;
    if (!Engine::Files::WriteBytes(file, *bytes, &error)) throw std::runtime_error(error);
}

DriveResult Run(const fs::path& scene, const std::string& trackId, const std::string& player,
                Autopilot::Styles style, int attempt) {
    DriveOptions options;
    // The race screen's controls accelerate by themselves, so a player slows only by braking:
    // times measured lifting off the throttle would be far slower than anyone drives.
    options.AsPlayer = true;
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
    const double typical =
        std::clamp<double>(run.Gold, run.Record * kGoldOverRecord, run.Record * kGoldCeilingOverRecord);
    const int gold = RoundUp(typical, 100);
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

namespace {

/// The environment a child bake gets: which track it measures and where it writes what it found.
constexpr const char* kOnlyTrack = "TANDOR_TIMES_TRACK";
constexpr const char* kResultFile = "TANDOR_TIMES_RESULT";

/// Runs `<this program> bake` on one track and returns what it wrote. A race hub wired many times
/// over in one process stops driving as a fresh one does, so every track is raced in a process
/// of its own; that also keeps the runs of one track independent of the tracks before it.
std::optional<Json> MeasureInChild(const std::string& trackId, const fs::path& resultFile,
                                   std::ostream& out) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) throw std::runtime_error("cannot find the running program to measure the times");
    fs::remove(resultFile, ec);
    out.flush();
    std::string program = exe.string(), command = "bake";
    char* argv[] = {program.data(), command.data(), nullptr};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!std::string_view(*e).starts_with(kOnlyTrack) && !std::string_view(*e).starts_with(kResultFile))
            env.emplace_back(*e);
    env.push_back(std::string(kOnlyTrack) + "=" + trackId);
    env.push_back(std::string(kResultFile) + "=" + resultFile.string());
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        throw std::runtime_error("cannot start " + program + " to measure the times");
    int status = 0;
    if (waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    const std::optional<std::string> text = Engine::Files::ReadText(resultFile);
    if (!text) return std::nullopt;
    try {
        return Json::parse(*text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

namespace {

/// Races one track as a player must, the throttle held on: a careful lap and one run of each of
/// the autopilot's ways of keeping its speed. A run that fell off the course would have been
/// restarted in the game, so only the others count. The fastest is the record and the middle one
/// gold, so that gold asks for a good run rather than the best the autopilot ever did.
Json MeasureTrack(const TrackEntry& track, const fs::path& scenes, const std::string& benchmark,
                  const std::string& legendName, const fs::path& ghosts, std::ostream& out) {
    const fs::path scene = scenes / (track.Scene + ".tscene");
    if (!fs::exists(scene)) throw std::runtime_error(track.Id + ": no baked scene " + track.Scene);
    std::vector<DriveResult> runs;
    const DriveResult careful = Run(scene, track.Id, benchmark, Autopilot::Styles::Careful, 0);
    std::vector<DriveResult> tried = {careful};
    for (int attempt : Autopilot::SpeedAttempts())
        tried.push_back(Run(scene, track.Id, benchmark, Autopilot::Styles::Racing, attempt));
    for (DriveResult& r : tried)
        if (r.Finished && r.Respawns == 0 && r.RecordedGhost) runs.push_back(std::move(r));
    std::erase_if(runs, [](const DriveResult& r) { return r.RecordedGhost->Frames.empty(); });
    if (runs.empty()) throw std::runtime_error(track.Id + ": the autopilot finished no run");
    std::sort(runs.begin(), runs.end(),
              [](const DriveResult& a, const DriveResult& b) { return a.Time < b.Time; });
    const DriveResult& record = runs.front();
    const DriveResult* gold = &runs[(runs.size() - 1) / 2];
    const DriveResult reckless = Run(scene, track.Id, benchmark, Autopilot::Styles::Reckless, 0);
    MeasuredTrack m;
    m.Id = track.Id;
    m.TierIndex = track.TierIndex;
    m.Gold = gold->Time;
    m.Record = record.Time;
    m.Careful = careful.Finished && careful.Respawns == 0 ? careful.Time : gold->Time;
    m.Reckless = reckless.Finished ? reckless.Time : -1;
    const TrackTimes times = TimesFor(m);
    // The gold ghost is raced against for gold: when gold came down to its ceiling, it is the
    // slowest run that still finishes within it (the record always does).
    while (gold != &runs.front() && gold->Time > times.MedalTimes[2])
        --gold;

    WriteGhost(*record.RecordedGhost, ghosts / "campaign" / (track.Id + ".ghost"));
    WriteGhost(*gold->RecordedGhost, ghosts / "gold" / (track.Id + ".ghost"));
    Json result = Json::object();
    result["Times"] = Json::object();
    result["Times"]["QualifyingTime"] = times.QualifyingTime;
    result["Times"]["MedalTimes"] = times.MedalTimes;
    result["SkillRatings"] = times.SkillRatings;
    Json legend = Json::object();
    legend["Id"] = benchmark;
    legend["Name"] = legendName;
    legend["RaceType"] = "Campaign";
    legend["Time"] = record.Time;
    result["Legend"] = std::move(legend);
    // What the server holds uploads to: a run starts on the grid and ends at the finish, as the
    // record did; and its computer drivers' times are set off the record.
    const Engine::Vector3 grid = record.RecordedGhost->Frames.front().Position,
                          finish = record.RecordedGhost->Frames.back().Position;
    // Another run may cross the line anywhere across the road, a road's width from where the
    // record did: the radius allows for that, and still refuses a run that is nowhere near.
    result["Geometry"] = {{"Grid", {grid.x, grid.y, grid.z}},
                          {"Finish", {finish.x, finish.y, finish.z}},
                          {"Radius", kGeometryRadius}};
    result["Reference"] = record.Time;
    out << fmt::format("times: {}: {} of {} runs finished; record {}, medals {}/{}/{}, qualifying {}\n",
                       track.Id, runs.size(), tried.size(), record.Time, times.MedalTimes[0],
                       times.MedalTimes[1], times.MedalTimes[2], times.QualifyingTime);
    return result;
}

/// The tutorial's test race of event k starts on grid slot k, at the head of that event's own
/// route, and races the k-th fastest ghost: each ghost is the autopilot's run from its slot, and
/// the routes are laid out so that their times rise with k. The lessons are driven on the same
/// self-accelerating controls as every race, so their ghosts are driven as a player drives: one
/// that lifted off for the bends would be a car the learner leaves behind at once.
void BakeTutorialGhosts(const fs::path& tutorial, const std::string& benchmark, const fs::path& ghosts,
                        std::ostream& out) {
    int previous = 0;
    for (int k = 0; k < kTutorialGhosts; ++k) {
        auto drive = [&](Autopilot::Styles style, int attempt) {
            DriveOptions options;
            options.AsPlayer = true;
            options.Scene = tutorial.string();
            options.TrackId = "tutorial";
            options.PlayerId = benchmark;
            options.Style = style;
            options.Attempt = attempt;
            options.StartGridOffset = k;
            return Drive(options);
        };
        // A route need not carry every drift zone of the track, so no run counts as clean: the
        // first that finishes without a wall is enough. With the throttle held on, the drifting
        // lessons' bends can be too quick for every racing variant; the careful lap, which takes
        // them without drifting, is tried last, and failing all, the run that met the fewest walls.
        std::vector<std::pair<Autopilot::Styles, int>> tries;
        for (int attempt : Autopilot::SpeedAttempts())
            tries.emplace_back(Autopilot::Styles::Racing, attempt);
        tries.emplace_back(Autopilot::Styles::Careful, 0);
        std::optional<DriveResult> best;
        for (const auto& [style, attempt] : tries) {
            DriveResult r = drive(style, attempt);
            if (!r.Finished || !r.RecordedGhost || r.Respawns > 0) continue;
            if (!best || r.WallHits < best->WallHits) best = std::move(r);
            if (best->WallHits == 0) break;
        }
        if (!best) throw std::runtime_error(fmt::format("tutorial: no finished run from grid slot {}", k));
        Ghost& ghost = *best->RecordedGhost;
        if (ghost.Time <= previous)
            throw std::runtime_error(
                fmt::format("tutorial: the route from grid slot {} is not slower than the one before", k));
        previous = ghost.Time;
        ghost.RaceType = "Tutorial";
        WriteGhost(ghost, ghosts / "tutorial" / fmt::format("{}.ghost", k + 1));
        out << fmt::format("times: tutorial ghost {}: {} ({} walls)\n", k + 1, ghost.Time, best->WallHits);
    }
}

} // namespace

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
    // The times are the car's: a change to its tuning, its controls or the race hub drives every
    // track again.
    for (const fs::path& file :
         {paths.Source / "race" / "RaceHub.yaml", paths.Source / "race" / "car" / "Car.yaml",
          paths.Source / "race" / "car" / "CarBody.yaml"})
        key += Engine::Files::ReadText(file).value_or("-");
    if (fs::exists(timesFile) && Engine::Files::ReadText(stampFile).value_or("") == key) {
        out << "times: kept\n";
        return;
    }

    const fs::path ghosts = paths.Baked / "ghosts";
    const std::string legendName = title.value("WorldRecordFallbackName", std::string("Gridmark Series"));
    std::error_code ec;

    // In a child: measure the one track asked for and leave.
    if (const char* only = std::getenv(kOnlyTrack)) {
        const char* resultFile = std::getenv(kResultFile);
        if (resultFile == nullptr) throw std::runtime_error("a child bake has nowhere to write its times");
        Json result = Json::object();
        if (std::string(only) == "tutorial") {
            BakeTutorialGhosts(scenes / "tutorial.tscene", benchmark, ghosts, out);
        } else {
            auto it =
                std::find_if(tracks.begin(), tracks.end(), [&](const TrackEntry& t) { return t.Id == only; });
            if (it == tracks.end())
                throw std::runtime_error(std::string("no track ") + only + " in the title data");
            result = MeasureTrack(*it, scenes, benchmark, legendName, ghosts, out);
        }
        if (!Engine::Files::WriteText(resultFile, result.dump()))
            throw std::runtime_error(std::string("cannot write ") + resultFile);
        return;
    }

    fs::remove_all(ghosts, ec);
    // Filled apart and put together at the end: members of an ordered object move as it grows.
    Json trackTimes = Json::object(), ratings = Json::object(), legends = Json::object(),
         geometry = Json::object(), references = Json::object();
    std::vector<std::string> failed;
    const fs::path resultFile = paths.Baked / "server" / "track-times.part";
    fs::create_directories(resultFile.parent_path());
    for (const TrackEntry& track : tracks) {
        std::optional<Json> result = MeasureInChild(track.Id, resultFile, out);
        if (!result || !result->contains("Times")) {
            failed.push_back(track.Id + ": could not be measured (see above)");
            continue;
        }
        trackTimes[track.Id] = (*result)["Times"];
        ratings[track.Id] = (*result)["SkillRatings"];
        legends[track.Id] = (*result)["Legend"];
        geometry[track.Id] = (*result)["Geometry"];
        references[track.Id] = (*result)["Reference"];
    }
    if (fs::exists(scenes / "tutorial.tscene") && !MeasureInChild("tutorial", resultFile, out))
        failed.push_back("tutorial: its ghosts could not be made (see above)");
    fs::remove(resultFile, ec);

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
    measured["TrackGeometry"] = std::move(geometry);
    measured["ReferenceTimes"] = std::move(references);
    if (!Engine::Files::WriteText(timesFile, measured.dump(2) + "\n"))
        throw std::runtime_error("cannot write " + timesFile.string());
    Engine::Files::WriteText(stampFile, key);
}

} // namespace Tandor::Tools
