/*
 * Turns a template into bytes and back. Writing first walks the tree to number the types and
 * assets it uses, then writes the field values, in which assets appear as those numbers, and last
 * puts the header and both tables in front. Reading rebuilds the tables first, because the body
 * means nothing without them, then fills the embedded assets and the tree. Values carry no tags,
 * so the order of writes is the format: a change to a write function needs the same change in its
 * reading counterpart.
 */
#include "engine/scene/TemplateBinary.h"

#include "engine/core/Log.h"
#include "engine/core/fields/FieldPath.h"
#include "engine/scene/Resources.h"
#include "engine/scene/ResourcesCatalogue.h"
#include "engine/scene/TemplateTypes.h"

#include <unordered_map>

namespace Engine {

namespace {

// Eight bytes with the closing zero, so the version number starts at offset 8, the offset its
// error reports.
constexpr char kMagic[8] = {'T', 'A', 'N', 'D', 'S', 'C', 'N', '\0'};
constexpr uint32_t kVersion = 1;
// Bounds the recursion of `ReadNode`, so a damaged file ends in an error and not in a stack
// overflow. The root is depth 0, so 256 levels may lie below it.
constexpr int kMaxDepth = 256;

// Field tables work on untyped pointers to the whole object. The cast to `void*` finds its start,
// which can differ from the address of its Object base under multiple inheritance.
void* MostDerived(const Object& object) {
    return dynamic_cast<void*>(const_cast<Object*>(&object));
}

// Looks the entry up by the object's dynamic type. An embedded asset of an unregistered type
// therefore stops the bake here, during collection, before a byte is written.
const TypeRegistry::Entry& EntryOf(const Object& object) {
    const TypeRegistry::Entry* entry = TypeRegistry::Instance().Find(typeid(object));
    if (!entry)
        throw std::logic_error("cannot bake '" + object.Name + "': its type " +
                               FieldDetail::ReadableTypeName(typeid(object)) + " is not registered");
    return *entry;
}

/// Numbers the types and assets a template uses, in first-use order.
class Tables final : public BinaryReferences {
public:
    // The position in each list is the number the file uses, so entries are only appended and
    // never reordered.
    std::vector<const TypeRegistry::Entry*> Types;
    std::vector<const Asset*> Assets;

    // A type seen before keeps its first number: A, B, A give 0, 1, 0.
    uint32_t TypeIndex(const TypeRegistry::Entry& entry) {
        auto [it, added] = mTypes.try_emplace(&entry, static_cast<uint32_t>(Types.size()));
        if (added) Types.push_back(&entry);
        return it->second;
    }

    // Adds the assets that the object's reference fields point to. Null references and references
    // to other objects fail the cast and are passed over.
    void Collect(const void* object, const FieldTableBase& table) {
        ForEachReference(object, table,
                         [&](const std::string&, const ReferenceType& type, const void* handle) {
                             if (auto* asset = dynamic_cast<const Asset*>(type.Get(handle))) AddAsset(*asset);
                         });
    }

    // The asset goes into the map before its own fields are walked, so embedded assets that refer
    // to each other in a circle end the recursion. An asset with a path is stored by that path
    // alone, so its fields are not searched.
    void AddAsset(const Asset& asset) {
        if (mAssets.count(&asset)) return;
        mAssets.emplace(&asset, static_cast<uint32_t>(Assets.size()));
        Assets.push_back(&asset);
        if (asset.Path.empty()) {
            const TypeRegistry::Entry& entry = EntryOf(asset);
            TypeIndex(entry);
            Collect(MostDerived(asset), *entry.Table);
        }
    }

    void CollectNode(const Template::Node& node) {
        for (const Template::ComponentData& data : node.Components) {
            TypeIndex(*data.Type);
            Collect(MostDerived(*data.Prototype), *data.Type->Table);
        }
        for (const Template::Node& child : node.Children)
            CollectNode(child);
    }

    // Numbers are shifted by one because 0 stands for no reference: the first asset is written as
    // 1, and `Reader::At` takes 1 back to `Assets[0]`. A target that is no asset casts to null,
    // which the map never holds.
    uint32_t IndexOf(const Object& target) override {
        auto it = mAssets.find(dynamic_cast<const Asset*>(&target));
        if (it != mAssets.end()) return it->second + 1;
        // References into the tree are kept as paths; anything else outside it cannot travel.
        Log::Warning("baking drops a reference to '" + target.Name + "', which lies outside the baked tree");
        return 0;
    }
    Object* At(uint32_t, const ReferenceType&) override { return nullptr; }

private:
    std::unordered_map<const TypeRegistry::Entry*, uint32_t> mTypes;
    std::unordered_map<const Asset*, uint32_t> mAssets;
};

// `BeforeWrite` comes ahead of the first field read, so the object can bring its fields up to
// date; `AfterRead` is its counterpart when loading.
void WriteFields(BinaryWriter& out, const void* object, const FieldTableBase& table, Tables& tables) {
    table.BeforeWrite(object);
    for (const FieldInfo& field : table.Fields())
        WriteBinary(out, field.Get(object), field.Type(), &tables);
}

// Writes a node, its components and then its children, depth first. `CollectNode` has already
// numbered each component type, so `TypeIndex` only looks numbers up here.
void WriteNode(BinaryWriter& out, const Template::Node& node, Tables& tables) {
    out.String(node.Name);
    out.U8(node.Active ? 1 : 0);
    out.String(node.Tag);
    out.VarInt(node.Layer);
    WriteBinary(out, node.LocalPosition);
    WriteBinary(out, node.LocalRotation);
    WriteBinary(out, node.LocalScale);
    out.VarUInt(node.Components.size());
    for (const Template::ComponentData& data : node.Components) {
        out.VarUInt(tables.TypeIndex(*data.Type));
        out.U8(data.Enabled ? 1 : 0);
        WriteFields(out, MostDerived(*data.Prototype), *data.Type->Table, tables);
        out.VarUInt(data.References.size());
        for (const Template::Reference& reference : data.References) {
            out.String(reference.FieldPath);
            out.VarUInt(reference.Target.size());
            for (uint32_t index : reference.Target)
                out.VarUInt(index);
            out.VarInt(reference.Component);
        }
    }
    out.VarUInt(node.Children.size());
    for (const Template::Node& child : node.Children)
        WriteNode(out, child, tables);
}

// Resolves the numbers that `Tables` gave out. `Types` and `Assets` must be filled before fields
// or nodes are read, since both are looked up by position.
class Reader final : public BinaryReferences {
public:
    explicit Reader(BinaryReader& in) : mIn(in) {}

    std::vector<const TypeRegistry::Entry*> Types;
    std::vector<Asset*> Assets;

    uint32_t IndexOf(const Object&) override { return 0; }
    // Gives null for 0, for a number past the table and for an asset the handle's type does not
    // accept. The asset returned may still have empty fields if it is embedded and its turn has
    // not come.
    Object* At(uint32_t index, const ReferenceType& type) override {
        if (index == 0 || index > Assets.size()) return nullptr;
        Asset* asset = Assets[index - 1];
        return type.Accepts(asset) ? asset : nullptr;
    }

    // `AfterRead` waits until all fields are set, so it may rely on several of them together.
    void ReadFields(void* object, const FieldTableBase& table) {
        for (const FieldInfo& field : table.Fields())
            ReadBinary(mIn, field.Get(object), field.Type(), this);
        table.AfterRead(object);
    }

    const TypeRegistry::Entry& Type(std::string_view what) { return *Types[mIn.Index(Types.size(), what)]; }

    // Mirrors `WriteNode` step by step. Any failure throws, and the partly built tree goes with
    // the template that owns it.
    void ReadNode(Template::Node& node, int depth) {
        if (depth > kMaxDepth) mIn.Fail("the object tree nests too deeply");
        node.Name = mIn.String();
        node.Active = Flag();
        node.Tag = mIn.String();
        // Checked at full width before it is narrowed, so a huge value cannot wrap into the valid
        // range.
        int64_t layer = mIn.VarInt();
        if (layer < 0 || layer > 31) mIn.Fail("layer " + std::to_string(layer) + " is not 0 to 31");
        node.Layer = static_cast<int>(layer);
        ReadBinary(mIn, node.LocalPosition);
        ReadBinary(mIn, node.LocalRotation);
        ReadBinary(mIn, node.LocalScale);
        size_t components = mIn.Count(2);
        for (size_t i = 0; i < components; ++i) {
            const TypeRegistry::Entry& type = Type("component type");
            // Null if the entry is no component or cannot be created by default, as when a damaged
            // index picks an asset type.
            std::unique_ptr<Component> prototype = MakeRegistered<Component>(type);
            if (!prototype) mIn.Fail(type.Name + " is not a component type");
            Template::ComponentData& data = node.Components.emplace_back();
            data.Type = &type;
            data.Enabled = Flag();
            data.Prototype = std::move(prototype);
            ReadFields(MostDerived(*data.Prototype), *type.Table);
            // The argument matches the least bytes one reference takes: one each for the path, the
            // step count and the component index.
            size_t references = mIn.Count(3);
            for (size_t r = 0; r < references; ++r) {
                Template::Reference& reference = data.References.emplace_back();
                reference.FieldPath = mIn.String();
                size_t steps = mIn.Count(1);
                for (size_t s = 0; s < steps; ++s) {
                    uint64_t index = mIn.VarUInt();
                    // Without this check 4294967296 would be cut to 0 and lead to the first child.
                    if (index > UINT32_MAX) mIn.Fail("a child index is out of range");
                    reference.Target.push_back(static_cast<uint32_t>(index));
                }
                int64_t component = mIn.VarInt();
                // -1 is a valid value: it names no particular component of the target.
                if (component < -1 || component > INT32_MAX) mIn.Fail("a component index is out of range");
                reference.Component = static_cast<int32_t>(component);
            }
        }
        // Each child is read to its end before the next is added, so the reference from
        // `emplace_back` is not used after the vector grows.
        size_t children = mIn.Count(1);
        for (size_t i = 0; i < children; ++i)
            ReadNode(node.Children.emplace_back(), depth + 1);
    }

    // Accepts 0 and 1 only, so a reader that has lost its place in the bytes is likely to be
    // noticed here.
    bool Flag() {
        uint8_t b = mIn.U8();
        if (b > 1) mIn.Fail("a flag holds " + std::to_string(b));
        return b == 1;
    }

private:
    BinaryReader& mIn;
};

/// References stored by path must lead to a reference inside the tree, or the file is damaged.
void CheckReferences(const Template& read, const Template::Node& node) {
    for (const Template::ComponentData& data : node.Components)
        for (const Template::Reference& reference : data.References) {
            // Three things must hold: the path finds a value in the prototype, that value is a
            // reference, and the target path reaches a node.
            FieldValue value =
                FindFieldValue(MostDerived(*data.Prototype), *data.Type->Table, reference.FieldPath);
            if (!value.Value || value.Type->Kind != FieldKind::Reference || !read.NodeAt(reference.Target))
                throw BinaryFormatError(0, "a stored reference of " + data.Type->Name + " at " +
                                               reference.FieldPath + " leads nowhere");
        }
    for (const Template::Node& child : node.Children)
        CheckReferences(read, child);
}

} // namespace

// Throws std::logic_error if an embedded asset's type is not registered. Collection has to come
// first, as the body already contains the numbers.
std::vector<uint8_t> WriteTemplateBinary(const Template& source) {
    Tables tables;
    tables.CollectNode(source.Root);
    BinaryWriter body;
    // Embedded assets' fields first, so that the tree's references to them read back whole.
    for (const Asset* asset : tables.Assets)
        if (asset->Path.empty()) WriteFields(body, MostDerived(*asset), *EntryOf(*asset).Table, tables);
    WriteNode(body, source.Root, tables);

    BinaryWriter out;
    out.Raw(std::span(reinterpret_cast<const uint8_t*>(kMagic), sizeof kMagic));
    out.U32(kVersion);
    out.String(source.Name);
    // The count is final here: the asset loop below asks for type numbers again, but collection
    // has added them all.
    out.VarUInt(tables.Types.size());
    for (const TypeRegistry::Entry* type : tables.Types) {
        out.String(type->Name);
        // Lets the reader refuse a file whose untagged values would no longer line up with the
        // type's fields.
        out.U64(LayoutHash(*type->Table));
    }
    out.VarUInt(tables.Assets.size());
    for (const Asset* asset : tables.Assets) {
        // Kind 0 is a path to load from the catalogue. Kind 1 is an embedded asset, with only its
        // type and name here; its fields stand at the start of the body, in table order.
        if (!asset->Path.empty()) {
            out.U8(0);
            out.String(asset->Path);
        } else {
            out.U8(1);
            out.VarUInt(tables.TypeIndex(EntryOf(*asset)));
            out.String(asset->Name);
        }
    }
    out.Raw(body.Bytes);
    return out.Bytes;
}

std::unique_ptr<Template> ReadTemplateBinary(std::span<const uint8_t> bytes, std::string name) {
    // Must come before the type table is read, which looks types up by name.
    ResourcesDetail::RegisterBuiltinTypes();
    BinaryReader in(bytes);
    std::span<const uint8_t> magic = in.Raw(sizeof kMagic);
    if (!std::equal(magic.begin(), magic.end(), reinterpret_cast<const uint8_t*>(kMagic)))
        throw BinaryFormatError(0, "not a baked scene");
    uint32_t version = in.U32();
    if (version != kVersion)
        throw BinaryFormatError(8, "baked scene version " + std::to_string(version) +
                                       "; this build reads version " + std::to_string(kVersion));
    auto read = std::make_unique<Template>();
    read->Name = in.String();
    // A name from the caller wins over the stored one; an empty one keeps it.
    if (!name.empty()) read->Name = std::move(name);

    Reader reader(in);
    // 9 is the least a type entry takes: one byte for the name and eight for the layout hash.
    size_t types = in.Count(9);
    for (size_t i = 0; i < types; ++i) {
        std::string typeName = in.String();
        uint64_t layout = in.U64();
        const TypeRegistry::Entry* entry = TypeRegistry::Instance().Find(typeName);
        if (!entry) in.Fail("unknown type " + typeName);
        if (LayoutHash(*entry->Table) != layout)
            in.Fail("the fields of " + typeName + " changed since the scene was baked; bake it again");
        reader.Types.push_back(entry);
    }
    size_t assets = in.Count(2);
    std::vector<Asset*> embedded;
    for (size_t i = 0; i < assets; ++i) {
        uint8_t kind = in.U8();
        if (kind == 0) {
            std::string path = in.String();
            Asset* asset = Resources::LoadAsset(path);
            if (!asset) in.Fail("the scene uses " + path + ", which the catalogue lacks");
            reader.Assets.push_back(asset);
        } else if (kind == 1) {
            const TypeRegistry::Entry& type = reader.Type("asset type");
            std::unique_ptr<Asset> asset = MakeRegistered<Asset>(type);
            if (!asset) in.Fail(type.Name + " is not a kind of asset");
            asset->Name = in.String();
            // The table keeps a plain pointer while the template takes ownership below. Moving the
            // unique_ptr does not move the asset, so the pointer stays good.
            reader.Assets.push_back(asset.get());
            embedded.push_back(asset.get());
            read->OwnedAssets.push_back(std::move(asset));
        } else {
            in.Fail("unknown asset kind " + std::to_string(kind));
        }
    }
    // Fields wait until every asset exists, because an asset may refer to a later one: a 2 in the
    // first asset's fields needs the second entry in place.
    for (Asset* asset : embedded) {
        reader.ReadFields(MostDerived(*asset), *EntryOf(*asset).Table);
    }
    reader.ReadNode(read->Root, 0);
    if (in.Remaining() != 0) in.Fail(std::to_string(in.Remaining()) + " bytes follow the scene");
    // Needs the whole tree, since a reference may point to a node that is read after its own.
    CheckReferences(*read, read->Root);
    // Comes last, so assets are enabled with all fields and references set, and a file that fails
    // earlier enables none.
    for (const auto& asset : read->OwnedAssets)
        asset->OnEnable();
    return read;
}

} // namespace Engine
