#include "engine/scene/TemplateTypes.h"

#include <mutex>
#include <unordered_map>

namespace Engine {

std::unique_ptr<Object> MakeRegistered(const TypeRegistry::Entry& entry) {
    if (!entry.Table->CanCreate() || !entry.DerivesFrom(typeid(Object))) return nullptr;
    void* made = entry.Table->Create();
    return std::unique_ptr<Object>(static_cast<Object*>(entry.Upcast(made, typeid(Object))));
}

bool MakesKind(const TypeRegistry::Entry& entry, bool (*isKind)(const Object*)) {
    static std::mutex mutex;
    // Kept for the run and never destroyed, for the same reason as the catalogue's assets.
    static auto& samples = *new std::unordered_map<const TypeRegistry::Entry*, std::unique_ptr<Object>>;
    std::lock_guard lock(mutex);
    auto [it, added] = samples.try_emplace(&entry);
    if (added) it->second = MakeRegistered(entry);
    return it->second && isKind(it->second.get());
}

} // namespace Engine
