/// Counts the heap allocations the calling thread makes while a scope is open, so a test can see
/// what a frame allocates without the server's and the workers' threads in the figure.
#pragma once

namespace Tandor::Testing {

class CountAllocations {
public:
    CountAllocations();
    ~CountAllocations();
    CountAllocations(const CountAllocations&) = delete;
    CountAllocations& operator=(const CountAllocations&) = delete;
    /// Allocations on this thread since the scope opened.
    long Count() const;

private:
    long mStart;
    bool mWasCounting;
};

} // namespace Tandor::Testing
