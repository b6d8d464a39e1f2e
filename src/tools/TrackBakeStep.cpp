#include "tools/TrackBakeStep.h"

#include "track/TrackTypes.h"
#include "track/tools/TrackTool.h"

#include "engine/core/Files.h"
#include "engine/core/LogCapture.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateBinary.h"

#include <algorithm>
#include <fmt/format.h>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>

namespace Tandor::Tools {

namespace fs = std::filesystem;

namespace {

/// Raised whenever the way tracks are made changes, so that old scenes are rebuilt.
constexpr int kTrackBakeVersion = 1;

uint64_t Fnv(std::string_view text, uint64_t hash = 1469598103934665603ull) {
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

/// A scene baked before a baked type's fields changed is refused on load: bake it again then.
/// Empty when the scene reads back, else why it does not.
std::string WhyUnreadable(const fs::path& scene) {
    std::optional<std::vector<uint8_t>> bytes = Engine::Files::ReadBytes(scene);
    if (!bytes) return "cannot be read";
    try {
        Engine::LogCapture quiet(true);
        return Engine::ReadTemplateBinary(*bytes) ? "" : "holds no scene";
    } catch (const std::exception& e) {
        return e.what();
    }
}

/// The layout a baked file was made from: "a.tscene", "a.inputs" and "a_map.png" all come from "a".
std::optional<std::string> LayoutOf(const fs::path& file) {
    const std::string ext = file.extension().string();
    std::string stem = file.stem().string();
    if (ext == ".tscene" || ext == ".inputs") return stem;
    constexpr std::string_view kMap = "_map";
    if (ext == ".png" && stem.size() > kMap.size() && stem.ends_with(kMap))
        return stem.substr(0, stem.size() - kMap.size());
    return std::nullopt;
}

} // namespace

std::string BakeProgramStamp() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const auto size = fs::file_size(exe, ec);
    const auto time = fs::last_write_time(exe, ec).time_since_epoch().count();
    return fmt::format("{}:{}", size, time);
}

TrackBakeCounts BakeTracks(const ContentPaths& paths, std::ostream& out) {
    const TrackTool::Paths files = TrackTool::Paths::FromContent(paths.Source);
    const fs::path layouts = paths.Source / "tracks" / "layouts";
    const fs::path target = paths.Baked / "tracks";
    std::vector<fs::path> sources;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(layouts, ec))
        if (entry.path().extension() == ".tatd_xml") sources.push_back(entry.path());
    std::sort(sources.begin(), sources.end());
    const std::string shared = Engine::Files::ReadText(files.Segments).value_or("") +
                               Engine::Files::ReadText(files.Environments).value_or("") +
                               std::to_string(kTrackBakeVersion) + BakeProgramStamp();

    // Checking that a kept scene still reads needs the track's types, which otherwise only the tool
    // registers: the first layout in name order was always found unreadable and built again.
    RegisterTrackTypes();
    std::unique_ptr<TrackTool> tool;
    std::vector<std::string> failed;
    TrackBakeCounts counts;
    std::set<std::string> names;
    for (const fs::path& layout : sources) {
        const std::string name = layout.stem().string();
        names.insert(name);
        const fs::path scene = target / (name + ".tscene");
        const fs::path stamp = target / (name + ".inputs");
        const std::string key =
            fmt::format("{:016x}", Fnv(Engine::Files::ReadText(layout).value_or(""), Fnv(shared)));
        if (fs::exists(scene, ec) && Engine::Files::ReadText(stamp).value_or("") == key) {
            const std::string why = WhyUnreadable(scene);
            if (why.empty()) {
                ++counts.Kept;
                continue;
            }
            out << "tracks: " << name << " is baked again: " << why << "\n";
        }
        Engine::LogCapture quiet(true);
        if (!tool) tool = std::make_unique<TrackTool>(files);
        const TrackTool::Result result = tool->Build(layout);
        if (result.Fatal) {
            std::string issues;
            for (BuiltTrack::IssueTypes issue : result.Issues) {
                if (!issues.empty()) issues += ", ";
                issues += BuiltTrack::IssueName(issue);
            }
            failed.push_back(fmt::format("{}: {}", name, issues));
            // Without its stamp the old scene is never taken for this layout's.
            fs::remove(stamp, ec);
            continue;
        }
        std::string error;
        if (!TrackTool::Save(result, scene, error)) throw std::runtime_error(error);
        TrackTool::SaveMap(result, target / (name + "_map.png"));
        Engine::Files::WriteText(stamp, key);
        ++counts.Built;
    }
    // Outputs of layouts that were renamed or deleted would otherwise be loaded as tracks forever.
    std::vector<fs::path> stale;
    for (const auto& entry : fs::directory_iterator(target, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const std::optional<std::string> from = LayoutOf(entry.path());
        if (from && !names.contains(*from)) stale.push_back(entry.path());
    }
    for (const fs::path& file : stale)
        if (fs::remove(file, ec) && file.extension() == ".tscene") ++counts.Removed;
    out << "tracks: " << counts.Built << " built, " << counts.Kept << " kept, " << counts.Removed
        << " removed\n";
    if (!failed.empty()) {
        std::string message;
        for (const std::string& f : failed)
            message += (message.empty() ? "" : "\n") + f;
        throw std::runtime_error(message);
    }
    return counts;
}

} // namespace Tandor::Tools
