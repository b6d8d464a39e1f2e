/*
 * Stores registered types and finds them by name or by type, and converts object pointers to their
 * bases. Entries live in one deque and both maps point into it; a shared mutex lets lookups run
 * together while Add has exclusive access.
 */
#include "engine/core/fields/TypeRegistry.h"

#include <mutex>

namespace Engine {

void* TypeRegistry::Entry::Upcast(void* object, std::type_index to) const {
    // The table's own bases are tried first, then those given at registration. Null comes back for
    // an unrelated type and also for a null object found among the extras.
    if (void* base = Table->Upcast(object, to)) return base;
    for (const auto& [type, cast] : ExtraUpcasts)
        if (type == to) return object ? cast(object) : nullptr;
    return nullptr;
}

bool TypeRegistry::Entry::DerivesFrom(std::type_index base) const {
    if (Table->DerivesFrom(base)) return true;
    for (const auto& extra : ExtraUpcasts)
        if (extra.first == base) return true;
    return false;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

const TypeRegistry::Entry& TypeRegistry::Add(Entry entry) {
    std::unique_lock lock(mMutex);
    auto byName = mByName.find(entry.Name);
    auto byType = mByType.find(entry.Type);
    // Both lookups must lead to the same entry to count as a repeat; a name and a type that belong
    // to two different entries are a conflict.
    if (byName != mByName.end() && byType != mByType.end() && byName->second == byType->second)
        return *byName->second;
    if (byName != mByName.end())
        throw std::logic_error("the type name " + entry.Name + " is already registered for " +
                               byName->second->Table->Name());
    if (byType != mByType.end())
        throw std::logic_error(entry.Table->Name() + " is already registered as " + byType->second->Name);
    // Appending to a deque does not move its elements, so the pointers in the maps and those given
    // to callers stay valid.
    const Entry& added = mEntries.emplace_back(std::move(entry));
    mByName.emplace(added.Name, &added);
    mByType.emplace(added.Type, &added);
    return added;
}

const TypeRegistry::Entry* TypeRegistry::Find(std::string_view name) const {
    std::shared_lock lock(mMutex);
    auto it = mByName.find(std::string(name));
    return it == mByName.end() ? nullptr : it->second;
}

const TypeRegistry::Entry* TypeRegistry::Find(std::type_index type) const {
    std::shared_lock lock(mMutex);
    auto it = mByType.find(type);
    return it == mByType.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::Names() const {
    std::shared_lock lock(mMutex);
    std::vector<std::string> names;
    for (const Entry& entry : mEntries)
        names.push_back(entry.Name);
    return names;
}

} // namespace Engine
