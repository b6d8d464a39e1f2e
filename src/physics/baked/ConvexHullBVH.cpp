/*
 * Stores wall hulls with a hierarchy whose leaves hold hull indices, and hands the hulls near a
 * box to a callback. Loaded data goes through validation and is then packed; built data has its
 * hulls checked first, then its nodes created and packed. A query keeps the caller's callback in a
 * member while it runs, so one hierarchy object serves one query at a time. The builder likewise
 * holds a pointer to the hulls only while nodes are being made.
 */
#include "physics/baked/ConvexHullBVH.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace Tandor {

void ConvexHullBVH::Describe(Engine::FieldTable<ConvexHullBVH>& fields) {
    fields.Base<Engine::Asset>();
    fields.Add("Nodes", &ConvexHullBVH::Nodes);
    fields.Add("ConvexHulls", &ConvexHullBVH::ConvexHulls);
    fields.Add("CollisionMode", &ConvexHullBVH::CollisionMode);
    fields.Add("InternalFaces", &ConvexHullBVH::InternalFaces);
}

void ConvexHullBVH::OnAfterDeserialize() {
    std::string error;
    if (!Validate(error)) {
        Engine::Log::Error(fmt::format("wall hull hierarchy '{}' refused: {}", Name, error));
        Nodes.clear();
        ConvexHulls.clear();
        InternalFaces.reset();
    }
    // Packing also runs after a refusal, so the packed form matches the emptied nodes.
    Pack();
}

int ConvexHullBVH::FindOverlapping(const Engine::Bounds& localAABB, ProcessConvexHullCallback callback) {
    if (!callback || mProcessConvexHullCallback) return 0;
    // Resets the member on every way out, including an exception from the callback; otherwise the
    // hierarchy would stay marked busy and later queries would return 0.
    struct Guard {
        ProcessConvexHullCallback& callback;
        ~Guard() { callback = {}; }
    } guard{mProcessConvexHullCallback};
    mProcessConvexHullCallback = callback;
    return Query(localAABB, [&](int, std::span<const int> items) { return ProcessConvexHullIndices(items); });
}

bool ConvexHullBVH::ProcessConvexHullIndices(std::span<const int> indices) {
    if (!mProcessConvexHullCallback) return false;
    // Indices outside the hull list are skipped, not reported, and the scan goes on with the next
    // one.
    for (int index : indices)
        if (index >= 0 && static_cast<size_t>(index) < ConvexHulls.size() &&
            mProcessConvexHullCallback(ConvexHulls[static_cast<size_t>(index)]))
            return true;
    return false;
}

// The span points into `InternalFaces`, so it is valid only while that list is unchanged. A
// missing list, an index out of range and a hull without ids all give an empty span.
std::span<const int> ConvexHullBVH::InternalFaceIds(int hullIndex) const {
    if (!InternalFaces || hullIndex < 0 || static_cast<size_t>(hullIndex) >= InternalFaces->size()) return {};
    const auto& ids = (*InternalFaces)[static_cast<size_t>(hullIndex)].FaceIds;
    return ids ? std::span<const int>(*ids) : std::span<const int>();
}

bool ConvexHullBVH::Validate(std::string& error) const {
    if (!ValidateNodes(static_cast<long long>(ConvexHulls.size()), error)) return false;
    for (size_t h = 0; h < ConvexHulls.size(); ++h) {
        std::string why;
        if (ConvexHulls[h].Empty()) {
            error = fmt::format("hull {} is empty", h);
            return false;
        }
        if (!ConvexHulls[h].Validate(true, why)) {
            error = fmt::format("hull {}: {}", h, why);
            return false;
        }
    }
    // Entries beyond the last hull are not checked. For a hull with 6 faces, ids 0 to 5 pass and 6
    // is refused.
    if (InternalFaces)
        for (size_t h = 0; h < InternalFaces->size() && h < ConvexHulls.size(); ++h)
            for (int id : InternalFaceIds(static_cast<int>(h)))
                if (id < 0 || static_cast<size_t>(id) >= ConvexHulls[h].Faces.size()) {
                    error = fmt::format("hull {}: internal face {} out of range", h, id);
                    return false;
                }
    return true;
}

std::unique_ptr<ConvexHullBVH> ConvexHullBVHBuilder::Create(
    std::vector<HalfEdgeMesh> convexHulls, ConvexHullBVH::CollisionModes collisionMode,
    std::optional<std::vector<ConvexHullBVH::InternalFaceIdCollection>> internalFaces) {
    auto bvh = std::make_unique<ConvexHullBVH>();
    bvh->ConvexHulls = std::move(convexHulls);
    bvh->CollisionMode = collisionMode;
    bvh->InternalFaces = std::move(internalFaces);
    for (size_t h = 0; h < bvh->ConvexHulls.size(); ++h) {
        std::string why;
        if (bvh->ConvexHulls[h].Empty()) why = "it is empty";
        // An empty hull already has its reason, so the short circuit skips `Validate` and keeps
        // that text for the log.
        if (!why.empty() || !bvh->ConvexHulls[h].Validate(true, why)) {
            Engine::Log::Error(fmt::format("wall hull {} refused: {}", h, why));
            return nullptr;
        }
    }
    // The items to be split are hull numbers: three hulls give 0, 1, 2.
    std::vector<int> items(bvh->ConvexHulls.size());
    for (size_t i = 0; i < items.size(); ++i)
        items[i] = static_cast<int>(i);
    // Points at the hulls' new home in the hierarchy, since the parameter was moved from. It must
    // be set before `CreateBVHNodes`, whose box and split overrides read hulls through it.
    mConvexHulls = &bvh->ConvexHulls;
    bvh->Nodes = CreateBVHNodes(items);
    bvh->Pack();
    mConvexHulls = nullptr;
    return bvh;
}

Engine::Bounds ConvexHullBVHBuilder::CalculateItemsAABB(const std::vector<int>& items) {
    if (items.empty()) return {};
    Engine::Bounds box = (*mConvexHulls)[static_cast<size_t>(items[0])].AABB;
    for (int i : items)
        box.Encapsulate((*mConvexHulls)[static_cast<size_t>(i)].AABB);
    return box;
}

void ConvexHullBVHBuilder::PartitionItems(const std::vector<int>& items, const Plane& plane,
                                          std::array<std::vector<int>, NodeSplitCount>& out) {
    // A hull goes whole to the side its box centre is on, so it is never cut or duplicated.
    for (int i : items)
        out[plane.CalculatePointSide((*mConvexHulls)[static_cast<size_t>(i)].AABB.center) ==
                    Plane::Side::Front
                ? 0
                : 1]
            .push_back(i);
}

} // namespace Tandor
