/// A stack whose storage is allocated once; the hierarchy traversals push and pop node indices on
/// it without allocating.
#pragma once

#include <stdexcept>
#include <vector>

namespace Tandor {

template <typename T>
class FixedSizeStack {
public:
    explicit FixedSizeStack(int maxCount) : mItems(static_cast<size_t>(maxCount < 0 ? 0 : maxCount)) {}

    int Count() const { return mCount; }
    int MaxCount() const { return static_cast<int>(mItems.size()); }
    bool Full() const { return mCount == MaxCount(); }

    /// Pushing onto a full stack throws and changes nothing.
    void Push(const T& item) {
        if (Full()) throw std::out_of_range("FixedSizeStack is full");
        mItems[static_cast<size_t>(mCount)] = item;
        ++mCount;
    }
    /// Popping an empty stack throws and leaves the count at 0.
    T Pop() {
        if (mCount == 0) throw std::out_of_range("FixedSizeStack is empty");
        --mCount;
        return mItems[static_cast<size_t>(mCount)];
    }
    void Clear() { mCount = 0; }

    T& operator[](int index) { return mItems.at(static_cast<size_t>(index)); }
    const T& operator[](int index) const { return mItems.at(static_cast<size_t>(index)); }

private:
    std::vector<T> mItems;
    int mCount = 0;
};

} // namespace Tandor
