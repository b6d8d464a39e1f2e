/// A last-in-first-out stack that any thread may push onto and pop from, for handing small items
/// (captured log lines, finished results) from worker threads to the main thread.
#pragma once

#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace Engine {

template <typename T>
class ConcurrentStack {
public:
    void Push(T item) {
        std::lock_guard lock(mMutex);
        mItems.push_back(std::move(item));
    }
    /// The newest item, or nullopt when the stack is empty.
    std::optional<T> TryPop() {
        std::lock_guard lock(mMutex);
        if (mItems.empty()) return std::nullopt;
        T item = std::move(mItems.back());
        mItems.pop_back();
        return item;
    }
    size_t Count() const {
        std::lock_guard lock(mMutex);
        return mItems.size();
    }
    bool Empty() const { return Count() == 0; }
    void Clear() {
        std::lock_guard lock(mMutex);
        mItems.clear();
    }

private:
    mutable std::mutex mMutex;
    std::vector<T> mItems;
};

} // namespace Engine
