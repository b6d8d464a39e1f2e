// A race step must not allocate: every allocation in this program is counted.
#include "PhysicsFixture.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// The counter is atomic because the operators below serve every thread of the program.
std::atomic<long long> sAllocations{0};
}
// Volatile makes the operators read the flag afresh on each call. The test sets it only around the
// measured steps.
volatile bool gTrapAllocations = false;
__attribute__((noinline)) void AllocationTrap() {
    // The empty asm statement and noinline keep the call from being optimised away, so a
    // breakpoint here stops with the allocating caller on the stack.
    asm volatile("");
}

// These are the replacements of the global allocation functions, so malloc and free are the
// matching pair here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++sAllocations;
    if (gTrapAllocations) AllocationTrap();
    // malloc may return null for size 0, while operator new must return a usable pointer, so an
    // empty request takes one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    ++sAllocations;
    if (gTrapAllocations) AllocationTrap();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The sized forms must be replaced as well, since the compiler may call them and the memory came
// from malloc.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace Tandor;
using namespace Tandor::Testing;

TEST_F(PhysicsFixture, ARaceStepAllocatesNothing) {
    auto& ground = FlatGround(60, 12);
    auto& wall = Wall({{{2.5f, 1, 0}, {1, 2, 30}}});
    auto& solid = Box({-3, 0.5f, 20}, {1, 1, 1}, false);
    auto& gate = Box({0, 0.5f, 10}, {6, 4, 1}, true);
    auto& car = TestCar::Create({1.2f, 0.8f, 0}, Quaternion::Euler(0, 8, 0));
    car.Record = false;
    // The car keeps raw pointers to these wheels, so they are declared before the simulation and
    // outlive every step.
    TestWheel wheels[2];
    for (int i = 0; i < 2; ++i) {
        wheels[i].Body = &car.GetTransform();
        wheels[i].LocalPosition = {i ? 0.8f : -0.8f, -0.3f, 1.4f};
        car.WheelList.push_back(&wheels[i]);
    }
    car.AxleList = {{&wheels[0], &wheels[1]}};
    car.Settings.BumpStopBounciness = 0.3f;
    car.Settings.BumpStopCollisionLength = 0.1f;
    PhysicsSimulation sim;
    sim.Initialise(std::vector<CollisionShape*>{&ground, &wall, &solid, &gate},
                   CollisionSystems::MarkCollision);
    sim.AddVehicle(&car);
    car.ApplyGravityIn(sim);
    car.Body->Velocity = {1, 0, 20};
    // Twenty frames run before counting starts, so buffers that grow on first use are not charged
    // to the measured steps.
    for (int i = 0; i < 20; ++i)
        sim.FrameUpdate(1.0f / 120);
    const long long before = sAllocations.load();
    gTrapAllocations = true;
    RaycastResult hit;
    // 120 frames of 1/120 second make one simulated second, each with a ray cast as well.
    for (int i = 0; i < 120; ++i) {
        sim.FrameUpdate(1.0f / 120);
        sim.Raycast({0, 2, 5}, {0, -1, 0}, 3, hit);
    }
    gTrapAllocations = false;
    EXPECT_EQ(sAllocations.load() - before, 0);
    // Without a collision the zero above would prove little, because the contact code might never
    // have run.
    EXPECT_GT(car.EventCount, 0) << "the steps did collide";
}
