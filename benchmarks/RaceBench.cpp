// One whole fixed step of one car on a real track: the car's pre-step, the bodies and contacts,
// the post-step and the recording, with the autopilot's buttons recorded beforehand so only the
// race itself is timed.
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "tools/DriveSession.h"
#include "track/PerformanceTier.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

std::atomic<long> sAllocations{0};

} // namespace

// Replacements of the global allocation functions, so malloc and free are their right partners.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    sAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using Tandor::AIAgentInputBinding;
using Tandor::Tools::DriveSession;

static void RaceStep(benchmark::State& state) {
    std::string error;
    std::unique_ptr<DriveSession> session = DriveSession::Open("usa_easy_01", error);
    if (!session) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The car's effects at their lowest tier, as on the slowest devices.
    Tandor::PerformanceTier lowest;
    lowest.SmokeUpdateTier = lowest.SkidUpdateTier = Tandor::PerformanceTier::EffectUpdateTiers::Disabled;
    session->Car().ApplyPerformanceTier(lowest);
    session->StartRace("Bench", "");
    std::vector<AIAgentInputBinding> inputs;
    while (!session->Finished() && inputs.size() < 120 * 120) {
        session->Step();
        inputs.push_back(session->Binding());
    }
    session->FinishRace();
    session->UseAutopilot = false;
    // The recording is left off: the benchmark times the race, not a growing ghost.
    auto restart = [&] {
        session->ResetToGrid();
        session->Recorder().StopRecording();
    };
    restart();
    size_t next = 0;
    for (int warm = 0; warm < 10; ++warm)
        session->Step();
    long allocations = 0;
    for (auto _ : state) {
        if (next == inputs.size()) {
            // A restart is not a step: it is left out of the time and of the count.
            state.PauseTiming();
            restart();
            next = 0;
            state.ResumeTiming();
        }
        session->Binding() = inputs[next++];
        const long before = sAllocations.load(std::memory_order_relaxed);
        session->Step();
        allocations += sAllocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(RaceStep);

} // namespace
