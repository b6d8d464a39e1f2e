/*
 * Walks a field path step by step, carrying a position that pairs a raw pointer with the type or
 * table describing it, and in the other direction lists the references inside an object together
 * with their paths. Both directions must agree on syntax: optionals and owned members add nothing
 * to a path, so the lookup steps through them silently and the visitor passes the path on
 * unchanged. Owned objects are reached through the type registry, by their dynamic type.
 */
#include "engine/core/fields/FieldPath.h"

#include "engine/core/fields/TypeRegistry.h"

#include <charconv>

namespace Engine {

namespace {

/// A step's position: a typed value, or an object seen through a field table.
struct Position {
    // A null Value means the path led nowhere. Otherwise Type is set for a field's value and Table
    // for an object, not both.
    void* Value = nullptr;
    const FieldType* Type = nullptr;
    const FieldTableBase* Table = nullptr;
};

/// Steps through optionals to the value they hold; null when one is empty.
Position SkipOptionals(Position at) {
    // The loop unwraps nested optionals. Emplace is called for its writable pointer; after the
    // HasValue check it returns the held value and creates nothing.
    while (at.Value && at.Type && at.Type->Kind == FieldKind::Optional) {
        const auto& optional = static_cast<const OptionalType&>(*at.Type);
        if (!optional.HasValue(at.Value)) return {};
        at = {optional.Emplace(at.Value), &optional.Element(), nullptr};
    }
    return at;
}

/// The object behind a struct or owned value, with its table.
Position AsObject(Position at) {
    if (at.Table || !at.Value) return at;
    at = SkipOptionals(at);
    if (!at.Value) return {};
    if (at.Type->Kind == FieldKind::Struct)
        return {at.Value, nullptr, &static_cast<const StructType&>(*at.Type).Table()};
    if (at.Type->Kind == FieldKind::Owned) {
        const auto& owned = static_cast<const OwnedType&>(*at.Type);
        void* held = owned.Get(at.Value);
        // The dynamic type picks the table, so fields added by a derived class are found; an empty
        // member or an unregistered type ends the lookup.
        const TypeRegistry::Entry* entry =
            held ? TypeRegistry::Instance().Find(owned.DynamicType(at.Value)) : nullptr;
        return entry ? Position{held, nullptr, entry->Table} : Position{};
    }
    return {};
}

} // namespace

// For "Targets[2].Object" the steps are the name Targets, the index 2, then the name Object. An
// empty path finds nothing, since the starting position has a table but no type.
FieldValue FindFieldValue(void* object, const FieldTableBase& table, std::string_view path) {
    Position at{object, nullptr, &table};
    size_t i = 0;
    while (i < path.size() && at.Value) {
        if (path[i] == '[') {
            size_t close = path.find(']', i);
            if (close == std::string_view::npos) return {};
            std::string_view key = path.substr(i + 1, close - i - 1);
            i = close + 1;
            at = SkipOptionals(at);
            if (!at.Type) return {};
            if (at.Type->Kind == FieldKind::Sequence) {
                const auto& sequence = static_cast<const SequenceType&>(*at.Type);
                size_t index = 0;
                // The whole key must be a number: "2" passes, while "", "-1" and "2x" fail.
                auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
                if (error != std::errc() || end != key.data() + key.size() ||
                    index >= sequence.Size(at.Value))
                    return {};
                at = {sequence.At(at.Value, index), &sequence.Element(), nullptr};
            } else if (at.Type->Kind == FieldKind::Map) {
                const auto& map = static_cast<const MapType&>(*at.Type);
                void* found = nullptr;
                // MapType has no lookup by key, so every entry is visited. A missing key leaves
                // `found` null, which ends the loop and yields an empty result.
                map.Visit(at.Value, [&](const std::string& k, const void* element) {
                    if (k == key) found = const_cast<void*>(element);
                });
                at = {found, &map.Element(), nullptr};
            } else {
                return {};
            }
            continue;
        }
        if (path[i] == '.') ++i;
        // find_first_of returns npos for the last name; min turns that into the end of the path.
        size_t end = std::min(path.find_first_of(".[", i), path.size());
        std::string_view name = path.substr(i, end - i);
        i = end;
        at = AsObject(at);
        const FieldInfo* field = at.Table ? at.Table->Find(name) : nullptr;
        if (!field) return {};
        at = {field->Get(at.Value), &field->Type(), nullptr};
    }
    // An optional or owned member at the end of the path is returned as itself, not unwrapped.
    if (!at.Value || !at.Type) return {};
    return {at.Value, at.Type};
}

namespace {

using ReferenceVisitor = std::function<void(const std::string&, const ReferenceType&, const void*)>;

void VisitValue(const void* value, const FieldType& type, const std::string& path,
                const ReferenceVisitor& visit);

void VisitTable(const void* object, const FieldTableBase& table, const std::string& path,
                const ReferenceVisitor& visit) {
    for (const FieldInfo& field : table.Fields())
        VisitValue(field.Get(object), field.Type(), path.empty() ? field.Name : path + "." + field.Name,
                   visit);
}

void VisitValue(const void* value, const FieldType& type, const std::string& path,
                const ReferenceVisitor& visit) {
    switch (type.Kind) {
    case FieldKind::Reference:
        // Unset references are reported too. `path` may be a temporary, so a visitor that keeps it
        // must copy it.
        visit(path, static_cast<const ReferenceType&>(type), value);
        return;
    case FieldKind::Struct:
        VisitTable(value, static_cast<const StructType&>(type).Table(), path, visit);
        return;
    case FieldKind::Sequence: {
        const auto& sequence = static_cast<const SequenceType&>(type);
        for (size_t i = 0, n = sequence.Size(value); i < n; ++i)
            VisitValue(sequence.At(value, i), sequence.Element(), path + "[" + std::to_string(i) + "]",
                       visit);
        return;
    }
    case FieldKind::Map: {
        const auto& map = static_cast<const MapType&>(type);
        map.Visit(value, [&](const std::string& key, const void* element) {
            VisitValue(element, map.Element(), path + "[" + key + "]", visit);
        });
        return;
    }
    case FieldKind::Optional: {
        const auto& optional = static_cast<const OptionalType&>(type);
        if (optional.HasValue(value)) VisitValue(optional.Value(value), optional.Element(), path, visit);
        return;
    }
    case FieldKind::Owned: {
        const auto& owned = static_cast<const OwnedType&>(type);
        void* held = owned.Get(value);
        if (const TypeRegistry::Entry* entry =
                held ? TypeRegistry::Instance().Find(owned.DynamicType(value)) : nullptr)
            VisitTable(held, *entry->Table, path, visit);
        return;
    }
    default:
        return;
    }
}

} // namespace

void ForEachReference(const void* object, const FieldTableBase& table, const ReferenceVisitor& visit) {
    VisitTable(object, table, "", visit);
}

} // namespace Engine
