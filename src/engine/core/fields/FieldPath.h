/// Finds a value inside an object by a field path such as "Targets[2].Object" or "Scores[alpha]":
/// field names joined by dots, list indices and map keys in brackets, optionals and owned members
/// passed through. Data bindings and references kept by path use it.
#pragma once
#include "engine/core/fields/FieldTable.h"

namespace Engine {

struct FieldValue {
    void* Value = nullptr; ///< Null when the path leads nowhere.
    const FieldType* Type = nullptr;
};

/// Optionals and owned members on the way must hold a value; lists must be long enough.
FieldValue FindFieldValue(void* object, const FieldTableBase& table, std::string_view path);

/// Calls `visit(path, type, handle)` for every reference held anywhere inside `object`, in field
/// order, with the path that `FindFieldValue` takes back to it.
void ForEachReference(
    const void* object, const FieldTableBase& table,
    const std::function<void(const std::string& path, const ReferenceType& type, const void* handle)>& visit);

} // namespace Engine
