// One whole fixed step of one car on a real track: the car's pre-step, the bodies and contacts,
// the post-step and the recording, with the autopilot's buttons recorded beforehand so only the
// race itself is timed.
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "game/types/GameTypes.h"
#include "race/vehicle/VehicleController.h"
#include "race/vehicle/effects/Skidmarks.h"
#include "race/vehicle/visuals/CarBody.h"
#include "tools/DriveSession.h"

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
    session->StartRace("Bench", "");
    std::vector<AIAgentInputBinding> inputs;
    while (!session->AtFinish() && inputs.size() < 120 * 120) {
        session->Step();
        inputs.push_back(session->Binding());
    }
    session->FinishRace(false, -1);
    session->ResetToGrid();
    session->UseAutopilot = false;
    // The recording is left off: the benchmark times the race, not a growing ghost.
    size_t next = 0;
    for (int warm = 0; warm < 10; ++warm)
        session->Step();
    long before = sAllocations.load();
    for (auto _ : state) {
        if (next == inputs.size()) {
            session->ResetToGrid();
            next = 0;
        }
        session->Binding() = inputs[next++];
        session->Step();
    }
    state.counters["allocations"] = static_cast<double>(sAllocations.load() - before);
}
BENCHMARK(RaceStep);

// The same step with the car's looks on it at the lowest effects tier: its effects' pre-step and
// chassis roll every step, and the frame's effects, visuals, sound and telemetry every second
// step (60 frames a second).
static void RaceStepWithLooks(benchmark::State& state) {
    Tandor::RegisterGameTypes();
    std::string error;
    std::unique_ptr<DriveSession> session = DriveSession::Open("usa_easy_01", error);
    const auto* look = Engine::Resources::Load<Engine::Template>("race/car/CarBody");
    const auto* marks = Engine::Resources::Load<Engine::Template>("race/effects/Skidmarks");
    if (!session || !look || !marks) {
        state.SkipWithError(session ? "no car body in the content" : error.c_str());
        return;
    }
    // The race's marks come before its cars, as a race builds them.
    auto* skidmarks = Engine::Instantiate(*marks).GetComponent<Tandor::Skidmarks>();
    auto* body = Engine::Instantiate(*look, session->Car().Object).GetComponent<Tandor::CarBody>();
    body->OnRaceLoaded(skidmarks);
    Tandor::PerformanceTier lowest; // both effect tiers at Disabled
    lowest.SmokeUpdateTier = lowest.SkidUpdateTier = Tandor::EffectUpdateTiers::Disabled;
    body->ApplyPerformanceTier(lowest);
    session->StartRace("Bench", "");
    std::vector<AIAgentInputBinding> inputs;
    while (!session->AtFinish() && inputs.size() < 120 * 120) {
        session->Step();
        inputs.push_back(session->Binding());
    }
    session->FinishRace(false, -1);
    session->ResetToGrid();
    session->UseAutopilot = false;
    size_t next = 0;
    long step = 0;
    auto once = [&] {
        body->PreTransformUpdateFixedUpdate();
        session->Step();
        body->PostTransformUpdateFixedUpdate();
        if (++step % 2 == 0) body->FrameUpdate();
    };
    // One lap first, so that every list the looks use has grown to its size: what is measured
    // is the steady race.
    for (const AIAgentInputBinding& input : inputs) {
        session->Binding() = input;
        once();
    }
    session->ResetToGrid();
    body->Reset();
    long before = sAllocations.load();
    for (auto _ : state) {
        if (next == inputs.size()) {
            session->ResetToGrid();
            body->Reset();
            next = 0;
        }
        session->Binding() = inputs[next++];
        once();
    }
    state.counters["allocations"] = static_cast<double>(sAllocations.load() - before);
}
BENCHMARK(RaceStepWithLooks);

} // namespace
