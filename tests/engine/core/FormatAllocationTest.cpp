// Counts heap allocations on this thread, to hold formatting into a fixed buffer to its promise.
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {
thread_local long tAllocations = 0;
}

// The address sanitizer brings its own allocator, which a replacement here would mismatch.
#ifndef __SANITIZE_ADDRESS__

void* operator new(std::size_t size) {
    ++tAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// These are the pair of the operator new above, which GCC cannot see.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
#endif

using namespace Engine;

TEST(Format, FixedBufferFormattingDoesNotAllocate) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "allocations are not counted under the address sanitizer";
#endif
    char buffer[128];
    const DateTime when(2026, 12, 29, 4, 5, 6);
    const TimeSpan lap = TimeSpan::FromMilliseconds(83456);
    long before = tAllocations;
    for (int i = 0; i < 100; ++i) {
        FormatTo(buffer, "{0}fps (x{1:0.0}) {2,8:N0} {3:D2} {4:0.00}", 60, 0.5f, 1234567.0 + i, 7, 12.345f);
        FormatTo(buffer, "[{0:O}] {1} | {2} {3:mm\\:ss\\.ff}", when, "message", std::string_view("trace"),
                 lap);
    }
    EXPECT_EQ(tAllocations - before, 0);
    EXPECT_STREQ(buffer, "[2026-12-29T04:05:06.0000000Z] message | trace 01:23.45");
    // The counter does see allocations: a returned string makes one.
    before = tAllocations;
    EXPECT_EQ(Format("{0}", std::string_view("a text longer than any small-string buffer")).size(), 42u);
    EXPECT_GT(tAllocations - before, 0);
}
