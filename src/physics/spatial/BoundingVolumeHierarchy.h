/// A binary box hierarchy stored as a flat level-order array (children of i at 2i + 1 and
/// 2i + 2), queried depth first over a compact copy so that a query never allocates.
#pragma once

#include "framework/FixedSizeStack.h"
#include "physics/spatial/ISpatialPartition.h"

#include "engine/core/fields/FieldTable.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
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
        if (this == &o) return *this;
        Nodes = o.Nodes;
        Pack();
        return *this;
    }

    /// Level-order node array; the stored form of baked data. Call `Pack` after changing it.
    std::vector<Node> Nodes;

    const std::vector<Node>& GetNodes() const { return Nodes; }

    /// Rebuilds the compact copy that queries walk. Each inner node becomes one 32-byte record
    /// holding both children's boxes (rounded outwards to 16 bits of the root box) and where
    /// they are, so a step down the tree reads one record and decides both children; leaves keep
    /// their exact boxes and items apart. Leaves that can hold nothing (itemless, childless) are
    /// dropped. Builders and loaders call it; a query packs on its own (allocating, once) when
    /// the node array changed size since.
    void Pack() {
        mInner.clear();
        mLeaves.clear();
        mLeafBounds.clear();
        mPackedItems.clear();
        mPackedCount = Nodes.size();
        mOrigin = {};
        mScale = {};
        mOriginLanes = mScaleLanes = Floats{};
        mRootLink = kNone;
        mRoot = {};
        if (Nodes.empty() || !Nodes[0].Exists) {
            OnPacked();
            return;
        }
        mOrigin = Nodes[0].AABB.Min();
        const Engine::Vector3 size = Nodes[0].AABB.Size();
        for (int i = 0; i < 3; ++i)
            mScale[i] = size[i] > 0 ? 65535.0f / size[i] : 0.0f;
        mOriginLanes = Floats{mOrigin.x, mOrigin.y, mOrigin.z, 0};
        mScaleLanes = Floats{mScale.x, mScale.y, mScale.z, 0};
        QuantizeBox(Nodes[0].AABB, mRoot.Min[0], mRoot.Max[0]);
        mRootLink = PackNode(0);
        mRoot.Child[0] = mRootLink;
        OnPacked();
    }

    /// Calls `visitLeaf(leafIndex, items)` for every overlapping leaf, depth first, first half
    /// before second half, until it answers true. Returns the number of nodes visited. Must not
    /// be nested on the same hierarchy. Without `ExactLeaves` a leaf within the rounding of the
    /// box is visited too, which suits callers that test every item exactly themselves.
    template <bool ExactLeaves = true, typename F>
    int Query(const Engine::Bounds& aabb, F&& visitLeaf) {
        if (mPackedCount != Nodes.size()) Pack();
        if (mRootLink == kNone) return Nodes.empty() ? 0 : 1;
        const Engine::Vector3 lo = aabb.Min(), hi = aabb.Max();
        Lanes lanes0, lanes1;
        QuantizeQuery(lo, hi, lanes0, lanes1);
        int visited = 1;
        bool inRoot, unused;
        ChildrenOverlap(mRoot, lanes0, lanes1, inRoot, unused);
        if (!inRoot) return visited;
        // A path holds at most one pending second child per level.
        int32_t stack[TraversalStackSize * 2];
        int depth = 0;
        int32_t link = mRootLink;
        for (;;) {
            if (link < 0) {
                const int leafIndex = -link - 1;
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
            } else {
                const PackedInner& node = mInner[static_cast<size_t>(link)];
                visited += 2;
                bool first, second;
                ChildrenOverlap(node, lanes0, lanes1, first, second);
                first = first && node.Child[0] != kNone;
                second = second && node.Child[1] != kNone;
                if (first) {
                    if (second && depth < static_cast<int>(std::size(stack))) stack[depth++] = node.Child[1];
                    link = node.Child[0];
                    continue;
                }
                if (second) {
                    link = node.Child[1];
                    continue;
                }
            }
            if (depth == 0) return visited;
            link = stack[--depth];
        }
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
    /// The packed leaves by index, as a query hands them to its callback.
    size_t PackedLeafCount() const { return mLeaves.size(); }
    std::span<const T> PackedLeafItems(size_t leaf) const {
        return {mPackedItems.data() + mLeaves[leaf].First, static_cast<size_t>(mLeaves[leaf].Count)};
    }

private:
    static constexpr int32_t kNone = std::numeric_limits<int32_t>::min();

    /// An inner node: its children's boxes and links (>= 0 another inner record, -1 - leaf index
    /// for a leaf, `kNone` for nothing). Aligned so that no record straddles two cache lines. The
    /// boxes' steps are kept less 32768, as signed numbers: the processor compares signed 16-bit
    /// lanes in one instruction and unsigned ones only in two.
    struct alignas(32) PackedInner {
        int16_t Min[2][3] = {};
        int16_t Max[2][3] = {};
        int32_t Child[2] = {kNone, kNone};
    };
    struct LeafItems {
        int First = 0;
        int Count = 0;
    };
    struct LeafBounds {
        Engine::Vector3 Min, Max;
    };

    /// Eight 16-bit lanes: an inner node's two boxes side by side, three axes each.
    using Lanes = int16_t __attribute__((vector_size(16)));
    using Floats = float __attribute__((vector_size(16)));
    using Ints = int32_t __attribute__((vector_size(16)));

    /// Both children of an inner node against the query box at once. The loads take 16 bytes from
    /// where each array starts; the lanes past the six coordinates are never looked at.
    static void ChildrenOverlap(const PackedInner& node, Lanes q0, Lanes q1, bool& first, bool& second) {
        Lanes min, max;
        const auto* bytes = reinterpret_cast<const unsigned char*>(&node);
        std::memcpy(&min, bytes + offsetof(PackedInner, Min), sizeof min);
        std::memcpy(&max, bytes + offsetof(PackedInner, Max), sizeof max);
        const auto apart = (min > q1) | (q0 > max); // all ones in a lane whose axis misses
        uint64_t low, high;
        std::memcpy(&low, &apart, sizeof low);
        std::memcpy(&high, reinterpret_cast<const unsigned char*>(&apart) + sizeof low, sizeof high);
        first = (low << 16) == 0;                   // lanes 0-2
        second = ((low >> 48) | (high << 32)) == 0; // lanes 3-5
    }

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
    /// `Quantize` of a query box's corners, the three axes side by side (the same arithmetic in
    /// each lane, so the same steps), each set out twice, in lanes 0-2 and 3-5, to meet both boxes
    /// of an inner record at once.
    void QuantizeQuery(Engine::Vector3 lo, Engine::Vector3 hi, Lanes& q0, Lanes& q1) const {
        const Floats zero = {}, top = {65535.0f, 65535.0f, 65535.0f, 65535.0f};
        auto steps = [&](Floats q) {
            // Clamped first (a NaN to 0), so the conversion is always in range.
            q = q > zero ? q : zero;
            q = q >= top ? top : q;
            return q;
        };
        const Floats down = steps((Floats{lo.x, lo.y, lo.z, 0} - mOriginLanes) * mScaleLanes);
        const Floats up = steps((Floats{hi.x, hi.y, hi.z, 0} - mOriginLanes) * mScaleLanes);
        const Ints low = __builtin_convertvector(down, Ints);
        Ints high = __builtin_convertvector(up, Ints);
        high -= __builtin_convertvector(high, Floats) < up; // true lanes are -1: one step up
        q0 = Spread(low);
        q1 = Spread(high);
    }
    /// Steps x, y, z (each below 2^16, in 32-bit lanes) set out as x y z x y z in 16-bit lanes,
    /// less 32768 as the records keep them. Two 32-bit shuffles, a shift, an or and flipping the
    /// top bits: narrowing lane by lane costs several times more.
    static Lanes Spread(Ints v) {
        const Ints low = __builtin_shufflevector(v, v, 0, 2, 1, 3);  // x z y
        const Ints high = __builtin_shufflevector(v, v, 1, 0, 2, 3); // y x z
        const Ints topBits = {kSignFlip, kSignFlip, kSignFlip, kSignFlip};
        return reinterpret_cast<Lanes>((low | (high << 16)) ^ topBits);
    }
    static constexpr int32_t kSignFlip = static_cast<int32_t>(0x8000'8000u);
    void QuantizeBox(const Engine::Bounds& box, int16_t* min, int16_t* max) const {
        const Engine::Vector3 lo = box.Min(), hi = box.Max();
        for (int i = 0; i < 3; ++i) {
            min[i] = static_cast<int16_t>(Quantize(lo[i], i, false) - 32768);
            max[i] = static_cast<int16_t>(Quantize(hi[i], i, true) - 32768);
        }
    }

    // Slots past the array's end are absent: an itemless node on the deepest level (or the root
    // of an empty hierarchy) has no children stored, and holds nothing.
    int32_t PackNode(size_t slot) {
        if (slot >= Nodes.size() || !Nodes[slot].Exists) return kNone;
        const Node& node = Nodes[slot];
        if (node.IsLeaf()) {
            const auto leaf = static_cast<int32_t>(mLeaves.size());
            mLeaves.push_back({static_cast<int>(mPackedItems.size()), static_cast<int>(node.Items.size())});
            mLeafBounds.push_back({node.AABB.Min(), node.AABB.Max()});
            mPackedItems.insert(mPackedItems.end(), node.Items.begin(), node.Items.end());
            return -1 - leaf;
        }
        const size_t at = mInner.size();
        mInner.emplace_back();
        bool any = false;
        for (size_t k = 0; k < 2; ++k) {
            const size_t child = 2 * slot + 1 + k;
            const int32_t link = PackNode(child);
            mInner[at].Child[k] = link;
            if (link == kNone) continue;
            any = true;
            QuantizeBox(Nodes[child].AABB, mInner[at].Min[k], mInner[at].Max[k]);
        }
        if (!any) {
            mInner.pop_back(); // nothing below: both children were empty, so nothing was added after it
            return kNone;
        }
        return static_cast<int32_t>(at);
    }

    template <typename U>
    static bool ItemInRange(const U& item, long long limit) {
        if constexpr (std::is_integral_v<U>)
            return item >= 0 && static_cast<long long>(item) < limit;
        else
            return true;
    }

    std::vector<PackedInner> mInner;
    int32_t mRootLink = kNone;
    /// The root box as the first child of a record of its own, so a query tests it as any child.
    PackedInner mRoot;
    std::vector<LeafItems> mLeaves;
    std::vector<LeafBounds> mLeafBounds;
    std::vector<T> mPackedItems;
    Engine::Vector3 mOrigin, mScale;
    Floats mOriginLanes{}, mScaleLanes{}; ///< The same, as lanes for `QuantizeQuery`.
    size_t mPackedCount = static_cast<size_t>(-1);
    FixedSizeStack<int> mTraversalStack;
};

} // namespace Tandor
