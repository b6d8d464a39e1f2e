/// Makes registered engine objects by type name, for templates, baked scenes and the catalogue: any
/// type registered with the type registry that derives from Object, whether it was registered as a
/// component, an asset or plainly.
#pragma once
#include "engine/core/fields/TypeRegistry.h"
#include "engine/scene/Object.h"

namespace Engine {

/// A new object of the entry's type; null when the type is not an engine object or has no default
/// constructor.
std::unique_ptr<Object> MakeRegistered(const TypeRegistry::Entry& entry);

/// Whether objects of the entry's type pass `isKind`; judged once per type on a sample object.
bool MakesKind(const TypeRegistry::Entry& entry, bool (*isKind)(const Object*));

template <class T>
bool IsKind(const Object* object) {
    return dynamic_cast<const T*>(object) != nullptr;
}

template <class T>
bool Makes(const TypeRegistry::Entry& entry) {
    return MakesKind(entry, &IsKind<T>);
}

/// A new object of the entry's type as a T, or null when it is not one.
template <class T>
std::unique_ptr<T> MakeRegistered(const TypeRegistry::Entry& entry) {
    std::unique_ptr<Object> made = MakeRegistered(entry);
    if (!dynamic_cast<T*>(made.get())) return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(made.release()));
}

} // namespace Engine
