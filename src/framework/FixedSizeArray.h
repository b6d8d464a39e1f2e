/// A list whose storage is allocated once, at construction, so that adding and clearing in a hot
/// loop never allocates. Clearing only resets the count: elements past it keep their values.
#pragma once

#include <algorithm>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

namespace Tandor {

namespace Detail {
[[noreturn]] inline void ThrowIndex(const char* what, int index, int limit) {
    throw std::out_of_range(std::string(what) + " " + std::to_string(index) + " outside 0.." +
                            std::to_string(limit));
}
} // namespace Detail

template <typename T>
class FixedSizeArray {
public:
    /// Throws std::out_of_range for a negative capacity.
    explicit FixedSizeArray(int maxCount) : mMaxCount(maxCount) {
        if (maxCount < 0) Detail::ThrowIndex("capacity", maxCount, 0);
        mItems = std::make_unique<T[]>(static_cast<size_t>(maxCount));
    }
    FixedSizeArray(const FixedSizeArray& other) : FixedSizeArray(other.mMaxCount) {
        std::copy(other.mItems.get(), other.mItems.get() + mMaxCount, mItems.get());
        mCount = other.mCount;
    }
    FixedSizeArray& operator=(const FixedSizeArray& other) {
        if (this != &other) *this = FixedSizeArray(other);
        return *this;
    }
    FixedSizeArray(FixedSizeArray&&) noexcept = default;
    FixedSizeArray& operator=(FixedSizeArray&&) noexcept = default;

    /// The whole storage, all MaxCount elements, for callers that loop over it themselves.
    std::span<T> Items() { return {mItems.get(), static_cast<size_t>(mMaxCount)}; }
    std::span<const T> Items() const { return {mItems.get(), static_cast<size_t>(mMaxCount)}; }
    /// The items in use, the first Count of the storage.
    std::span<T> Used() { return {mItems.get(), static_cast<size_t>(mCount)}; }
    std::span<const T> Used() const { return {mItems.get(), static_cast<size_t>(mCount)}; }
    int Count() const { return mCount; }
    int MaxCount() const { return mMaxCount; }
    bool Full() const { return mCount == mMaxCount; }

    /// Checked against the capacity, not the count: an index from Count up gives an old element.
    T& operator[](int index) {
        if (index < 0 || index >= mMaxCount) Detail::ThrowIndex("index", index, mMaxCount);
        return mItems[index];
    }
    const T& operator[](int index) const {
        if (index < 0 || index >= mMaxCount) Detail::ThrowIndex("index", index, mMaxCount);
        return mItems[index];
    }

    /// Throws std::out_of_range when full, changing nothing.
    void Add(const T& item) {
        if (Full()) Detail::ThrowIndex("add at", mCount, mMaxCount);
        mItems[mCount] = item;
        ++mCount;
    }
    void Clear() { mCount = 0; }

    /// The items in use.
    T* begin() { return mItems.get(); }
    T* end() { return mItems.get() + mCount; }
    const T* begin() const { return mItems.get(); }
    const T* end() const { return mItems.get() + mCount; }

private:
    std::unique_ptr<T[]> mItems;
    int mMaxCount = 0;
    int mCount = 0;
};

} // namespace Tandor
