/// A stored tree of scene objects with their components, written once in content and copied into
/// scenes by `Instantiate`. Nested templates and overrides are settled when it loads, so a template
/// holds plain data: each component as an unattached prototype whose fields are set, and each
/// reference that points inside the tree as a path, since a copy must point at its own objects.
#pragma once
#include "engine/core/Math.h"
#include "engine/core/fields/TypeRegistry.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"

namespace Engine {

class Template final : public Asset {
public:
    /// A reference from a component to an object or component of the same tree.
    struct Reference {
        std::string FieldPath;        ///< Where the handle sits in the component (see FieldPath.h).
        std::vector<uint32_t> Target; ///< Child indices from the root to the target object.
        /// Index among the target's components (0 is its transform); -1 takes the object itself,
        /// or its first component of the handle's type.
        int32_t Component = -1;
    };

    struct ComponentData {
        const TypeRegistry::Entry* Type = nullptr; ///< A registered component type.
        bool Enabled = true;
        std::unique_ptr<Engine::Component> Prototype; ///< Never attached; holds the field values.
        std::vector<Reference> References;
    };

    struct Node {
        std::string Name;
        bool Active = true;
        std::string Tag = "Untagged";
        int Layer = 0;
        Vector3 LocalPosition;
        Quaternion LocalRotation;
        Vector3 LocalScale = Vector3::One();
        std::vector<ComponentData> Components; ///< Without the transform, which every object has.
        std::vector<Node> Children;
    };

    Node Root;
    /// Assets that came inside a baked file with the tree (baked collision data, say), which nothing
    /// else holds.
    std::vector<std::unique_ptr<Asset>> OwnedAssets;

    Template() = default;
    explicit Template(std::string name) : Asset(std::move(name)) {}

    /// A deep copy of a node: prototypes are copied through their field tables.
    static Node CopyNode(const Node& node);
    /// The node at a child-index path, or null.
    const Node* NodeAt(std::span<const uint32_t> path) const;
};

/// Registers a component type for content and baked scenes (a plain registration works as well).
template <class T>
requires std::is_base_of_v<Component, T>
const TypeRegistry::Entry& RegisterComponent(std::string name) {
    return TypeRegistry::Instance().Register<T, Component>(std::move(name));
}

/// Registers a data asset type for content and baked scenes.
template <class T>
requires std::is_base_of_v<Asset, T>
const TypeRegistry::Entry& RegisterAsset(std::string name) {
    return TypeRegistry::Instance().Register<T, Asset>(std::move(name));
}

} // namespace Engine
