/// The live instances of one render component type, in the order they were enabled: what the
/// renderer walks each frame, and what scene-wide "all active X" queries return.
#pragma once

#include <algorithm>
#include <vector>

namespace Engine {

template <class T>
class ActiveList {
public:
    static const std::vector<T*>& All() { return Items(); }
    static void Add(T* item) {
        auto& items = Items();
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    }
    static void Remove(T* item) { std::erase(Items(), item); }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

} // namespace Engine
