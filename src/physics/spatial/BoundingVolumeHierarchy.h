/// A binary box hierarchy stored as a flat level-order array (children of i at 2i + 1 and
/// 2i + 2), queried depth first with a fixed 32-entry stack so that a query never allocates.
#pragma once

#include "physics/containers/FixedSizeStack.h"
#include "physics/spatial/ISpatialPartition.h"

#include <vector>

namespace Tandor {

/// One slot of the node array. A slot without a node has `Exists` false; a node without items is
/// an inner node, one with items a leaf.
template <typename T>
struct BVHNode {
    Engine::Bounds AABB;
    std::vector<T> Items;
    bool Exists = false;
    bool IsLeaf() const { return !Items.empty(); }
};

template <typename T>
class BoundingVolumeHierarchy : public ISpatialPartition<T> {
public:
    static constexpr int TraversalStackSize = 32;
    using Node = BVHNode<T>;

    BoundingVolumeHierarchy() : mTraversalStack(TraversalStackSize) {}
    BoundingVolumeHierarchy(const BoundingVolumeHierarchy& o)
        : Nodes(o.Nodes), mTraversalStack(TraversalStackSize) {}
    BoundingVolumeHierarchy& operator=(const BoundingVolumeHierarchy& o) {
        Nodes = o.Nodes;
        return *this;
    }

    /// Level-order node array; stored with baked data.
    std::vector<Node> Nodes;

    const std::vector<Node>& GetNodes() const { return Nodes; }

    /// Calls `callback` with the items of every overlapping leaf, depth first, first half before
    /// second half, until it answers true. Returns the number of node slots visited. Must not be
    /// nested on the same hierarchy.
    template <typename F>
    int Query(const Engine::Bounds& aabb, F&& visitLeaf) {
        const int count = static_cast<int>(Nodes.size());
        if (count == 0) return 0;
        const Engine::Vector3 qMin = aabb.Min(), qMax = aabb.Max();
        mTraversalStack.Clear();
        int index = 0, visited = 0;
        for (;;) {
            ++visited;
            // Slots past the end of the array are absent: an itemless node on the deepest level
            // (or the root of an empty hierarchy) has no children stored.
            if (index < count) {
                const Node& node = Nodes[static_cast<size_t>(index)];
                if (node.Exists && Overlaps(node.AABB, qMin, qMax)) {
                    if (!node.IsLeaf()) {
                        mTraversalStack.Push(index);
                        index = 2 * index + 1;
                        continue;
                    }
                    if (visitLeaf(index, node)) return visited;
                }
            }
            if (mTraversalStack.Count() == 0) return visited;
            index = 2 * mTraversalStack.Pop() + 2;
        }
    }

    int FindOverlapping(const Engine::Bounds& aabb, SpatialPartitionCallback<T> callback) override {
        if (!callback) return 0;
        return Query(aabb, [&](int, const Node& node) { return callback(std::span<const T>(node.Items)); });
    }

    void FindOverlapping(const Engine::Bounds& aabb, std::span<T> intersectingItems,
                         int& intersectingItemCount) override {
        const int capacity = static_cast<int>(intersectingItems.size());
        Query(aabb, [&](int, const Node& node) {
            for (const T& item : node.Items) {
                if (intersectingItemCount >= capacity) return true;
                intersectingItems[static_cast<size_t>(intersectingItemCount++)] = item;
            }
            return intersectingItemCount >= capacity;
        });
    }

    /// Every overlapping node (only leaves when `leafNodesOnly`), in traversal order, by index.
    void FindOverlappingNodes(const Engine::Bounds& aabb, std::vector<int>& intersectingNodes,
                              bool leafNodesOnly) {
        const int count = static_cast<int>(Nodes.size());
        if (count == 0) return;
        mTraversalStack.Clear();
        int index = 0;
        for (;;) {
            if (index < count) {
                const Node& node = Nodes[static_cast<size_t>(index)];
                if (node.Exists && node.AABB.Intersects(aabb)) {
                    if (!node.IsLeaf()) {
                        if (!leafNodesOnly) intersectingNodes.push_back(index);
                        mTraversalStack.Push(index);
                        index = 2 * index + 1;
                        continue;
                    }
                    intersectingNodes.push_back(index);
                }
            }
            if (mTraversalStack.Count() == 0) return;
            index = 2 * mTraversalStack.Pop() + 2;
        }
    }

    /// Checks a loaded node array: a level-order length, no path deeper than the traversal stack
    /// allows, and no leaf item outside [0, itemLimit) when a limit is given. False with a reason.
    bool ValidateNodes(long long itemLimit, std::string& error) const {
        const size_t count = Nodes.size();
        if (count == 0) return true;
        if (((count + 1) & count) != 0) {
            error = "node array length is not 2^n - 1";
            return false;
        }
        int levels = 0;
        for (size_t n = count + 1; n > 1; n >>= 1)
            ++levels;
        if (levels > TraversalStackSize) {
            error = "hierarchy is deeper than the traversal stack";
            return false;
        }
        for (const Node& node : Nodes) {
            if (!node.Exists) continue;
            if (itemLimit >= 0)
                for (const T& item : node.Items)
                    if (!ItemInRange(item, itemLimit)) {
                        error = "leaf item out of range";
                        return false;
                    }
        }
        return true;
    }

private:
    static bool Overlaps(const Engine::Bounds& b, Engine::Vector3 qMin, Engine::Vector3 qMax) {
        Engine::Vector3 lo = b.Min(), hi = b.Max();
        return lo.x <= qMax.x && hi.x >= qMin.x && lo.y <= qMax.y && hi.y >= qMin.y && lo.z <= qMax.z &&
               hi.z >= qMin.z;
    }
    template <typename U>
    static bool ItemInRange(const U& item, long long limit) {
        if constexpr (std::is_integral_v<U>)
            return item >= 0 && static_cast<long long>(item) < limit;
        else
            return true;
    }

    FixedSizeStack<int> mTraversalStack;
};

} // namespace Tandor
