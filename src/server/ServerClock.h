/// The server's one source of the current time, so tests can run days of play in a moment.
#pragma once

#include <atomic>
#include <cstdint>

namespace Tandor {

class IServerClock {
public:
    virtual ~IServerClock() = default;
    /// Milliseconds since 1970-01-01T00:00:00Z.
    virtual std::int64_t NowMs() const = 0;
};

/// The machine's UTC clock.
class SystemServerClock final : public IServerClock {
public:
    std::int64_t NowMs() const override;
};

/// A clock that moves only when told to; safe to read from the server's threads.
class ManualServerClock final : public IServerClock {
public:
    explicit ManualServerClock(std::int64_t nowMs) : mNowMs(nowMs) {}
    std::int64_t NowMs() const override { return mNowMs.load(); }
    void Set(std::int64_t nowMs) { mNowMs.store(nowMs); }
    void Advance(std::int64_t ms) { mNowMs.fetch_add(ms); }

private:
    std::atomic<std::int64_t> mNowMs;
};

} // namespace Tandor
