/*
 * Times projecting points onto a spline, evaluating it and building it. The three benchmarks share
 * one closed track, made on first use before any timed loop.
 */
#include "engine/core/Spline.h"
#include "engine/core/Random.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {
// A closed track of 120 points over about 3 km, winding and climbing.
const Spline& Track() {
    static const Spline track = [] {
        std::vector<SplinePoint> points;
        for (int i = 0; i < 120; ++i) {
            float a = i * 2.0f * Mathf::PI / 120.0f;
            // The radius swings between 390 and 510. Seven radius waves and three height waves are
            // whole numbers per lap, so the ends meet smoothly.
            float r = 450.0f + 60.0f * std::sin(a * 7.0f);
            Vector3 p{std::cos(a) * r, 10.0f * std::sin(a * 3.0f), std::sin(a) * r};
            Vector3 tangent{-std::sin(a) * r * 0.017f, 0, std::cos(a) * r * 0.017f};
            points.push_back(SplinePoint::Smooth(p, tangent, Vector3::Up(), 14));
        }
        return Spline(points, true);
    }();
    return track;
}
} // namespace

static void SplineProject(benchmark::State& state) {
    const Spline& s = Track();
    Random r(1);
    std::vector<Vector3> queries;
    // Queries lie within 6 of the curve, like positions near a track.
    for (int i = 0; i < 256; ++i)
        queries.push_back(s.EvaluatePosition(r.Value()) + r.InsideUnitSphere() * 6.0f);
    // The mask wraps the index and relies on there being exactly 256 queries.
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.Project(queries[i++ & 255]));
}
BENCHMARK(SplineProject);

static void SplineEvaluate(benchmark::State& state) {
    const Spline& s = Track();
    double p = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.Evaluate(p));
        p += 0.001;
        // Keeps the parameter within 0 to 1.
        if (p > 1) p = 0;
    }
}
BENCHMARK(SplineEvaluate);

static void SplineBuild(benchmark::State& state) {
    std::vector<SplinePoint> points = Track().GetPoints();
    for (auto _ : state)
        benchmark::DoNotOptimize(Spline(points, true));
}
BENCHMARK(SplineBuild);
