/*
 * Hands out process-wide ids for property names and stores each sheet's values in a vector
 * searched by id. The name table is guarded by a lock; a sheet is not, so one shared between
 * threads needs guarding by its users.
 */
#include "engine/render/PropertySheet.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace Engine {

namespace {

// Together with std::equal_to<>, is_transparent lets find take a string_view without building a
// std::string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

struct PropertyNames {
    std::mutex Lock;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> Ids;
    std::vector<std::string> Names;
};

// A function-local static is built on first use, so ids can be asked for during static
// initialisation, as the constants at the end of this file do.
PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

} // namespace

int PropertyToID(std::string_view name) {
    auto& names = Names();
    std::lock_guard lock(names.Lock);
    // Looked up by view: setting a property by name each frame allocates nothing.
    auto it = names.Ids.find(name);
    if (it != names.Ids.end()) return it->second;
    // The id is the name's index in Names, so ids run 0, 1, 2 and on without gaps. Names are not
    // removed, so an id keeps its meaning for the whole run.
    int id = int(names.Names.size());
    names.Names.emplace_back(name);
    names.Ids.emplace(std::string(name), id);
    return id;
}

std::string_view PropertyName(int id) {
    auto& names = Names();
    std::lock_guard lock(names.Lock);
    return id >= 0 && id < int(names.Names.size()) ? std::string_view(names.Names[id]) : std::string_view();
}

// Replaces a value in place, even by one of another type, so an id has at most one entry. Adding
// an entry may move the others, which leaves pointers from Find dangling.
void PropertySheet::Set(int id, Value value) {
    for (auto& entry : mEntries)
        if (entry.Id == id) {
            entry.Data = std::move(value);
            return;
        }
    mEntries.push_back({id, std::move(value)});
}

const PropertySheet::Value* PropertySheet::Find(int id) const {
    for (const auto& entry : mEntries)
        if (entry.Id == id) return &entry.Data;
    return nullptr;
}

void PropertySheet::Remove(int id) {
    std::erase_if(mEntries, [id](const Entry& e) { return e.Id == id; });
}

float PropertySheet::GetFloat(int id, float fallback) const {
    const Value* v = Find(id);
    // A value of another type counts as absent; nothing is converted.
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : fallback;
}

Vector4 PropertySheet::GetVector(int id, Vector4 fallback) const {
    const Value* v = Find(id);
    return v && std::holds_alternative<Vector4>(*v) ? std::get<Vector4>(*v) : fallback;
}

Color PropertySheet::GetColor(int id, Color fallback) const {
    const Value* v = Find(id);
    // Colours have no variant type of their own and are read from a Vector4.
    if (!v || !std::holds_alternative<Vector4>(*v)) return fallback;
    Vector4 c = std::get<Vector4>(*v);
    return {c.x, c.y, c.z, c.w};
}

std::shared_ptr<Texture> PropertySheet::GetTexture(int id) const {
    const Value* v = Find(id);
    return v && std::holds_alternative<std::shared_ptr<Texture>>(*v) ? std::get<std::shared_ptr<Texture>>(*v)
                                                                     : nullptr;
}

std::shared_ptr<Cubemap> PropertySheet::GetCubemap(int id) const {
    const Value* v = Find(id);
    return v && std::holds_alternative<std::shared_ptr<Cubemap>>(*v) ? std::get<std::shared_ptr<Cubemap>>(*v)
                                                                     : nullptr;
}

namespace ShaderProperty {
// Set during static initialisation, so another file's static initialisers may run earlier and read
// 0.
const int Color = PropertyToID("_Color");
const int MainTex = PropertyToID("_MainTex");
const int EmissionColor = PropertyToID("_EmissionColor");
const int Smoothness = PropertyToID("_Smoothness");
const int Metallic = PropertyToID("_Metallic");
const int ReflectionCube = PropertyToID("_ReflectionCube");
const int ReflectionHDR = PropertyToID("_ReflectionHDR");
const int SoftCircle = PropertyToID("_SoftCircle");
} // namespace ShaderProperty

} // namespace Engine
