/*
 * Produces seeded damage and runs a reader over it under guard. RunCases names the case in a
 * static buffer, arms the watchdog and the allocation cap, calls the reader and then looks for new
 * test failures. A crash, a hang or an oversized allocation ends the program, but the case's name
 * goes to standard error first. The replaced operator new at the end is what puts allocations
 * under the cap, and it acts only while a case is running.
 */
#include "Mutation.h"

#include "engine/core/LogCapture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace MutationTests {

namespace {

// The case in progress, kept where a signal handler can print it without allocating.
char sCurrentCase[256] = "";
// Atomic because allocations on any thread read it, not only those of the thread that runs the
// case.
std::atomic<bool> sCapActive{false};

// An empty name means that no case is running, so nothing is printed. snprintf returns the length
// it wanted to write, which can exceed the buffer, so the count given to write is limited to the
// buffer's size.
void PrintCurrentCase(const char* what) {
    if (sCurrentCase[0] == 0) return;
    char line[512];
    int n = std::snprintf(line, sizeof line, "\nmutation case %s %s\n", sCurrentCase, what);
    if (n > 0) [[maybe_unused]]
        auto written =
            write(STDERR_FILENO, line, std::size_t(n) < sizeof line ? std::size_t(n) : sizeof line);
}

// The default action is restored before the signal is raised again, so the process still ends by
// the original signal and whoever started it sees a crash, not a normal exit. Without that step
// the handler would be entered again.
void OnFatalSignal(int signal) {
    PrintCurrentCase("crashed");
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

/// One thread for the whole program that aborts when a case overruns its deadline. Generous,
/// because sanitizer builds run several times slower.
class Watchdog {
public:
    static Watchdog& Instance() {
        // Never destroyed: its detached thread waits on the condition variable until the process
        // ends, and destroying a condition variable that a thread waits on blocks for ever.
        static Watchdog& watchdog = *new Watchdog;
        return watchdog;
    }
    // Each case gets a full 30 seconds of its own. The lock is the one the watching thread holds
    // while it compares, so it never sees a half-written deadline.
    void Arm() {
        std::lock_guard lock(mMutex);
        mDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        mArmed = true;
    }
    void Disarm() {
        std::lock_guard lock(mMutex);
        mArmed = false;
    }

private:
    Watchdog() {
        std::thread([this] {
            std::unique_lock lock(mMutex);
            for (;;) {
                // The wait releases the mutex, which lets Arm and Disarm in between checks. The
                // thread looks about every 200 ms, so a hang is reported shortly after the 30
                // seconds, not exactly on them.
                mWake.wait_for(lock, std::chrono::milliseconds(200));
                if (mArmed && std::chrono::steady_clock::now() > mDeadline) {
                    PrintCurrentCase("hung for 30 s");
                    // The abort also passes through OnFatalSignal, so a hang prints its case
                    // twice: first as hung, then as crashed.
                    std::abort();
                }
            }
        }).detach();
    }
    std::mutex mMutex;
    std::condition_variable mWake;
    std::chrono::steady_clock::time_point mDeadline;
    bool mArmed = false;
};

void InstallCrashReport() {
    // The static's initialiser runs once per process, so later runs do not install the handlers
    // again.
    static bool installed = [] {
        for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
            std::signal(s, OnFatalSignal);
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback([] { PrintCurrentCase("failed under the sanitizer"); });
#endif
        return true;
    }();
    (void)installed;
}

// The whole text has to be a number: "400" gives 400, while "400x", an empty value and an unset
// variable give the fallback.
std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    unsigned long long value = std::strtoull(text, &end, 10);
    return end && *end == 0 ? value : fallback;
}

// Mostly values on either side of where 8, 16 and 32 bit integers change sign or wrap, such as 127
// and 128 or 65535.
const std::int64_t kBoundaryIntegers[] = {
    0,          1,          -1,        127, 128,   255, 256, 32767, 65535, 0x7FFFFFFF, -0x7FFFFFFF - 1,
    0x10000000, 0x40000000, 1'000'000, -2,  0xFFFF};

const char* const kTextTokens[] = {"\"",
                                   "<",
                                   ">",
                                   "</",
                                   "/>",
                                   "{",
                                   "}",
                                   "[",
                                   "]",
                                   ",",
                                   ":",
                                   "&amp;",
                                   "&#0;",
                                   "&#xFFFF;",
                                   "<![CDATA[",
                                   "\\u0000",
                                   "\\uD800",
                                   "null",
                                   "true",
                                   "1e999",
                                   "-1e999",
                                   "NaN",
                                   "-0",
                                   "2147483648",
                                   "-2147483649",
                                   "99999999999999999999",
                                   "0x10",
                                   "1.5",
                                   "\xC3",
                                   "\xFF\xFE",
                                   "\n",
                                   "\t",
                                   "<!--",
                                   "-->",
                                   "<?xml version=\"1.0\"?>",
                                   "=",
                                   "'",
                                   "\0"};

// Many of these sit just outside a type: 2147483648 is one more than a 32 bit int holds,
// 3.4028236e38 is past the largest float, 1e39 fits a double but not a float, and 1e-46 becomes
// zero as a float.
const char* const kNumbers[] = {"0",          "-1",      "2147483647", "2147483648", "-2147483648",
                                "4294967296", "1e38",    "1e39",       "-1e39",      "3.4028236e38",
                                "NaN",        "inf",     "-inf",       "1e-46",      "999999999999",
                                "65536",      "1000000", "-0.0",       "0.5",        "1e308"};

} // namespace

int Iterations(int shortRun) {
    const std::uint64_t scale = EnvNumber("TANDOR_MUTATION_SCALE", 1);
    // A short run of 400 with a scale of 10 makes 4000 cases, and a scale of 0 counts as 1. An
    // iteration count that is set wins over both.
    return int(
        EnvNumber("TANDOR_MUTATION_ITERATIONS", std::uint64_t(shortRun) * std::max<std::uint64_t>(scale, 1)));
}

std::uint64_t BaseSeed() {
    return EnvNumber("TANDOR_MUTATION_SEED", 20260301);
}

void Mutator::EditBytes(Bytes& data) {
    // With empty data this gives 0, because Below answers 0 for a range of nothing, so the cases
    // that index a byte test for emptiness first. Insertions pass 1 so that the position after the
    // last byte can be drawn too.
    auto pos = [&](std::size_t extra = 0) { return std::size_t(Below(int(data.size() + extra))); };
    switch (Below(8)) {
    case 0: // one bit
        if (!data.empty()) data[pos()] ^= std::uint8_t(1u << Below(8));
        break;
    case 1: // one byte at an edge value
        if (!data.empty())
            data[pos()] = std::uint8_t(std::initializer_list<int>{0, 1, 0x7F, 0x80, 0xFF}.begin()[Below(5)]);
        break;
    case 2: { // a little-endian boundary integer over a length or a count
        // 0x7FFFFFFF at width 4 is written as FF FF FF 7F, and at width 2 as FF FF. Near the end
        // of the data only the bytes that fit are written, so the size does not change.
        std::int64_t v = kBoundaryIntegers[Below(int(std::size(kBoundaryIntegers)))];
        int width = std::initializer_list<int>{1, 2, 4}.begin()[Below(3)];
        std::size_t at = pos();
        for (int i = 0; i < width && at + std::size_t(i) < data.size(); ++i)
            data[at + std::size_t(i)] = std::uint8_t(std::uint64_t(v) >> (8 * i));
        break;
    }
    case 3: // cut short
        // The position is below the size, so at least one byte goes unless the data was already
        // empty.
        data.resize(pos());
        break;
    case 4: { // a range removed
        // Removes 1 to 64 bytes, fewer when the end comes first. On empty data both ends of the
        // range are the beginning, and erasing nothing is allowed.
        std::size_t at = pos(), n = std::size_t(Below(64)) + 1;
        data.erase(data.begin() + std::ptrdiff_t(at),
                   data.begin() + std::ptrdiff_t(std::min(data.size(), at + n)));
        break;
    }
    case 5: { // a range repeated
        if (data.empty()) break;
        std::size_t at = pos(), n = std::min(data.size() - at, std::size_t(Below(256)) + 1);
        // The range is copied first because a vector must not be given iterators into itself to
        // insert from: growing it would invalidate them.
        Bytes copy(data.begin() + std::ptrdiff_t(at), data.begin() + std::ptrdiff_t(at + n));
        data.insert(data.begin() + std::ptrdiff_t(pos(1)), copy.begin(), copy.end());
        break;
    }
    case 6: { // random bytes inserted
        std::size_t at = pos(1);
        int n = Below(16) + 1;
        for (int i = 0; i < n; ++i)
            data.insert(data.begin() + std::ptrdiff_t(at), std::uint8_t(mRandom()));
        break;
    }
    default: // a random byte
        if (!data.empty()) data[pos()] = std::uint8_t(mRandom());
        break;
    }
}

// Works on a copy, so one original serves every case. One to four edits are stacked, and since an
// edit can write the value that was already there, the result may equal the input.
Bytes Mutator::MutateBytes(std::span<const std::uint8_t> input) {
    Bytes data(input.begin(), input.end());
    int edits = 1 + Below(4);
    for (int i = 0; i < edits; ++i)
        EditBytes(data);
    return data;
}

void Mutator::EditText(std::string& text) {
    auto pos = [&](std::size_t extra = 0) { return std::size_t(Below(int(text.size() + extra))); };
    switch (Below(4)) {
    case 0: { // a number swapped for one at the edge of its type
        // Collects the places where a run of digits begins. In "12.5" both the 1 and the 5 count:
        // starting at the 1 replaces the whole number, starting at the 5 only the part after the
        // point. A minus sign is not part of the run, so "-30" can become "--1".
        std::vector<std::size_t> starts;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (std::isdigit(static_cast<unsigned char>(text[i])) &&
                (i == 0 || !std::isdigit(static_cast<unsigned char>(text[i - 1]))))
                starts.push_back(i);
        if (starts.empty()) break;
        std::size_t at = starts[std::size_t(Below(int(starts.size())))], end = at;
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.'))
            ++end;
        text.replace(at, end - at, kNumbers[Below(int(std::size(kNumbers)))]);
        break;
    }
    case 1: { // a token that changes the structure
        std::string_view token = kTextTokens[Below(int(std::size(kTextTokens)))];
        // The last token is a lone zero byte, which a view made from a C string sees as empty. It
        // is rebuilt here with its length given, so that a zero byte really is inserted.
        if (token.empty()) token = std::string_view("\0", 1);
        text.insert(pos(1), token);
        break;
    }
    case 2: { // a line or element repeated many times
        if (text.empty()) break;
        // Up to 200 characters repeated up to 50 times add at most 10,000 characters per edit,
        // enough to nest or repeat elements deeply.
        std::size_t at = pos(), n = std::min(text.size() - at, std::size_t(Below(200)) + 1);
        std::string piece = text.substr(at, n);
        int times = 1 + Below(50);
        std::string repeated;
        for (int i = 0; i < times; ++i)
            repeated += piece;
        text.insert(pos(1), repeated);
        break;
    }
    default: {
        // Byte edits know nothing of characters, so the text may stop being valid UTF-8 here.
        Bytes bytes(text.begin(), text.end());
        EditBytes(bytes);
        text.assign(bytes.begin(), bytes.end());
        break;
    }
    }
}

std::string Mutator::MutateText(std::string_view input) {
    std::string text(input);
    int edits = 1 + Below(3);
    for (int i = 0; i < edits; ++i)
        EditText(text);
    return text;
}

namespace {

using Json = nlohmann::ordered_json;

Json Oddity(Mutator& m) {
    switch (m.Below(10)) {
    case 0:
        return nullptr;
    case 1:
        return true;
    case 2:
        return -1;
    case 3:
        // This is 2 to the power 64, one more than the largest unsigned 64 bit integer.
        return 4294967296.0 * 4294967296.0;
    case 4:
        return std::string(m.Below(2) ? 100000 : 0, 'x');
    case 5:
        return Json::array();
    case 6:
        return Json::object();
    case 7:
        return "\xED\xA0\x80"; // a lone surrogate's bytes
    case 8: {
        // One empty array wrapped 2000 times, to test readers that call themselves for each level.
        Json deep = Json::array();
        for (int i = 0; i < 2000; ++i)
            deep = Json::array({std::move(deep)});
        return deep;
    }
    default:
        return 1e308;
    }
}

/// Failures so far in the running test, so that one run's report does not stop the next.
int FailedParts() {
    const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int failed = 0;
    for (int i = 0; i < result->total_part_count(); ++i)
        failed += result->GetTestPartResult(i).failed() ? 1 : 0;
    return failed;
}

} // namespace

// The input has to be valid JSON, as parse throws otherwise. The walk goes down into a random
// child with a chance of two in three at each level and stops early at a plain value or an empty
// container, so damage can hit the root as well as a leaf.
std::string Mutator::MutateJson(std::string_view json) {
    Json body = Json::parse(json);
    Json* at = &body;
    while ((at->is_object() || at->is_array()) && !at->empty() && Below(3) != 0) {
        auto it = at->begin();
        std::advance(it, Below(int(at->size())));
        at = &*it;
    }
    if (at->is_object() && Below(2)) {
        if (!at->empty() && Below(2))
            at->erase(at->begin());
        else
            (*at)[Below(2) ? "Data" : "FunctionName"] = Oddity(*this);
    } else {
        *at = Oddity(*this);
    }
    // Oddity can put in bytes that are not valid UTF-8, on which dump would throw by default. The
    // replace handler writes the replacement character instead, so the text stays well-formed.
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Must be called from inside a running test, because FailedParts reads the current one. A failed
// ASSERT only leaves the case's own function, so the run learns of it by comparing the number of
// failures with the number before the run.
void RunCases(std::string_view label, int cases, const std::function<void(Mutator&)>& runCase) {
    InstallCrashReport();
    // Readers log what they refuse; thousands of refusals would bury the report.
    Engine::LogCapture quiet;
    Watchdog& watchdog = Watchdog::Instance();
    const std::uint64_t base = BaseSeed();
    const int failedBefore = FailedParts();
    for (int i = 0; i < cases; ++i) {
        const std::uint64_t seed = base + std::uint64_t(i);
        std::snprintf(sCurrentCase, sizeof sCurrentCase, "%.*s seed %llu", int(label.size()), label.data(),
                      static_cast<unsigned long long>(seed));
        Mutator mutator(seed);
        watchdog.Arm();
        sCapActive = true;
        try {
            runCase(mutator);
        } catch (const std::bad_alloc&) {
            ADD_FAILURE() << "an allocation failed";
        }
        // Lifted as soon as the case is over, so the test's own work between cases is not held to
        // the cap.
        sCapActive = false;
        watchdog.Disarm();
        if (FailedParts() > failedBefore) {
            ADD_FAILURE() << "first failing mutation case: " << sCurrentCase
                          << " (rerun with TANDOR_MUTATION_SEED=" << seed << " TANDOR_MUTATION_ITERATIONS=1)";
            break;
        }
    }
    // Cleared so that a crash after the run is not blamed on its last case.
    sCurrentCase[0] = 0;
}

/// Called by the allocation functions of this program: a case asking for more than the cap is
/// reported with its seed instead of quietly taking the machine's memory.
void CheckAllocation(std::size_t size) {
    // exchange lets only one thread report, and switches the cap off, so an allocation made while
    // reporting does not come back in here. A request of exactly the cap, 268,435,456 bytes,
    // passes.
    if (size > kAllocationCap && sCapActive.exchange(false)) {
        PrintCurrentCase("asked for a huge allocation");
        char line[96];
        int n = std::snprintf(line, sizeof line, "size %zu bytes\n", size);
        if (n > 0) [[maybe_unused]]
            auto written = write(STDERR_FILENO, line, std::size_t(n));
        std::abort();
    }
}

} // namespace MutationTests

// Replacing the plain allocation functions puts every C++ allocation of the readers under the cap.
// They go straight to malloc and free, which the sanitizers still watch, so the compiler's check
// that new pairs with delete does not apply here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    // Checked before malloc, so an oversized request is reported even where the system would have
    // granted it. A size of 0 asks for one byte, because malloc(0) may return null, which would be
    // taken for a failure.
    MutationTests::CheckAllocation(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwards to the plain form, so the size is checked once.
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    MutationTests::CheckAllocation(size);
    // This form reports failure by returning null, so the result of malloc is passed on as it is.
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    // Memory from the forms above comes from malloc, so each delete form here has to end in free.
    // The variants that are given a size can ignore it.
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
