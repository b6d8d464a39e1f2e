/// JSON to and from any value with a field table. Objects keep their fields' listed order and maps
/// their own order; enumerations are written as numbers and read as numbers or names.
#pragma once
#include "engine/core/fields/FieldTable.h"

#include <stdexcept>

namespace Engine {

/// How references appear in JSON: by a name that the other side can look up.
class JsonReferences {
public:
    virtual ~JsonReferences() = default;
    virtual std::string NameOf(const Object& target) = 0;
    /// The object named `name` of the referenced type, or null when there is none.
    virtual Object* Find(std::string_view name, const ReferenceType& type) = 0;
};

struct JsonOptions {
    int Indent = -1; ///< Spaces per level; negative writes one line.
    /// Without it references are written as null and a named reference fails to read.
    JsonReferences* References = nullptr;
    /// Members that name no field fail the read instead of being skipped.
    bool RejectUnknownFields = false;
};

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string ToJson(const void* value, const FieldType& type, const JsonOptions& options = {});
/// Members present in the text overwrite their fields; the others keep their values. Throws JsonError
/// naming the path of the offending value.
void FromJson(std::string_view text, void* value, const FieldType& type, const JsonOptions& options = {});
/// The same for an object seen through its table: for an object whose type is known at run time only
/// (its registry entry's table).
std::string ToJson(const void* object, const FieldTableBase& table, const JsonOptions& options = {});
void FromJson(std::string_view text, void* object, const FieldTableBase& table,
              const JsonOptions& options = {});

template <class T>
std::string ToJson(const T& value, const JsonOptions& options = {}) {
    return ToJson(&value, FieldTypeOf<T>(), options);
}
template <class T>
void FromJson(std::string_view text, T& value, const JsonOptions& options = {}) {
    FromJson(text, &value, FieldTypeOf<T>(), options);
}

} // namespace Engine
