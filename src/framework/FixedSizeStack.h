/// A stack whose storage is allocated once, at construction; pushing, popping and clearing never
/// allocate, and clearing only resets the count.
#pragma once

#include "framework/FixedSizeArray.h"

namespace Tandor {

template <typename T>
class FixedSizeStack {
public:
    /// Throws std::out_of_range for a negative capacity.
    explicit FixedSizeStack(int maxCount) : mMaxCount(maxCount) {
        if (maxCount < 0) Detail::ThrowIndex("capacity", maxCount, 0);
        mItems = std::make_unique<T[]>(static_cast<size_t>(maxCount));
    }
    FixedSizeStack(const FixedSizeStack& other) : FixedSizeStack(other.mMaxCount) {
        std::copy(other.mItems.get(), other.mItems.get() + mMaxCount, mItems.get());
        mCount = other.mCount;
    }
    FixedSizeStack& operator=(const FixedSizeStack& other) {
        if (this != &other) *this = FixedSizeStack(other);
        return *this;
    }
    FixedSizeStack(FixedSizeStack&&) noexcept = default;
    FixedSizeStack& operator=(FixedSizeStack&&) noexcept = default;

    int Count() const { return mCount; }
    int MaxCount() const { return mMaxCount; }
    bool Full() const { return mCount == mMaxCount; }

    /// Checked against the capacity, not the count.
    T& operator[](int index) {
        if (index < 0 || index >= mMaxCount) Detail::ThrowIndex("index", index, mMaxCount);
        return mItems[index];
    }
    const T& operator[](int index) const {
        if (index < 0 || index >= mMaxCount) Detail::ThrowIndex("index", index, mMaxCount);
        return mItems[index];
    }

    /// Throws std::out_of_range when full, changing nothing.
    void Push(const T& item) {
        if (Full()) Detail::ThrowIndex("push at", mCount, mMaxCount);
        mItems[mCount] = item;
        ++mCount;
    }
    /// A copy of the top item. Throws std::out_of_range when empty, leaving the count at 0.
    T Pop() {
        if (mCount == 0) Detail::ThrowIndex("pop at", -1, mMaxCount);
        --mCount;
        return mItems[mCount];
    }
    void Clear() { mCount = 0; }

private:
    std::unique_ptr<T[]> mItems;
    int mMaxCount = 0;
    int mCount = 0;
};

} // namespace Tandor
