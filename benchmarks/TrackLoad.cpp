// Loading a baked track scene, the way a race loads one: read, check and instantiate the tree.
#include "track/Track.h"
#include "track/TrackSceneFile.h"
#include "track/tools/TrackTool.h"

#include "engine/scene/EditMode.h"
#include "engine/scene/SceneObject.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

/// The largest campaign track, built once into a temporary file.
const std::filesystem::path& BakedTrack() {
    static const std::filesystem::path path = [] {
        const std::filesystem::path content = std::filesystem::path(TANDOR_SOURCE_DIR) / "content";
        Tandor::TrackTool tool(Tandor::TrackTool::Paths::FromContent(content));
        const auto result = tool.Build(content / "tracks" / "layouts" / "usa_expert_04.tatd_xml");
        const auto out = std::filesystem::temp_directory_path() / "tandor_bench_track.tscene";
        std::string error;
        Tandor::TrackTool::Save(result, out, error);
        return out;
    }();
    return path;
}

void TrackLoad(benchmark::State& state) {
    const std::filesystem::path& path = BakedTrack();
    for (auto _ : state) {
        Engine::SceneObject& root = Tandor::TrackSceneFile::Load(path);
        benchmark::DoNotOptimize(root.GetComponent<Tandor::Track>());
        state.PauseTiming();
        Engine::Object::DestroyImmediate(&root);
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(TrackLoad)->Unit(benchmark::kMillisecond);

} // namespace
