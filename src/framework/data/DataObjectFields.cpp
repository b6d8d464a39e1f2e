/*
 * Looks up an object's run-time type in the type registry and answers questions about its
 * described fields and name. Both field queries return pointers into the registered table, not
 * copies, so the results depend on that table staying unchanged. They throw for an unregistered
 * type, whereas TypeName falls back to a readable form of the type's name.
 */
#include "framework/data/DataObjectFields.h"

#include "engine/core/fields/TypeRegistry.h"

#include <stdexcept>

namespace Vantle {

const Engine::FieldTableBase* DataObjectFields::TableOf(const Engine::Object& object) {
    const Engine::TypeRegistry::Entry* entry = Engine::TypeRegistry::Instance().Find(typeid(object));
    return entry ? entry->Table : nullptr;
}

std::vector<const Engine::FieldInfo*> DataObjectFields::OwnFields(const Engine::Object& object) {
    const Engine::FieldTableBase* table = TableOf(object);
    if (!table)
        throw std::logic_error("the type " + Engine::FieldDetail::ReadableTypeName(typeid(object)) +
                               " is not registered, so its fields are unknown");
    std::vector<const Engine::FieldInfo*> fields;
    // Relies on the table's own Inherited mark, so fields of every base class are left out.
    for (const Engine::FieldInfo& field : table->Fields())
        if (!field.Inherited) fields.push_back(&field);
    return fields;
}

std::vector<const Engine::FieldInfo*> DataObjectFields::FieldsAfter(const Engine::Object& object,
                                                                    const Engine::FieldTableBase& base) {
    const Engine::FieldTableBase* table = TableOf(object);
    if (!table)
        throw std::logic_error("the type " + Engine::FieldDetail::ReadableTypeName(typeid(object)) +
                               " is not registered, so its fields are unknown");
    std::vector<const Engine::FieldInfo*> fields;
    // Skips by position, not by name, so the object's table must begin with the base's fields.
    // With 3 base fields and 5 in all, indices 3 and 4 are returned, including fields from classes
    // between the two.
    for (size_t i = base.Fields().size(); i < table->Fields().size(); ++i)
        fields.push_back(&table->Fields()[i]);
    return fields;
}

std::string DataObjectFields::TypeName(const Engine::Object& object) {
    if (const Engine::TypeRegistry::Entry* entry = Engine::TypeRegistry::Instance().Find(typeid(object)))
        return entry->Name;
    return Engine::FieldDetail::ReadableTypeName(typeid(object));
}

} // namespace Vantle
