/*
 * Replaces the program's global new and delete with malloc and free, counting a thread's news
 * while a CountAllocations lives on it.
 */
#include "support/Allocations.h"

#include <cstdlib>
#include <new>

namespace {
thread_local bool tCounting = false;
thread_local long tAllocations = 0;
} // namespace

// The replacements pair malloc with free themselves; GCC cannot see that across inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (tCounting) ++tAllocations;
    // malloc(0) may return null, which would be taken for exhausted memory.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace Tandor::Testing {

CountAllocations::CountAllocations() : mStart(tAllocations), mWasCounting(tCounting) {
    tCounting = true;
}

CountAllocations::~CountAllocations() {
    // Restoring the earlier state, not false, keeps an enclosing counter running.
    tCounting = mWasCounting;
}

long CountAllocations::Count() const {
    // The total is never reset: started at 7 and now 10 gives 3, nested counters' allocations
    // included.
    return tAllocations - mStart;
}

} // namespace Tandor::Testing
