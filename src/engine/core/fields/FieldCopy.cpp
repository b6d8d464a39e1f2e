/*
 * Copies an object field by field through its field table, making new copies of owned objects and,
 * on request, redirecting references. CopyFields calls CopyValue for each field, which comes back
 * to CopyFields for structs and owned objects. Both pointers must refer to objects of the type
 * that the table describes, since nothing here can check it.
 */
#include "engine/core/fields/FieldCopy.h"

#include "engine/core/fields/TypeRegistry.h"

namespace Engine {

void CopyFields(void* destination, const void* source, const FieldTableBase& table,
                CopyReferences* references) {
    // Must run before any field of the source is read, as AfterRead must follow the last one set.
    // Nested structs and owned objects get the same pair of calls at their own level.
    table.BeforeWrite(source);
    for (const FieldInfo& field : table.Fields())
        CopyValue(field.Get(destination), field.Get(source), field.Type(), references);
    table.AfterRead(destination);
}

void CopyValue(void* destination, const void* source, const FieldType& type, CopyReferences* references) {
    switch (type.Kind) {
    case FieldKind::Bool: {
        const auto& t = static_cast<const BoolType&>(type);
        t.Set(destination, t.Get(source));
        return;
    }
    case FieldKind::Integer: {
        const auto& t = static_cast<const IntegerType&>(type);
        t.SetUnsigned(destination, t.GetUnsigned(source));
        return;
    }
    case FieldKind::Float: {
        const auto& t = static_cast<const FloatType&>(type);
        t.Set(destination, t.Get(source));
        return;
    }
    case FieldKind::String: {
        const auto& t = static_cast<const StringType&>(type);
        t.Set(destination, t.Get(source));
        return;
    }
    case FieldKind::Enum: {
        const auto& t = static_cast<const EnumType&>(type);
        t.Set(destination, t.Get(source));
        return;
    }
    case FieldKind::Struct:
        CopyFields(destination, source, static_cast<const StructType&>(type).Table(), references);
        return;
    case FieldKind::Sequence: {
        const auto& t = static_cast<const SequenceType&>(type);
        size_t n = t.Size(source);
        t.Reset(destination, n);
        for (size_t i = 0; i < n; ++i)
            CopyValue(t.At(destination, i), t.At(source, i), t.Element(), references);
        return;
    }
    case FieldKind::Map: {
        const auto& t = static_cast<const MapType&>(type);
        // Cleared first so that keys missing from the source do not survive, unlike when content
        // is read into a map.
        t.Clear(destination);
        t.Visit(source, [&](const std::string& key, const void* element) {
            CopyValue(t.Insert(destination, key), element, t.Element(), references);
        });
        return;
    }
    case FieldKind::Optional: {
        const auto& t = static_cast<const OptionalType&>(type);
        if (t.HasValue(source))
            CopyValue(t.Emplace(destination), t.Value(source), t.Element(), references);
        else
            t.ResetValue(destination);
        return;
    }
    case FieldKind::Reference: {
        const auto& t = static_cast<const ReferenceType&>(type);
        Object* target = t.Get(source);
        // Without a mapper the copy points at the same object as the source. A mapped target that
        // the field's type does not accept becomes null instead of being stored.
        if (target && references) target = references->Map(target);
        t.Set(destination, target && t.Accepts(target) ? target : nullptr);
        return;
    }
    case FieldKind::Owned: {
        const auto& t = static_cast<const OwnedType&>(type);
        void* object = t.Get(source);
        if (!object) {
            t.ResetValue(destination);
            return;
        }
        // The actual type is needed here, because copying through the base type's table would miss
        // the fields of a derived object.
        const TypeRegistry::Entry* entry = TypeRegistry::Instance().Find(t.DynamicType(source));
        if (!entry) throw std::logic_error("cannot copy an " + type.Name + ": its type is not registered");
        void* copy = entry->Table->Create();
        try {
            // Until Adopt nothing owns the copy, so a failure must destroy it here, through the
            // table that created it. The destination still has its old object then.
            CopyFields(copy, object, *entry->Table, references);
        } catch (...) {
            entry->Table->Destroy(copy);
            throw;
        }
        t.Adopt(destination, entry->Upcast(copy, t.BaseType()));
        return;
    }
    }
}

} // namespace Engine
