// Texts that change every frame (a race clock, a counter) must format without touching the heap.
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/TimeText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> sAllocations{0};
}

// The replacements pair malloc with free themselves; GCC cannot see that across inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++sAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace Tandor;

TEST(Allocation, NumbersAndTimesFormatWithoutTheHeap) {
    long start = sAllocations.load();
    Engine::SceneObject& object = Engine::SceneObject::Create("Hud");
    object.AddComponent<Engine::RectTransform>();
    auto& text = object.AddComponent<LocalisedText>();
    Engine::SceneObject& clockObject = Engine::SceneObject::Create("Clock");
    clockObject.AddComponent<Engine::RectTransform>();
    auto& clock = clockObject.AddComponent<TimeText>();
    const std::string format = "{0:0} km/h  {1:0.00} s  {2}";
    // Warm up: the label's buffer grows to the longest text once.
    text.SetText(format, 88888, 88888.88f, 8888888);
    clock.SetTime(Engine::TimeSpan::FromMilliseconds(88888888));

    long before = sAllocations.load();
    ASSERT_GT(before, start) << "the counter sees the set-up's allocations";
    for (int frame = 0; frame < 200; ++frame) {
        text.SetText(format, float(frame), float(frame) * 0.37f, float(frame * 1234));
        clock.SetTime(Engine::TimeSpan::FromMilliseconds(1000.0 * frame + 17));
    }
    EXPECT_EQ(sAllocations.load() - before, 0);
}
