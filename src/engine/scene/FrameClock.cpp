/*
 * Reads and waits on the standard steady clock, with both methods counting seconds from that
 * clock's epoch, so a reading plus a delay is a valid wait target.
 */
#include "engine/scene/FrameClock.h"

#include <chrono>
#include <thread>

namespace Engine {

double SystemFrameClock::Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SystemFrameClock::WaitUntil(double seconds) {
    using namespace std::chrono;
    auto target = steady_clock::time_point(duration_cast<steady_clock::duration>(duration<double>(seconds)));
    std::this_thread::sleep_until(target);
}

} // namespace Engine
