/// A binary box hierarchy stored as a flat level-order array (children of i at 2i + 1 and
/// 2i + 2), queried depth first over a compact copy so that a query never allocates.
#pragma once

#include "physics/containers/FixedSizeStack.h"
#include "physics/spatial/ISpatialPartition.h"

#include "engine/core/fields/FieldTable.h"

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

    static void Describe(Engine::FieldTable<BVHNode>& fields) {
        fields.Add("AABB", &BVHNode::AABB);
        fields.Add("Items", &BVHNode::Items);
        fields.Add("Exists", &BVHNode::Exists);
    }
};

template <typename T>
using NodeBase = BVHNode<T>;

template <typename T>
class BoundingVolumeHierarchy : public ISpatialPartition<T> {
public:
    static constexpr int TraversalStackSize = 32;
    using Node = BVHNode<T>;

    BoundingVolumeHierarchy() : mTraversalStack(TraversalStackSize) {}
    BoundingVolumeHierarchy(const BoundingVolumeHierarchy& o)
        : Nodes(o.Nodes), mTraversalStack(TraversalStackSize) {
        Pack();
    }
    BoundingVolumeHierarchy& operator=(const BoundingVolumeHierarchy& o) {
        Nodes = o.Nodes;
        Pack();
        return *this;
    }

    /// Level-order node array; the stored form of baked data. Call `Pack` after changing it.
    std::vector<Node> Nodes;

    const std::vector<Node>& GetNodes() const { return Nodes; }

    /// Rebuilds the compact copy that queries walk: the existing nodes in depth-first order as
    /// 16-byte records (boxes rounded outwards to 16 bits of the root box, and the position just
    /// past each subtree), and every leaf's exact box and items apart. A query then reads little
    /// memory, front to back, and needs no stack; leaves are still tested exactly, so rounding
    /// only ever costs a visit. Builders and loaders call it; a query packs on its own
    /// (allocating, once) when the node array changed size since.
    void Pack() {
        mPacked.clear();
        mLeaves.clear();
        mLeafBounds.clear();
        mPackedItems.clear();
        mPackedCount = Nodes.size();
        mOrigin = {};
        mScale = {};
        if (Nodes.empty() || !Nodes[0].Exists) return;
        mOrigin = Nodes[0].AABB.Min();
        const Engine::Vector3 size = Nodes[0].AABB.Size();
        for (int i = 0; i < 3; ++i)
            mScale[i] = size[i] > 0 ? 65535.0f / size[i] : 0.0f;
        PackSubtree(0);
        OnPacked();
    }

    /// Position of a leaf's items (as handed to a query callback) in the packed item array.
    size_t PackedOffset(std::span<const T> items) const {
        return static_cast<size_t>(items.data() - mPackedItems.data());
    }

    /// Calls `visitLeaf(leafIndex, items)` for every overlapping leaf, depth first, first half
    /// before second half, until it answers true. Returns the number of nodes visited. Must not
    /// be nested on the same hierarchy. Without `ExactLeaves` a leaf within the rounding of the
    /// box is visited too, which suits callers that test every item exactly themselves.
    template <bool ExactLeaves = true, typename F>
    int Query(const Engine::Bounds& aabb, F&& visitLeaf) {
        if (mPackedCount != Nodes.size()) Pack();
        const int count = static_cast<int>(mPacked.size());
        const Engine::Vector3 lo = aabb.Min(), hi = aabb.Max();
        uint16_t q0[3], q1[3];
        for (int i = 0; i < 3; ++i) {
            q0[i] = Quantize(lo[i], i, false);
            q1[i] = Quantize(hi[i], i, true);
        }
        const PackedNode* nodes = mPacked.data();
        int index = 0, visited = 0;
        while (index < count) {
            ++visited;
            const PackedNode& node = nodes[index];
            // One branch per node rather than six: the outcome is hard to predict.
            const bool overlaps = (node.Min[0] <= q1[0]) & (node.Max[0] >= q0[0]) & (node.Min[1] <= q1[1]) &
                                  (node.Max[1] >= q0[1]) & (node.Min[2] <= q1[2]) & (node.Max[2] >= q0[2]);
            if (!overlaps) {
                index = node.Link >= 0 ? node.Link : index + 1;
                continue;
            }
            if (node.Link < 0) {
                const int leafIndex = -node.Link - 1;
                bool exact = true;
                if constexpr (ExactLeaves) {
                    const LeafBounds& b = mLeafBounds[static_cast<size_t>(leafIndex)];
                    exact = b.Min.x <= hi.x && b.Max.x >= lo.x && b.Min.y <= hi.y && b.Max.y >= lo.y &&
                            b.Min.z <= hi.z && b.Max.z >= lo.z;
                }
                const LeafItems& leaf = mLeaves[static_cast<size_t>(leafIndex)];
                if (exact && visitLeaf(leafIndex, std::span<const T>(mPackedItems.data() + leaf.First,
                                                                     static_cast<size_t>(leaf.Count))))
                    return visited;
            }
            ++index; // into the subtree, or on past a leaf
        }
        return visited;
    }

    int FindOverlapping(const Engine::Bounds& aabb, SpatialPartitionCallback<T> callback) override {
        if (!callback) return 0;
        return Query(aabb, [&](int, std::span<const T> items) { return callback(items); });
    }

    void FindOverlapping(const Engine::Bounds& aabb, std::span<T> intersectingItems,
                         int& intersectingItemCount) override {
        const int capacity = static_cast<int>(intersectingItems.size());
        Query(aabb, [&](int, std::span<const T> items) {
            for (const T& item : items) {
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
        if (itemLimit >= 0)
            for (const Node& node : Nodes)
                for (const T& item : node.Items)
                    if (node.Exists && !ItemInRange(item, itemLimit)) {
                        error = "leaf item out of range";
                        return false;
                    }
        return true;
    }

protected:
    /// Lets a hierarchy keep data parallel to the packed items.
    virtual void OnPacked() {}
    const std::vector<T>& PackedItems() const { return mPackedItems; }

private:
    struct PackedNode {
        uint16_t Min[3] = {0, 0, 0};
        uint16_t Max[3] = {0, 0, 0};
        /// Inner node: the packed index just past its subtree. Leaf: -1 - its leaf index.
        int32_t Link = 0;
    };
    struct LeafItems {
        int First = 0;
        int Count = 0;
    };
    struct LeafBounds {
        Engine::Vector3 Min, Max;
    };

    // Rounded down (or up) to a 16-bit step of the root box, clamped to it. Truncation stands in
    // for floor on the positive range, which spares a library call per axis and query.
    uint16_t Quantize(float v, int axis, bool up) const {
        const float q = (v - mOrigin[axis]) * mScale[axis];
        if (!(q > 0.0f)) return 0; // also NaN
        if (q >= 65535.0f) return 65535;
        auto i = static_cast<uint16_t>(q);
        if (up && static_cast<float>(i) < q) ++i;
        return i;
    }

    // Slots past the array's end are absent: an itemless node on the deepest level (or the root
    // of an empty hierarchy) has no children stored.
    void PackSubtree(size_t slot) {
        if (slot >= Nodes.size() || !Nodes[slot].Exists) return;
        const Node& node = Nodes[slot];
        const size_t at = mPacked.size();
        const Engine::Vector3 lo = node.AABB.Min(), hi = node.AABB.Max();
        PackedNode packed;
        for (int i = 0; i < 3; ++i) {
            packed.Min[i] = Quantize(lo[i], i, false);
            packed.Max[i] = Quantize(hi[i], i, true);
        }
        mPacked.push_back(packed);
        if (node.IsLeaf()) {
            mPacked[at].Link = -1 - static_cast<int32_t>(mLeaves.size());
            mLeaves.push_back({static_cast<int>(mPackedItems.size()), static_cast<int>(node.Items.size())});
            mLeafBounds.push_back({lo, hi});
            mPackedItems.insert(mPackedItems.end(), node.Items.begin(), node.Items.end());
            return;
        }
        PackSubtree(2 * slot + 1);
        PackSubtree(2 * slot + 2);
        mPacked[at].Link = static_cast<int32_t>(mPacked.size());
    }

    template <typename U>
    static bool ItemInRange(const U& item, long long limit) {
        if constexpr (std::is_integral_v<U>)
            return item >= 0 && static_cast<long long>(item) < limit;
        else
            return true;
    }

    std::vector<PackedNode> mPacked;
    std::vector<LeafItems> mLeaves;
    std::vector<LeafBounds> mLeafBounds;
    std::vector<T> mPackedItems;
    Engine::Vector3 mOrigin, mScale;
    size_t mPackedCount = static_cast<size_t>(-1);
    FixedSizeStack<int> mTraversalStack;
};

} // namespace Tandor
