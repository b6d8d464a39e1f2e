/*
 * Builds and searches a type's field list. A table is filled while its single instance is
 * constructed: fields are appended one at a time, and a base's fields are put in front with
 * accessors that first convert the object pointer to the base. The same conversion is chained onto
 * the base's upcasts, so a table reaches its indirect bases too.
 */
#include "engine/core/fields/FieldTable.h"

#include <cxxabi.h>

namespace Engine {

namespace FieldDetail {

std::string ReadableTypeName(const std::type_info& type) {
    return ReadableTypeName(std::type_index(type));
}

std::string ReadableTypeName(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Content names types without their namespaces; keep template arguments whole.
    size_t bracket = name.find('<');
    // For "Engine::FieldTable<Engine::Vector2>" the search runs backwards from the bracket at 18,
    // finds "::" at 6 and keeps "FieldTable<Engine::Vector2>".
    size_t cut = name.rfind("::", bracket == std::string::npos ? std::string::npos : bracket);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

} // namespace FieldDetail

const FieldInfo* FieldTableBase::Find(std::string_view name) const {
    for (const FieldInfo& field : mFields)
        if (field.Name == name) return &field;
    return nullptr;
}

FieldInfo& FieldTableBase::AddField(FieldInfo field) {
    if (Find(field.Name)) throw std::logic_error(mName + " lists the field " + field.Name + " twice");
    mFields.push_back(std::move(field));
    // The reference lasts only until the next field or base is added, as the vector may move its
    // elements.
    return mFields.back();
}

void FieldTableBase::AddBase(const FieldTableBase& base, void* (*toBase)(void*)) {
    std::vector<FieldInfo> merged;
    merged.reserve(base.Fields().size() + mFields.size());
    for (const FieldInfo& field : base.Fields()) {
        if (Find(field.Name))
            throw std::logic_error(mName + " lists the field " + field.Name + " of its base " + base.Name() +
                                   " again");
        FieldInfo added(field,
                        [original = field, toBase](void* object) { return original.Get(toBase(object)); });
        added.Inherited = true;
        merged.push_back(std::move(added));
    }
    // Own fields move only after the loop above has found no duplicate, so that throw leaves the
    // table's list intact.
    for (FieldInfo& field : mFields)
        merged.push_back(std::move(field));
    mFields = std::move(merged);
    for (const Upcaster& up : base.mUpcasts)
        mUpcasts.push_back({up.To, [cast = up.Cast, toBase](void* object) { return cast(toBase(object)); }});
}

void* FieldTableBase::Upcast(void* object, std::type_index to) const {
    for (const Upcaster& up : mUpcasts)
        if (up.To == to) return object ? up.Cast(object) : nullptr;
    return nullptr;
}

bool FieldTableBase::DerivesFrom(std::type_index base) const {
    for (const Upcaster& up : mUpcasts)
        if (up.To == base) return true;
    return false;
}

} // namespace Engine
