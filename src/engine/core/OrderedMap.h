/// A hash map that keeps insertion order, for data whose order is meaningful (the campaign is
/// numbered by document order). Erasing keeps the order of the rest and costs linear time.
#pragma once

#include <tsl/ordered_map.h>

namespace Engine {

template <typename Key, typename Value, typename Hash = std::hash<Key>, typename Equal = std::equal_to<Key>>
using OrderedMap = tsl::ordered_map<Key, Value, Hash, Equal>;

} // namespace Engine
