// Ray casts and steps through the game's own collision world.
#include "physics/baked/IndexedTriangleMeshBVH.h"
#include "physics/shapes/BvhTriangleMeshShape.h"
#include "physics/world/CollisionManager.h"

#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

using Engine::Vector3;

// Rolling ground of 100 × 100 quads (20,000 triangles) over 200 m × 200 m.
float Height(float x, float z) {
    // The two waves have amplitudes 2 and 0.5, so the ground stays within 2.5 m of zero.
    return 2.0f * std::sin(x * 0.05f) * std::cos(z * 0.07f) + 0.5f * std::sin(x * 0.31f + z * 0.23f);
}

// Times single downward casts against one static mesh. The origins are prepared before the loop,
// so only the cast and the step to the next origin are measured.
void RayCast(benchmark::State& state) {
    Engine::FrameLoop::Reset();
    constexpr int cells = 100;
    constexpr float size = 200;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j) {
            float x = -size / 2 + size * static_cast<float>(i) / cells,
                  z = -size / 2 + size * static_cast<float>(j) / cells;
            vertices.push_back({x, Height(x, z), z});
        }
    // There are 101 vertices along each side, one more than the quads, and j runs fastest: at(1,
    // 0) is 101.
    auto at = [](int i, int j) { return i * (cells + 1) + j; };
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j)
            triangles.insert(triangles.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j),
                                               at(i + 1, j + 1), at(i + 1, j)});

    auto& shape = Engine::SceneObject::Create("ground").AddComponent<Tandor::BvhTriangleMeshShape>();
    auto bvh = Tandor::IndexedTriangleMeshBVHBuilder().Create(vertices, triangles);
    // The shape gets a bare pointer, so the local bvh must stay alive until the last cast.
    shape.BVH = bvh.get();
    Tandor::CollisionManager world;
    Tandor::CollisionShape* shapes[] = {&shape};
    world.SetEnvironmentCollision(shapes);

    std::mt19937 rng(7);
    // The 1 m margin keeps origins off the mesh's edge, where a cast could miss.
    std::uniform_real_distribution<float> place(-size / 2 + 1, size / 2 - 1);
    // The count must be a power of two, because the loop wraps the index with a mask: 4095 + 1
    // becomes 0.
    std::vector<Vector3> origins(4096);
    for (Vector3& o : origins) {
        o.x = place(rng);
        o.z = place(rng);
        o.y = Height(o.x, o.z) + 1.0f;
    }
    size_t next = 0;
    int64_t hits = 0;
    Tandor::RaycastResult result;
    for (auto _ : state) {
        hits += world.Raycast(origins[next], {0, -1, 0}, 2.0f, result);
        benchmark::DoNotOptimize(result);
        next = (next + 1) & (origins.size() - 1);
    }
    state.counters["hit rate"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
    Engine::FrameLoop::Reset();
}
BENCHMARK(RayCast);

} // namespace
