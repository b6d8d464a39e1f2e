/// A list whose storage is allocated once, so the simulation can fill and clear it every step
/// without allocating.
#pragma once

#include <span>
#include <stdexcept>
#include <vector>

namespace Tandor {

template <typename T>
class FixedSizeArray {
public:
    explicit FixedSizeArray(int maxCount) : mItems(static_cast<size_t>(maxCount < 0 ? 0 : maxCount)) {}

    /// The whole storage; only the first `Count()` entries are in use.
    std::span<T> Items() { return mItems; }
    std::span<const T> Items() const { return mItems; }
    /// The entries in use.
    std::span<T> Used() { return std::span<T>(mItems).first(static_cast<size_t>(mCount)); }
    std::span<const T> Used() const { return std::span<const T>(mItems).first(static_cast<size_t>(mCount)); }

    int Count() const { return mCount; }
    int MaxCount() const { return static_cast<int>(mItems.size()); }
    bool Full() const { return mCount == MaxCount(); }

    /// Adding to a full array is a caller error: it throws and changes nothing.
    void Add(const T& item) {
        if (Full()) throw std::out_of_range("FixedSizeArray is full");
        mItems[static_cast<size_t>(mCount)] = item;
        ++mCount;
    }
    /// Resets the count only: stored entries keep their values until overwritten.
    void Clear() { mCount = 0; }

    /// Checked against the capacity, not the count: an index past the count reads a stale entry.
    T& operator[](int index) { return mItems.at(static_cast<size_t>(index)); }
    const T& operator[](int index) const { return mItems.at(static_cast<size_t>(index)); }

private:
    std::vector<T> mItems;
    int mCount = 0;
};

} // namespace Tandor
