/// Top-down builder of a `BoundingVolumeHierarchy` node array: each node is cut through its box
/// centre on the axis whose larger half is smallest, down to 16 levels.
#pragma once

#include "physics/geometry/Plane.h"
#include "physics/spatial/BoundingVolumeHierarchy.h"

#include <array>
#include <limits>
#include <memory>
#include <string>

namespace Tandor {

template <typename DataType>
class BVHBuilder {
public:
    static constexpr int NodeSplitCount = 2;
    static constexpr int MaxDepth = 15;

    /// A node of the build-time tree.
    struct BvhTreeNode {
        Engine::Bounds AABB;
        std::vector<std::unique_ptr<BvhTreeNode>> Children; ///< None or two.
        std::vector<DataType> Items;                        ///< Leaves only.
    };

    virtual ~BVHBuilder() = default;

    /// Set once a build reaches the depth limit; the build goes on regardless.
    const std::string& Error() const { return mError; }
    bool HasError() const { return !mError.empty(); }

    std::vector<BVHNode<DataType>> CreateBVHNodes(const std::vector<DataType>& items) {
        auto root = CreateBVHNode(items, 0);
        return FlattenTree(*root);
    }

    std::unique_ptr<BvhTreeNode> CreateBVHNode(const std::vector<DataType>& items, int depth) {
        auto node = std::make_unique<BvhTreeNode>();
        node->AABB = CalculateItemsAABB(items);
        if (items.size() <= 1) {
            node->Items = items;
            return node;
        }
        float best = std::numeric_limits<float>::infinity();
        int chosen = -1;
        std::array<std::vector<DataType>, NodeSplitCount> chosenLists;
        for (int axis = 0; axis < 3; ++axis) {
            Plane plane = CalculatePartitionPlane(node->AABB, axis);
            std::array<std::vector<DataType>, NodeSplitCount> lists;
            PartitionItems(items, plane, lists);
            const float parentArea = CalculateSurfaceArea(node->AABB, axis);
            float largest = -std::numeric_limits<float>::infinity();
            bool accepted = true;
            for (const auto& list : lists) {
                Engine::Bounds childBounds = CalculateItemsAABB(list);
                float childArea = CalculateSurfaceArea(childBounds, axis);
                bool smaller = childArea < 0.8f * parentArea ||
                               static_cast<float>(list.size()) < 0.8f * static_cast<float>(items.size());
                if (!smaller) {
                    accepted = false;
                    break;
                }
                if (depth >= MaxDepth) {
                    mError = "Exceeded maximum partition depth.";
                    accepted = false;
                    break;
                }
                largest = std::max(largest, childArea);
            }
            if (accepted && largest < best) {
                best = largest;
                chosen = axis;
                chosenLists = std::move(lists);
            }
        }
        if (chosen < 0) {
            node->Items = items;
            return node;
        }
        for (auto& list : chosenLists)
            node->Children.push_back(CreateBVHNode(list, depth + 1));
        return node;
    }

    /// The measure cuts are compared by: the box's whole surface area, on every axis. Comparing a
    /// y cut by its x·y face against x and z cuts by their x·z footprint favours y cuts on flat
    /// ground, whose halves then overlap everywhere a downward ray looks.
    static float CalculateSurfaceArea(const Engine::Bounds& aabb, int /*splitAxis*/) {
        Engine::Vector3 size = aabb.Size();
        return 2.0f * (size.x * size.y + size.y * size.z + size.z * size.x);
    }
    static Plane CalculatePartitionPlane(const Engine::Bounds& bounds, int splitAxis) {
        Engine::Vector3 normal;
        normal[splitAxis] = 1;
        return Plane::FromNormal(normal, bounds.center[splitAxis]);
    }
    /// The axis of the largest extent; ties keep the lower axis.
    static int CalculateBoundsLargestAxis(const Engine::Bounds& bounds) {
        int axis = 0;
        for (int i = 1; i < 3; ++i)
            if (bounds.extents[i] > bounds.extents[axis]) axis = i;
        return axis;
    }
    /// The box cut in two equal halves, lower half first.
    static std::array<Engine::Bounds, 2> SplitBoundsOnAxis(const Engine::Bounds& bounds, int splitAxis) {
        Engine::Vector3 lo = bounds.Min(), hi = bounds.Max(), mid = hi;
        mid[splitAxis] = bounds.center[splitAxis];
        Engine::Vector3 mid2 = lo;
        mid2[splitAxis] = bounds.center[splitAxis];
        return {Engine::Bounds::FromMinMax(lo, mid), Engine::Bounds::FromMinMax(mid2, hi)};
    }

    std::vector<BVHNode<DataType>> FlattenTree(const BvhTreeNode& root) {
        int maxDepth = 0;
        CalculateTreeDepth(root, 0, maxDepth);
        std::vector<BVHNode<DataType>> nodes((size_t{1} << (maxDepth + 1)) - 1);
        InsertLevelOrder(root, 0, nodes);
        return nodes;
    }
    static void CalculateTreeDepth(const BvhTreeNode& node, int depth, int& maxDepth) {
        maxDepth = std::max(maxDepth, depth);
        for (const auto& child : node.Children)
            CalculateTreeDepth(*child, depth + 1, maxDepth);
    }
    static void InsertLevelOrder(const BvhTreeNode& node, size_t nodeIndex,
                                 std::vector<BVHNode<DataType>>& nodes) {
        BVHNode<DataType>& out = nodes[nodeIndex];
        out.Exists = true;
        out.AABB = node.AABB;
        out.Items = node.Items;
        if (node.Children.size() == 2) {
            InsertLevelOrder(*node.Children[0], 2 * nodeIndex + 1, nodes);
            InsertLevelOrder(*node.Children[1], 2 * nodeIndex + 2, nodes);
        }
    }

protected:
    /// The box around the items; the zero box for none.
    virtual Engine::Bounds CalculateItemsAABB(const std::vector<DataType>& items) = 0;
    /// Appends each item to lists[0] when its reference point is in front of the plane and to
    /// lists[1] otherwise, keeping order; a builder may drop items.
    virtual void PartitionItems(const std::vector<DataType>& items, const Plane& partitionPlane,
                                std::array<std::vector<DataType>, NodeSplitCount>& partitionedItems) = 0;

private:
    std::string mError;
};

} // namespace Tandor
