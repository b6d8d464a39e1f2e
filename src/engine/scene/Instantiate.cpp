/*
 * Copies scene object trees, templates and assets by making fresh instances of registered types
 * and copying their fields. A live tree is cloned in two passes: build all objects, then copy
 * fields with inner references mapped to the copies. CaptureTemplate instead stores a tree as
 * nodes with prototype components, and keeps inner references as child-index paths that
 * Instantiate resolves once the new tree stands. If building a tree fails, its root is destroyed
 * and the exception passed on.
 */
#include "engine/scene/Instantiate.h"

#include "engine/core/Log.h"
#include "engine/core/fields/FieldCopy.h"
#include "engine/core/fields/FieldPath.h"
#include "engine/scene/TemplateTypes.h"

#include <unordered_map>

namespace Engine {

namespace {

// typeid on a reference yields the component's actual class, so the entry describes the full type
// and not just Component. The check runs before anything is made, and its message names the object
// that holds the component.
const TypeRegistry::Entry& ComponentEntry(const Component& component) {
    const TypeRegistry::Entry* entry = TypeRegistry::Instance().Find(typeid(component));
    if (!entry || !entry->Table->CanCreate())
        throw std::logic_error("cannot copy the component " +
                               FieldDetail::ReadableTypeName(typeid(component)) + " on '" +
                               component.GetSceneObject().Name + "': its type is not registered");
    return *entry;
}

// MakeRegistered gives null when the registered type is not a Component, which becomes an
// exception here so that callers can use the result unchecked.
std::unique_ptr<Component> MakeComponent(const TypeRegistry::Entry& entry) {
    std::unique_ptr<Component> made = MakeRegistered<Component>(entry);
    if (!made) throw std::logic_error(entry.Name + " is not a component type");
    return made;
}

// A refused component is raised as an exception too, which lets the catch blocks in both
// Instantiate functions remove the unfinished tree.
Component& AddRegistered(SceneObject& object, const TypeRegistry::Entry& entry) {
    Component* added = object.AddComponent(MakeComponent(entry));
    if (!added) throw std::logic_error("'" + object.Name + "' refused a " + entry.Name);
    return *added;
}

// Casting to void* gives the start of the complete object, while an Object pointer may lead to a
// base part somewhere inside it. CopyFields gets untyped pointers plus the type's table, so source
// and target must both begin at that same place.
void* MostDerived(const Object& object) {
    return dynamic_cast<void*>(const_cast<Object*>(&object));
}

/// Originals inside the copied tree, each with its copy.
class CloneMap final : public CopyReferences {
public:
    std::unordered_map<const Object*, Object*> Copies;
    // An object outside the copied tree is returned unchanged, so the clone shares it with the
    // original.
    Object* Map(Object* original) override {
        auto it = Copies.find(original);
        return it == Copies.end() ? original : it->second;
    }
};

struct ComponentPair {
    const Component* Original;
    Component* Copy;
    const TypeRegistry::Entry* Type;
};

// The name is not set here because callers pass it to SceneObject::Create. Position, rotation and
// scale are the local ones, so the copy keeps its pose relative to whichever parent it is given.
void CopyObjectData(const SceneObject& original, SceneObject& copy) {
    copy.Tag = original.Tag;
    copy.Layer = original.Layer;
    copy.SetActive(original.ActiveSelf());
    const Transform& from = original.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
}

// Fills an already created, still bare object and then recurses into its children. Component
// fields are left alone: the pairs list collects them for Instantiate, which copies them when the
// map is complete.
void BuildClone(const SceneObject& original, SceneObject& copy, CloneMap& map,
                std::vector<ComponentPair>& pairs) {
    CopyObjectData(original, copy);
    map.Copies[&original] = &copy;
    map.Copies[&original.GetTransform()] = &copy.GetTransform();
    // Slot 0 is left out because the transform is handled on its own above, and
    // SceneObject::Create has already given the copy one.
    for (size_t i = 1; i < original.ComponentCount(); ++i) {
        const Component* component = original.GetComponentAt(i);
        if (!component || component->IsDestroyed()) continue;
        const TypeRegistry::Entry& entry = ComponentEntry(*component);
        Component& made = AddRegistered(copy, entry);
        map.Copies[component] = &made;
        pairs.push_back({component, &made, &entry});
    }
    for (size_t i = 0; i < original.ChildCount(); ++i) {
        const SceneObject* child = original.GetChild(i);
        if (!child || child->IsDestroyed()) continue;
        BuildClone(*child, SceneObject::Create(child->Name, &copy), map, pairs);
    }
}

struct PendingReferences {
    Component* Made;
    const Template::ComponentData* Data;
};

// Unlike BuildClone, this copies fields straight away, since the prototypes hold no references
// into the tree. Components with stored references are queued in pending, because the objects they
// name may not be built yet.
void BuildFromTemplate(const Template::Node& node, SceneObject& object,
                       std::vector<PendingReferences>& pending) {
    object.Tag = node.Tag;
    object.Layer = node.Layer;
    object.SetActive(node.Active);
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(node.LocalPosition);
    transform.SetLocalRotation(node.LocalRotation);
    transform.SetLocalScale(node.LocalScale);
    for (const Template::ComponentData& data : node.Components) {
        Component& made = AddRegistered(object, *data.Type);
        CopyFields(MostDerived(made), MostDerived(*data.Prototype), *data.Type->Table);
        made.SetEnabled(data.Enabled);
        if (!data.References.empty()) pending.push_back({&made, &data});
    }
    for (const Template::Node& child : node.Children)
        BuildFromTemplate(child, SceneObject::Create(child.Name, &object), pending);
}

// Each number picks a child one level further down: an empty path is the root itself, and {2, 0}
// is the first child of the root's third child. An index past the end gives null.
SceneObject* ObjectAt(SceneObject& root, std::span<const uint32_t> path) {
    SceneObject* object = &root;
    for (uint32_t index : path) {
        if (index >= object->ChildCount()) return nullptr;
        object = object->GetChild(index);
    }
    return object;
}

/// The object or component that a stored reference names within `root`, or null.
Object* ResolveTarget(SceneObject& root, const Template::Reference& reference, const ReferenceType& type) {
    SceneObject* object = ObjectAt(root, reference.Target);
    if (!object) return nullptr;
    // A negative component index, written by IndexPlaces as -1, stands for the object itself; zero
    // and above name a component slot.
    if (reference.Component >= 0) {
        if (static_cast<size_t>(reference.Component) >= object->ComponentCount()) return nullptr;
        Component* component = object->GetComponentAt(static_cast<size_t>(reference.Component));
        return type.Accepts(component) ? component : nullptr;
    }
    // When the field's type does not take the object itself, the first component in slot order
    // that it does take is used.
    if (type.Accepts(object)) return object;
    for (size_t i = 0; i < object->ComponentCount(); ++i)
        if (Component* component = object->GetComponentAt(i); type.Accepts(component)) return component;
    return nullptr;
}

} // namespace

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent) {
    // Declared first, the scope ends last: after fields and references are in place, and on
    // failure after the half-made root has been destroyed.
    SceneObject::CreationScope scope;
    SceneObject& root = SceneObject::Create(original.Name, parent);
    CloneMap map;
    std::vector<ComponentPair> pairs;
    try {
        BuildClone(original, root, map, pairs);
        // Fields are copied once every copy exists, so references may point anywhere in the tree.
        for (const ComponentPair& pair : pairs) {
            // The map redirects references to originals inside the tree to their copies while the
            // fields are being copied.
            CopyFields(MostDerived(*pair.Copy), MostDerived(*pair.Original), *pair.Type->Table, &map);
            pair.Copy->SetEnabled(pair.Original->Enabled());
        }
    } catch (...) {
        Object::DestroyImmediate(&root);
        throw;
    }
    return root;
}

SceneObject& Instantiate(const Template& source, SceneObject* parent) {
    SceneObject::CreationScope scope;
    SceneObject& root =
        SceneObject::Create(source.Root.Name.empty() ? source.Name : source.Root.Name, parent);
    std::vector<PendingReferences> pending;
    try {
        BuildFromTemplate(source.Root, root, pending);
    } catch (...) {
        Object::DestroyImmediate(&root);
        throw;
    }
    // References are set only now because a path may lead to an object built later than the
    // component that points to it.
    for (const PendingReferences& p : pending) {
        for (const Template::Reference& reference : p.Data->References) {
            FieldValue value =
                FindFieldValue(MostDerived(*p.Made), *p.Data->Type->Table, reference.FieldPath);
            // A path that no longer leads to a reference field is logged and skipped, and the
            // others are still set. The kind check is also what makes the cast to ReferenceType
            // below valid.
            if (!value.Value || value.Type->Kind != FieldKind::Reference) {
                Log::Error("template '" + source.Name + "': no reference at " + reference.FieldPath + " in " +
                           p.Data->Type->Name);
                continue;
            }
            const auto& type = static_cast<const ReferenceType&>(*value.Type);
            Object* target = ResolveTarget(root, reference, type);
            if (!target)
                Log::Error("template '" + source.Name + "': " + p.Data->Type->Name + "." +
                           reference.FieldPath + " names nothing of its type");
            // This runs with a null target as well, so the field is written even when the lookup
            // has failed and been logged.
            type.Set(value.Value, target);
        }
    }
    return root;
}

std::unique_ptr<Asset> InstantiateAsset(const Asset& original) {
    const TypeRegistry::Entry* entry = TypeRegistry::Instance().Find(typeid(original));
    // One null check below covers both an unregistered type and a registered one that is not an
    // Asset.
    std::unique_ptr<Asset> copy = entry ? MakeRegistered<Asset>(*entry) : nullptr;
    if (!copy)
        throw std::logic_error("cannot copy the asset '" + original.Name + "': its type is not registered");
    copy->Name = original.Name;
    CopyFields(MostDerived(*copy), MostDerived(original), *entry->Table);
    // Called last, so the hook finds the name and the fields already copied.
    copy->OnEnable();
    return copy;
}

// Makes a deep copy, with a new prototype for each component since a node owns its own, while the
// registry entry is shared. References can be copied as they are because they are index paths,
// which fit the copied tree just as well.
Template::Node Template::CopyNode(const Node& node) {
    Node copy;
    copy.Name = node.Name;
    copy.Active = node.Active;
    copy.Tag = node.Tag;
    copy.Layer = node.Layer;
    copy.LocalPosition = node.LocalPosition;
    copy.LocalRotation = node.LocalRotation;
    copy.LocalScale = node.LocalScale;
    for (const ComponentData& data : node.Components) {
        ComponentData& c = copy.Components.emplace_back();
        c.Type = data.Type;
        c.Enabled = data.Enabled;
        c.References = data.References;
        c.Prototype = MakeComponent(*data.Type);
        CopyFields(MostDerived(*c.Prototype), MostDerived(*data.Prototype), *data.Type->Table);
    }
    for (const Node& child : node.Children)
        copy.Children.push_back(CopyNode(child));
    return copy;
}

// Follows the same kind of path as ObjectAt, but through template nodes: an empty path gives Root,
// and {1} its second child.
const Template::Node* Template::NodeAt(std::span<const uint32_t> path) const {
    const Node* node = &Root;
    for (uint32_t index : path) {
        if (index >= node->Children.size()) return nullptr;
        node = &node->Children[index];
    }
    return node;
}

namespace {

// Maps each object of the captured tree to its path from the root and a component index, which is
// -1 for a scene object.
struct CaptureState {
    std::unordered_map<const Object*, std::pair<std::vector<uint32_t>, int32_t>> Places;
};

// One path buffer serves the whole recursion, pushed before a child and popped after it; each map
// entry keeps its own copy.
void IndexPlaces(const SceneObject& object, std::vector<uint32_t>& path, CaptureState& state) {
    state.Places[&object] = {path, -1};
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        state.Places[object.GetComponentAt(i)] = {path, static_cast<int32_t>(i)};
    // Counts only the children that CaptureNode will keep, so paths match positions in
    // Node::Children. With children A, a destroyed B, and C, the path to C ends in 1, not 2.
    uint32_t index = 0;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const SceneObject* child = object.GetChild(i);
        if (!child || child->IsDestroyed()) continue;
        path.push_back(index++);
        IndexPlaces(*child, path, state);
        path.pop_back();
    }
}

/// Drops references into the captured tree from the prototypes; they are kept as paths instead.
class InsideDropped final : public CopyReferences {
public:
    explicit InsideDropped(const CaptureState& state) : mState(state) {}
    // A reference that leads out of the tree stays in the prototype and reaches new instances
    // along with the other fields.
    Object* Map(Object* original) override { return mState.Places.count(original) ? nullptr : original; }

private:
    const CaptureState& mState;
};

void CaptureNode(const SceneObject& object, Template::Node& node, const CaptureState& state) {
    node.Name = object.Name;
    node.Active = object.ActiveSelf();
    node.Tag = object.Tag;
    node.Layer = object.Layer;
    const Transform& transform = object.GetTransform();
    node.LocalPosition = transform.LocalPosition();
    node.LocalRotation = transform.LocalRotation();
    node.LocalScale = transform.LocalScale();
    InsideDropped dropped(state);
    for (size_t i = 1; i < object.ComponentCount(); ++i) {
        const Component* component = object.GetComponentAt(i);
        if (!component || component->IsDestroyed()) continue;
        const TypeRegistry::Entry& entry = ComponentEntry(*component);
        Template::ComponentData& data = node.Components.emplace_back();
        data.Type = &entry;
        data.Enabled = component->Enabled();
        data.Prototype = MakeComponent(entry);
        CopyFields(MostDerived(*data.Prototype), MostDerived(*component), *entry.Table, &dropped);
        // Walks the live component and not the prototype, whose inner references were dropped just
        // above. A field pointing at slot 2 of the root's first child is stored as its field path
        // with {0} and 2.
        ForEachReference(MostDerived(*component), *entry.Table,
                         [&](const std::string& path, const ReferenceType& type, const void* handle) {
                             auto place = state.Places.find(type.Get(handle));
                             if (place != state.Places.end())
                                 data.References.push_back({path, place->second.first, place->second.second});
                         });
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const SceneObject* child = object.GetChild(i);
        if (!child || child->IsDestroyed()) continue;
        // The new node is filled before the loop goes on, so its reference is no longer in use
        // when a later emplace_back moves the children.
        CaptureNode(*child, node.Children.emplace_back(), state);
    }
}

} // namespace

std::unique_ptr<Template> CaptureTemplate(const SceneObject& root, std::string name) {
    CaptureState state;
    std::vector<uint32_t> path;
    // The whole tree is indexed before any node is captured, since a component may refer to an
    // object that the capture has not reached yet.
    IndexPlaces(root, path, state);
    if (name.empty()) name = root.Name;
    auto captured = std::make_unique<Template>(std::move(name));
    CaptureNode(root, captured->Root, state);
    return captured;
}

} // namespace Engine
