/// A box query over items, answered by a hierarchy or a grid: the items of each overlapping leaf
/// or cell go to a callback, or into the caller's array.
#pragma once

#include "physics/spatial/FunctionRef.h"

#include "engine/core/Math.h"

#include <span>

namespace Tandor {

/// Receives the items of one leaf or cell; true stops the whole query.
template <typename T>
using SpatialPartitionCallback = FunctionRef<bool(std::span<const T> items)>;

template <typename T>
class ISpatialPartition {
public:
    virtual ~ISpatialPartition() = default;
    /// Returns the number of node slots or cells visited.
    virtual int FindOverlapping(const Engine::Bounds& bounds, SpatialPartitionCallback<T> callback) = 0;
    /// Appends items from `intersectingItemCount` on, stopping silently when the array is full.
    virtual void FindOverlapping(const Engine::Bounds& bounds, std::span<T> intersectingItems,
                                 int& intersectingItemCount) = 0;
};

} // namespace Tandor
