/*
 * Turns indexed content entries into loaded assets and in-memory object templates. A Loader pass
 * starts with Acquire, which creates an asset and puts it in the catalogue still unfilled;
 * Complete then fills everything made, checks required fields and calls OnEnable. References to
 * other assets only acquire their targets, so they may form cycles, while templates are filled
 * before they are copied and may not. Object paths inside a template wait in the context's Pending
 * list until the whole tree is built. A Loader destroyed before completing removes what it made
 * from the catalogue it shares with other passes.
 */
#include "engine/scene/ResourcesCatalogue.h"

#include "engine/core/fields/FieldCopy.h"
#include "engine/core/fields/FieldPath.h"
#include "engine/scene/AssetFiles.h"
#include "engine/scene/TemplateTypes.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <fstream>

namespace Engine::ResourcesDetail {

namespace {

// The field functions take an untyped address together with the table of the object's actual type,
// so they need the start of the complete object. An Object pointer may differ from that when a
// class has several bases.
void* MostDerived(const Object& object) {
    return dynamic_cast<void*>(const_cast<Object*>(&object));
}

// BuildNode calls this separately for begin and end, so it must return the same vector each time;
// returning by value would compare iterators of two containers.
const std::vector<std::string>& ObjectKeys() {
    static const std::vector<std::string> keys = {"Name",     "Active",   "Tag",   "Layer",
                                                  "Position", "Rotation", "Scale", "Components",
                                                  "Children", "Template", "Remove"};
    return keys;
}

/// Adds `prefix` in front of every stored in-tree reference below `node`: a copied template's
/// references are relative to its own root, which now sits at `prefix`.
void Rebase(Template::Node& node, const std::vector<uint32_t>& prefix) {
    if (prefix.empty()) return;
    // With prefix {2}, a stored target {0, 1} becomes {2, 0, 1}, and an empty target, the copied
    // root itself, becomes {2}.
    for (Template::ComponentData& component : node.Components)
        for (Template::Reference& reference : component.References)
            reference.Target.insert(reference.Target.begin(), prefix.begin(), prefix.end());
    for (Template::Node& child : node.Children)
        Rebase(child, prefix);
}

// Follows child indices down from the root. An empty path gives the root, and an index past the
// end gives null. The pointer lasts only until a Children list on the way grows or shrinks.
Template::Node* NodeAt(Template::Node& root, const std::vector<uint32_t>& path) {
    Template::Node* node = &root;
    for (uint32_t index : path) {
        if (index >= node->Children.size()) return nullptr;
        node = &node->Children[index];
    }
    return node;
}

bool StartsWith(const std::vector<uint32_t>& path, const std::vector<uint32_t>& prefix) {
    // The size test must come first: std::equal reads as many elements of path as prefix has. A
    // path starts with itself, and an empty prefix fits every path.
    return path.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

template <class F>
void ForEachNode(Template::Node& node, F&& visit) {
    visit(node);
    for (Template::Node& child : node.Children)
        ForEachNode(child, visit);
}

/// A `Remove: true` in an override; anything else there is an error.
bool RemoveFlag(const ContentNode& item, std::initializer_list<std::string_view> allowed) {
    // A missing key means an ordinary override. Once Remove is present, the item may hold just the
    // keys that identify its target, since any other value would be lost with the removed part.
    const ContentMember* remove = item.FindMember("Remove");
    if (!remove) return false;
    if (!remove->Value.IsScalar() || remove->Value.Text != "true")
        throw remove->Value.Error("Remove takes only true");
    for (const ContentMember& member : item.Members)
        if (member.Key != "Remove" && std::find(allowed.begin(), allowed.end(), member.Key) == allowed.end())
            throw ContentError(member.KeyLocation,
                               "an object or component that is removed takes no " + member.Key);
    return true;
}

bool SameOrBelow(const std::string& path, const std::string& key) {
    // For the key Target this accepts Target, Target.X and Target[0] but not TargetOffset. The
    // size test also keeps path[key.size()] within the string.
    return path == key || (path.size() > key.size() && path.compare(0, key.size(), key) == 0 &&
                           (path[key.size()] == '.' || path[key.size()] == '['));
}

} // namespace

Catalogue& Catalogue::Instance() {
    // Never destroyed: assets hold components whose destructors may reach systems that are already
    // gone when statics are torn down at exit.
    static Catalogue* catalogue = new Catalogue;
    return *catalogue;
}

// Needs the exact path, with no folder or bare-name lookup. The pointer stays good while other
// entries are added, because map elements do not move, but not after Clear.
const IndexEntry* Catalogue::Find(const std::string& path) const {
    auto it = Index.find(path);
    return it == Index.end() ? nullptr : &it->second;
}

const TypeRegistry::Entry* Catalogue::EntryType(const IndexEntry& entry, int depth) {
    const TypeRegistry& registry = TypeRegistry::Instance();
    // A file asset has no content node, so its type comes from the importer registered for its
    // extension. An extension without an importer gives null.
    if (!entry.Node) {
        auto importer = Importers.find(entry.Extension);
        return importer == Importers.end() ? nullptr : registry.Find(importer->second.Type);
    }
    if (!entry.Node->IsMap()) return nullptr;
    // An explicit Type wins over Template, so an unknown Type name gives null even when the base
    // could be judged.
    if (const ContentNode* type = entry.Node->Find("Type"); type && type->IsScalar())
        return registry.Find(type->Text);
    // A variant without a Type takes the type of its base. The depth limit ends a loop of
    // templates: after 32 steps the entry counts as a Template, and Fill then reports the loop.
    if (const ContentNode* base = entry.Node->Find("Template"); base && base->IsScalar() && depth < 32) {
        // The same lookup as a reference: the entry's folder first, then from the top.
        bool absolute = base->Text.starts_with("/");
        std::string text = absolute ? base->Text.substr(1) : base->Text;
        if (!absolute && !entry.Folder.empty())
            if (const IndexEntry* found = Find(entry.Folder + "/" + text))
                return EntryType(*found, depth + 1);
        const IndexEntry* found = Find(text);
        return found ? EntryType(*found, depth + 1) : nullptr;
    }
    // A map with neither Type nor Template describes an object tree, so Template is the default
    // type.
    return registry.Find(typeid(Template));
}

std::string Catalogue::Address(const std::string& key, const AssetKind& kind) {
    // An exact entry wins over a search by name, and a key with a folder is never searched for.
    // With only ui/Buttons/Primary of the asked kind, the key Primary becomes that full path.
    if (Index.count(key) || key.find('/') != std::string::npos) return key;
    auto named = ByName.find(key);
    if (named == ByName.end()) return key;
    std::vector<std::string> matches;
    // Entries of another kind do not count, so two entries may share a name without being
    // ambiguous. Each path in ByName must also be in Index, or at() throws.
    for (const std::string& path : named->second)
        if (EntryMakes(Index.at(path), kind)) matches.push_back(path);
    if (matches.size() == 1) return matches.front();
    if (matches.size() > 1) {
        std::string list;
        for (const std::string& path : matches)
            list += (list.empty() ? "" : ", ") + path;
        Log::Error(key + " names several assets: " + list);
    }
    return key;
}

bool Catalogue::EntryMakes(const IndexEntry& entry, const AssetKind& kind) {
    // A kind with neither a test nor a type accepts everything, even an entry whose own type
    // cannot be told.
    if (!kind.Test && !kind.Type) return true;
    const TypeRegistry::Entry* type = EntryType(entry);
    return type && kind.AcceptsType(*type);
}

void Catalogue::Clear() {
    // Loaded owns the assets, so this destroys them, and clearing Index ends every IndexEntry
    // pointer; a Loader still at work must not outlive this call. Roots and Importers are kept for
    // indexing again.
    Loaded.clear();
    Holds.clear();
    Permanent.clear();
    Index.clear();
    ByName.clear();
    Indexed = false;
}

void RegisterBuiltinTypes() {
    // The initializer of a local static runs once, even with several threads calling, so repeated
    // calls register nothing twice.
    static const bool registered = [] {
        RegisterAsset<Template>("Template");
        RegisterAsset<TextAsset>("TextAsset");
        RegisterAsset<BytesAsset>("BytesAsset");
        return true;
    }();
    (void)registered;
}

Loader::~Loader() {
    if (mCompleted) return;
    // An error left this pass half done: nothing it made stays in the catalogue.
    for (const Made& made : mMade) {
        // Erasing from Loaded destroys the asset, so made.Object must not be used afterwards. The
        // entry itself belongs to Index and stays.
        mCatalogue.Loaded.erase(made.Entry->Path);
        mCatalogue.Permanent.erase(made.Entry->Path);
    }
}

Asset* Loader::Acquire(const std::string& path) {
    // Also finds assets of this pass that are not filled yet. That is what lets two assets refer
    // to each other: the second request gets the same object instead of making another.
    if (auto it = mCatalogue.Loaded.find(path); it != mCatalogue.Loaded.end()) return it->second.get();
    const IndexEntry* entry = mCatalogue.Find(path);
    return entry ? Create(*entry) : nullptr;
}

// Makes the object and records it, but reads no fields from content. File assets are the
// exception: their importer builds them whole from the bytes.
Asset* Loader::Create(const IndexEntry& entry) {
    std::unique_ptr<Asset> asset;
    if (!entry.Node) {
        auto importer = mCatalogue.Importers.find(entry.Extension);
        // The optional tells an unreadable file from an empty one: an empty file gives an empty
        // vector, which still goes to the importer.
        std::optional<std::vector<uint8_t>> bytes;
        {
            std::ifstream in(entry.File, std::ios::binary);
            if (in) bytes.emplace(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        if (!bytes) throw ContentError(entry.Location, "cannot read the file");
        // Importers may throw any standard exception; it is turned into a ContentError so that the
        // message carries the entry's location.
        try {
            asset = importer->second.Make(*bytes, entry.Path);
        } catch (const std::exception& e) {
            throw ContentError(entry.Location, e.what());
        }
        if (!asset) throw ContentError(entry.Location, "the file could not be imported");
    } else {
        const ContentNode& node = *entry.Node;
        if (!node.IsMap()) throw node.Error("an entry must be a map, found " + node.Describe());
        const ContentNode* typeName = node.Find("Type");
        const TypeRegistry::Entry* type = mCatalogue.EntryType(entry);
        if (typeName && !typeName->IsScalar()) throw typeName->Error("Type must name a type");
        if (typeName && !type) throw typeName->Error("unknown type " + typeName->Text);
        // Without a Type name, a null type usually means that the Template path leads nowhere, so
        // the error points at that key when there is one.
        if (!type) {
            const ContentNode* base = node.Find("Template");
            throw(base ? *base : node)
                .Error("nothing in the catalogue at " + (base ? base->Text : entry.Path));
        }
        // A registered type that is not an Asset, such as a component, gives null here.
        asset = MakeRegistered<Asset>(*type);
        if (!asset) throw(typeName ? *typeName : node).Error(type->Name + " is not a kind of asset");
    }
    asset->Name = entry.Name;
    asset->Path = entry.Path;
    Asset* raw = asset.get();
    // The asset enters the catalogue before it is filled, so references back to it find it. The
    // raw pointer is taken first because the move empties the unique_ptr.
    mCatalogue.Loaded[entry.Path] = std::move(asset);
    mCatalogue.Permanent.insert(entry.Path);
    mMade.push_back({raw, &entry, entry.Node ? Made::States::Created : Made::States::Filled});
    return raw;
}

void Loader::Fill(Asset* asset) {
    // Assets from an earlier pass are whole already.
    for (Made& made : mMade)
        if (made.Object == asset) return Fill(made);
}

void Loader::Fill(Made& made) {
    // Each asset is filled once, either by the loop in Complete or earlier when a variant needs it
    // as its base.
    if (made.State == Made::States::Filled) return;
    // Only template links fill their target at once, so meeting a half-filled asset means a chain
    // of templates led back to it. Ordinary references just acquire, and never get here.
    if (made.State == Made::States::Filling)
        throw made.Entry->Node->Error(made.Entry->Path + " is built on itself through its templates");
    made.State = Made::States::Filling;
    // Filling a base can start while another asset is half built. Each fill gets its own node path
    // and pending list, and the outer ones must come back unchanged.
    Context saved = std::move(mContext);
    mContext = Context{};
    mContext.Entry = made.Entry;
    if (auto* building = dynamic_cast<Template*>(made.Object)) {
        mContext.Building = building;
        FillTemplate(made);
    } else {
        FillAsset(made);
    }
    mContext = std::move(saved);
    made.State = Made::States::Filled;
}

void Loader::FillAsset(Made& made) {
    const IndexEntry& entry = *made.Entry;
    const TypeRegistry::Entry* type = TypeRegistry::Instance().Find(typeid(*made.Object));
    if (const ContentNode* baseName = entry.Node->Find("Template")) {
        // ResolvePath returns only paths that are in the index, so Acquire cannot give null here.
        // The base must be filled before its fields are copied.
        Asset* base = Acquire(ResolvePath(*baseName));
        Fill(base);
        // One field table is used for both objects, so their actual types must be equal; a derived
        // type is not enough.
        if (typeid(*base) != typeid(*made.Object))
            throw baseName->Error(base->Path + " is a " + TypeRegistry::Instance().Find(typeid(*base))->Name +
                                  "; a variant keeps its template's type");
        // The base's values go in first, and the entry's own fields are then read over them.
        // Swapping the two steps would undo the overrides.
        CopyFields(MostDerived(*made.Object), MostDerived(*base), *type->Table);
    }
    ContentReader reader(this);
    reader.ReservedKeys = {"Type", "Template"};
    reader.ReadFields(*entry.Node, MostDerived(*made.Object), *type->Table);
}

void Loader::FillTemplate(Made& made) {
    Template& building = *mContext.Building;
    const ContentNode& node = *made.Entry->Node;
    bool fromBase = false;
    if (const ContentNode* baseName = node.Find("Template")) {
        // The copy keeps its reference paths as they are, because its root becomes this template's
        // root.
        building.Root = Template::CopyNode(BaseTemplate(*baseName).Root);
        fromBase = true;
    }
    // Set before BuildNode so that the entry's name replaces the base's name, while a Name key in
    // the content still has the last word.
    building.Root.Name = made.Entry->Name;
    BuildNode(node, building.Root, fromBase, true);
    // Waits for the whole tree, so a path may name an object listed later, and removals have
    // already settled the child and component indices.
    for (const LocalReference& reference : mContext.Pending)
        ResolveLocal(reference);
}

const Template& Loader::BaseTemplate(const ContentNode& name) {
    std::string path = ResolvePath(name);
    Asset* base = Acquire(path);
    auto* found = dynamic_cast<Template*>(base);
    if (!found) throw name.Error(path + " is not a template");
    // Callers copy the tree straight away, so an unfilled base would give them an empty or partial
    // one.
    Fill(found);
    return *found;
}

std::string Loader::ResolvePath(const ContentNode& name) const {
    if (!name.IsScalar() || name.Text.empty())
        throw name.Error("expected a catalogue path, found " + name.Describe());
    const IndexEntry* entry = mContext.Entry;
    std::string text = name.Text;
    // From the folder ui/Buttons, the text Primary means ui/Buttons/Primary if that exists,
    // otherwise the top-level Primary. A leading slash skips the folder, so /Primary means only
    // the top-level one.
    if (!text.empty() && text[0] == '/')
        text.erase(0, 1);
    else if (entry && !entry->Folder.empty() && mCatalogue.Find(entry->Folder + "/" + text))
        return entry->Folder + "/" + text;
    if (mCatalogue.Find(text)) return text;
    throw name.Error("nothing in the catalogue at " + name.Text);
}

// Reads one object's keys into `out`. A missing key leaves the value already there, which is how
// an override inherits from its template. mContext.NodePath must already lead to `out`, because
// references and removals below use it.
void Loader::BuildNode(const ContentNode& node, Template::Node& out, bool fromBase, bool isRoot) {
    if (!node.IsMap()) throw node.Error("an object must be a map, found " + node.Describe());
    for (const ContentMember& member : node.Members) {
        bool known = std::find(ObjectKeys().begin(), ObjectKeys().end(), member.Key) != ObjectKeys().end();
        if (!known && !(isRoot && member.Key == "Type"))
            throw ContentError(member.KeyLocation,
                               "unknown key " + member.Key +
                                   " in an object (Name, Active, Tag, Layer, Position, Rotation, "
                                   "Scale, Components, Children, Template)");
    }
    if (isRoot)
        if (const ContentNode* type = node.Find("Type"); type && type->Text != "Template")
            throw type->Error("a template's Type can only be Template");
    ContentReader reader;
    // The default name is for new children alone: a copied object keeps its template's name, and
    // FillTemplate has already named the root.
    if (const ContentNode* name = node.Find("Name"))
        reader.Read(*name, out.Name);
    else if (!fromBase && !isRoot)
        out.Name = "SceneObject";
    if (const ContentNode* active = node.Find("Active")) reader.Read(*active, out.Active);
    if (const ContentNode* tag = node.Find("Tag")) reader.Read(*tag, out.Tag);
    if (const ContentNode* layer = node.Find("Layer")) {
        reader.Read(*layer, out.Layer);
        if (out.Layer < 0 || out.Layer > 31) throw layer->Error("a layer is 0 to 31");
    }
    if (const ContentNode* position = node.Find("Position")) reader.Read(*position, out.LocalPosition);
    if (const ContentNode* rotation = node.Find("Rotation")) {
        // Euler degrees as [x, y, z] or {x, y, z}; four numbers are a quaternion.
        if (rotation->IsSequence() && rotation->Items.size() == 4) {
            reader.Read(*rotation, out.LocalRotation);
        } else {
            Vector3 degrees;
            reader.Read(*rotation, degrees);
            out.LocalRotation = Quaternion::Euler(degrees);
        }
    }
    if (const ContentNode* scale = node.Find("Scale")) reader.Read(*scale, out.LocalScale);
    if (const ContentNode* components = node.Find("Components")) ReadComponents(*components, out, fromBase);
    if (const ContentNode* children = node.Find("Children")) ReadChildren(*children, out, fromBase);
}

void Loader::ReadComponents(const ContentNode& list, Template::Node& out, bool fromBase) {
    if (!list.IsSequence()) throw list.Error("Components must be a list, found " + list.Describe());
    const TypeRegistry& registry = TypeRegistry::Instance();
    // Only the components present at the start can be overridden. Those added by this list come
    // after them and are never matched by a later item.
    size_t inherited = fromBase ? out.Components.size() : 0;
    // Lets each inherited component be taken once. If the template has two of a type, the first
    // item of that type overrides the first, the second item the second, and a third item adds a
    // new one.
    std::vector<bool> matched(inherited, false);
    // Removal waits until the list is read, because erasing at once would shift the indices that
    // `matched` and later items rely on.
    std::vector<std::pair<size_t, const ContentLocation*>> removed;
    for (const ContentNode& item : list.Items) {
        if (!item.IsMap())
            throw item.Error("a component must be a map with a Type, found " + item.Describe());
        const ContentNode* typeName = item.Find("Type");
        if (!typeName || !typeName->IsScalar()) throw item.Error("a component needs a Type");
        const TypeRegistry::Entry* type = registry.Find(typeName->Text);
        if (!type) throw typeName->Error("unknown type " + typeName->Text);
        if (!Makes<Component>(*type)) throw typeName->Error(typeName->Text + " is not a component type");
        // An instance's component of a type the template has overrides the first one not yet named.
        size_t index = out.Components.size();
        for (size_t i = 0; i < inherited; ++i)
            if (!matched[i] && out.Components[i].Type == type) {
                matched[i] = true;
                index = i;
                break;
            }
        // No inherited component matched, so a fresh one is added at the end, which is where
        // `index` already points.
        if (index == out.Components.size()) {
            Template::ComponentData& added = out.Components.emplace_back();
            added.Type = type;
            added.Prototype = MakeRegistered<Component>(*type);
        }
        if (RemoveFlag(item, {"Type"})) {
            if (index >= inherited) throw item.Error("only a component that the template has can be removed");
            removed.push_back({index, &item.FindMember("Remove")->KeyLocation});
            continue;
        }
        Template::ComponentData& data = out.Components[index];
        if (const ContentNode* enabled = item.Find("Enabled")) ContentReader().Read(*enabled, data.Enabled);
        // Fields set here replace whatever in-tree references the template kept for them.
        for (const ContentMember& member : item.Members)
            std::erase_if(data.References,
                          [&](const Template::Reference& r) { return SameOrBelow(r.FieldPath, member.Key); });
        // Resolve reads these two to accept object paths and to note which component holds them;
        // the flag is dropped after the read so that such paths are refused elsewhere.
        mContext.InComponent = true;
        mContext.ComponentIndex = index;
        ContentReader reader(this);
        reader.ReservedKeys = {"Type", "Enabled"};
        reader.ReadFields(item, MostDerived(*data.Prototype), *type->Table);
        mContext.InComponent = false;
    }
    // Goes from the highest index down, so that removing one leaves the remaining indices right: 3
    // first, then 1.
    std::sort(removed.begin(), removed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [index, where] : removed)
        RemoveComponent(out, index, *where);
}

void Loader::RemoveComponent(Template::Node& node, size_t index, const ContentLocation& where) {
    const std::vector<uint32_t>& path = mContext.NodePath;
    std::string name = node.Components[index].Type->Name;
    // Erased before the walk below, so the removed component's references to itself do not count
    // as uses. The name was copied first for the error text.
    node.Components.erase(node.Components.begin() + static_cast<std::ptrdiff_t>(index));
    // Stored references count components from the transform, at 0.
    auto slot = static_cast<int32_t>(index + 1);
    // Any object in the template may refer to this component, so the whole tree is walked.
    // Removing index 1 (slot 2) lowers a stored 3 to 2, while 1 and the -1 that names the object
    // itself stay.
    ForEachNode(mContext.Building->Root, [&](Template::Node& holder) {
        for (Template::ComponentData& data : holder.Components)
            for (Template::Reference& reference : data.References) {
                if (reference.Target != path) continue;
                if (reference.Component == slot)
                    throw ContentError(where, "the removed " + name + " is still referred to by " +
                                                  data.Type->Name + "." + reference.FieldPath);
                if (reference.Component > slot) --reference.Component;
            }
    });
    std::erase_if(mContext.Pending,
                  [&](const LocalReference& r) { return r.From == path && r.ComponentIndex == index; });
    for (LocalReference& reference : mContext.Pending)
        if (reference.From == path && reference.ComponentIndex > index) --reference.ComponentIndex;
}

void Loader::RemoveChild(Template::Node& parent, size_t index, const ContentLocation& where) {
    // NodePath leads to the parent here, since ReadChildren has already popped the last child's
    // index.
    std::vector<uint32_t> path = mContext.NodePath;
    std::string name = parent.Children[index].Name;
    // Takes the whole subtree out first, so references between the removed objects raise no error;
    // only those from outside do.
    parent.Children.erase(parent.Children.begin() + static_cast<std::ptrdiff_t>(index));
    std::vector<uint32_t> gone = path;
    gone.push_back(static_cast<uint32_t>(index));
    // The position in a path where the index among these siblings stands. With parent {0} and
    // child 1 removed, {0, 2, 4} becomes {0, 1, 4}, {0, 0} stays, and {0, 1} or anything below it
    // is an error.
    size_t depth = path.size();
    // Paths into the removed subtree are errors; paths through a later sibling move up by one.
    auto shift = [&](std::vector<uint32_t>& target) {
        if (StartsWith(target, path) && target.size() > depth && target[depth] > index) --target[depth];
    };
    ForEachNode(mContext.Building->Root, [&](Template::Node& holder) {
        for (Template::ComponentData& data : holder.Components)
            for (Template::Reference& reference : data.References) {
                if (StartsWith(reference.Target, gone))
                    throw ContentError(where, "the removed object " + name + " is still referred to by " +
                                                  data.Type->Name + "." + reference.FieldPath);
                shift(reference.Target);
            }
    });
    std::erase_if(mContext.Pending, [&](const LocalReference& r) { return StartsWith(r.From, gone); });
    // Pending references hold their target as text that is looked up later, so only the holder's
    // path needs to move.
    for (LocalReference& reference : mContext.Pending)
        shift(reference.From);
}

void Loader::ReadChildren(const ContentNode& list, Template::Node& out, bool fromBase) {
    if (!list.IsSequence()) throw list.Error("Children must be a list, found " + list.Describe());
    size_t inherited = fromBase ? out.Children.size() : 0;
    std::vector<bool> matched(inherited, false);
    std::vector<std::pair<size_t, const ContentLocation*>> removed;
    for (const ContentNode& item : list.Items) {
        if (!item.IsMap()) throw item.Error("a child must be a map, found " + item.Describe());
        const ContentNode* name = item.Find("Name");
        const ContentNode* base = item.Find("Template");
        // Starts as the place for a new child; a match with an inherited child replaces it.
        size_t index = out.Children.size();
        bool childFromBase = false;
        // A child named like one of the template's children overrides it; anything else is new.
        if (name && name->IsScalar() && !base)
            for (size_t i = 0; i < inherited; ++i)
                if (!matched[i] && out.Children[i].Name == name->Text) {
                    matched[i] = true;
                    index = i;
                    childFromBase = true;
                    break;
                }
        if (RemoveFlag(item, {"Name"})) {
            if (!childFromBase || index >= inherited)
                throw item.Error("only a child that the template has can be removed");
            removed.push_back({index, &item.FindMember("Remove")->KeyLocation});
            continue;
        }
        // Pushed before the copy and BuildNode, which both need the child's own path, and popped
        // after so that the next sibling starts from the parent's.
        mContext.NodePath.push_back(static_cast<uint32_t>(index));
        if (index == out.Children.size()) {
            Template::Node child;
            if (base) {
                child = Template::CopyNode(BaseTemplate(*base).Root);
                // Stored targets must count from the root being built, since RemoveComponent and
                // RemoveChild compare them with paths from there.
                Rebase(child, mContext.NodePath);
                childFromBase = true;
            }
            // The child joins the tree before it is built, so that removals inside it can find its
            // references when they walk from the root.
            out.Children.push_back(std::move(child));
        }
        // The reference to the child stays valid during the call, because the recursion changes
        // the child's own list and not this one.
        BuildNode(item, out.Children[index], childFromBase, false);
        mContext.NodePath.pop_back();
    }
    // Highest index first, so that each removal leaves the indices still to be handled unchanged.
    std::sort(removed.begin(), removed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [index, where] : removed)
        RemoveChild(out, index, *where);
}

void Loader::Resolve(void* handle, const ReferenceType& type, const ContentNode& node,
                     const std::string& fieldPath) {
    const std::string& text = node.Text;
    // A leading dot always means an object path, so ../Name climbs the object tree and never the
    // catalogue's folders.
    if (!text.empty() && (text[0] == '#' || text[0] == '.')) {
        if (!mContext.Building || !mContext.InComponent)
            throw node.Error("object paths such as " + text + " only work inside a template's components");
        // Keeps the addresses of the node and the type, so both must live until FillTemplate
        // resolves the list. The handle stays null meanwhile; the result is stored in the
        // component's References instead.
        mContext.Pending.push_back({mContext.NodePath, mContext.ComponentIndex, fieldPath, &node, &type});
        type.Set(handle, nullptr);
        return;
    }
    // Acquired but not filled, so two assets may point at each other; the loop in Complete fills
    // the target later.
    Asset* target = Acquire(ResolvePath(node));
    if (!type.Accepts(target)) {
        const TypeRegistry::Entry* actual = TypeRegistry::Instance().Find(typeid(*target));
        throw node.Error(text + " is a " + (actual ? actual->Name : std::string("different kind of asset")) +
                         ", not a " + type.Name.substr(std::string_view("reference to ").size()));
    }
    type.Set(handle, target);
}

void Loader::ResolveLocal(const LocalReference& reference) {
    Template& building = *mContext.Building;
    const ContentNode& node = *reference.Text;
    std::string_view text = node.Text;
    // "#" starts at the template's root, "." and ".." at the object that holds the reference.
    std::vector<uint32_t> path;
    if (text[0] == '#')
        text.remove_prefix(1);
    else
        path = reference.From;
    // From {1, 0}, the text ../Arm first climbs to {1}; if Arm is child 2 there, the result is {1,
    // 2}. `path` and `target` must change together, as the path is what gets stored.
    Template::Node* target = NodeAt(building.Root, path);
    while (!text.empty()) {
        // Slashes are skipped one by one, so #/Arm and #Arm mean the same and doubled slashes do
        // no harm.
        if (text[0] == '/') {
            text.remove_prefix(1);
            continue;
        }
        // find gives npos for the last part of the path; min turns that into the rest of the text.
        size_t end = std::min(text.find('/'), text.size());
        std::string_view name = text.substr(0, end);
        text.remove_prefix(end);
        if (name == ".") continue;
        if (name == "..") {
            if (path.empty()) throw node.Error(node.Text + " climbs above the template's root");
            path.pop_back();
            target = NodeAt(building.Root, path);
            continue;
        }
        Template::Node* next = nullptr;
        // Names need not be unique among siblings: the first match wins, and the test on `next`
        // ends the search.
        for (size_t i = 0; i < target->Children.size() && !next; ++i)
            if (target->Children[i].Name == name) {
                next = &target->Children[i];
                path.push_back(static_cast<uint32_t>(i));
            }
        if (!next) throw node.Error("no object at " + node.Text + " in the template " + building.Path);
        target = next;
    }
    // The handle takes the object itself, its transform, or the first component of its type.
    int32_t component = -1;
    const std::string& wanted = reference.Type->Name;
    if (wanted != "reference to SceneObject" && wanted != "reference to Object" &&
        wanted != "reference to Transform") {
        for (size_t i = 0; i < target->Components.size() && component < 0; ++i)
            if (reference.Type->Accepts(target->Components[i].Prototype.get()))
                component = static_cast<int32_t>(i + 1);
        if (component < 0)
            throw node.Error(node.Text + " has no " +
                             wanted.substr(std::string_view("reference to ").size()));
    }
    Template::Node* holder = NodeAt(building.Root, reference.From);
    holder->Components[reference.ComponentIndex].References.push_back({reference.FieldPath, path, component});
}

void Loader::Complete() {
    // Filling may make more assets (the targets of references); each is filled in turn.
    for (size_t i = 0; i < mMade.size(); ++i)
        Fill(mMade[i]);
    for (const Made& made : mMade) {
        // File assets came whole from their importer and have no content fields to check.
        if (!made.Entry->Node) continue;
        const ContentLocation& where = made.Entry->Location;
        if (auto* building = dynamic_cast<Template*>(made.Object)) {
            // A std::function, so that the lambda can call itself for the children. An in-tree
            // reference leaves its handle null, so the check must also look in References before
            // calling a field unset.
            std::function<void(const Template::Node&)> check = [&](const Template::Node& node) {
                for (const Template::ComponentData& data : node.Components)
                    CheckRequiredFields(
                        MostDerived(*data.Prototype), *data.Type->Table, where, [&](const std::string& path) {
                            return std::any_of(data.References.begin(), data.References.end(),
                                               [&](const auto& r) { return r.FieldPath == path; });
                        });
                for (const Template::Node& child : node.Children)
                    check(child);
            };
            check(building->Root);
        } else {
            CheckRequiredFields(MostDerived(*made.Object),
                                *TypeRegistry::Instance().Find(typeid(*made.Object))->Table, where);
        }
    }
    // From here the destructor leaves the assets in the catalogue. OnEnable runs in a separate
    // loop after all filling and checking, so an asset enabled early can already reach the others'
    // loaded values.
    mCompleted = true;
    for (const Made& made : mMade)
        made.Object->OnEnable();
}

} // namespace Engine::ResourcesDetail
