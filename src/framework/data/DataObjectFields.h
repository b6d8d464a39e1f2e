/// The fields of a data object as its most derived type lists them: what the serializers persist
/// and what database bindings fill.
#pragma once
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Object.h"

#include <string>
#include <vector>

namespace Vantle {

class DataObjectFields {
public:
    /// The field table of the object's run-time type; null when the type was never registered.
    static const Engine::FieldTableBase* TableOf(const Engine::Object& object);
    /// The fields declared by the object's own type, not those of its bases, in listed order.
    /// Throws std::logic_error when the type is not registered.
    static std::vector<const Engine::FieldInfo*> OwnFields(const Engine::Object& object);
    /// Every field but those listed by `base`'s table (the object's type derives from `base`, whose
    /// fields come first).
    static std::vector<const Engine::FieldInfo*> FieldsAfter(const Engine::Object& object,
                                                             const Engine::FieldTableBase& base);
    /// The address that the table's accessors take: the most derived object.
    static void* Address(Engine::Object& object) { return dynamic_cast<void*>(&object); }
    static const void* Address(const Engine::Object& object) { return dynamic_cast<const void*>(&object); }
    /// The registered name of the object's type, or its readable C++ name.
    static std::string TypeName(const Engine::Object& object);
};

} // namespace Vantle
