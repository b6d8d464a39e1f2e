/*
 * Holds typed settings in a map and carries them to and from a JSON object on disk. Open reads a
 * file and replaces the map, the setters and getters work on the map alone, and Save writes it
 * back. One mutex guards both the map and the file path; reading and writing the file happen
 * outside it, so other threads are not held up by the disk.
 */
#include "engine/core/Preferences.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

Preferences& Preferences::Shared() {
    // Initialised exactly once, on the first call, even when several threads race to it.
    static Preferences shared;
    return shared;
}

void Preferences::Open(std::filesystem::path file) {
    std::unordered_map<std::string, Value> values;
    if (auto text = Files::ReadText(file)) {
        try {
            auto json = nlohmann::ordered_json::parse(*text);
            if (!json.is_object()) throw std::runtime_error("not a JSON object");
            for (auto& [key, value] : json.items()) {
                // Integers and floats are kept apart, so 2 is read back by GetInt and 2.0 by
                // GetFloat. Booleans, null, arrays and objects are left out.
                if (value.is_string())
                    values[key] = value.get<std::string>();
                else if (value.is_number_integer())
                    values[key] = value.get<int>();
                else if (value.is_number_float())
                    values[key] = value.get<float>();
            }
        } catch (const std::exception& e) {
            Log::Error("Preferences " + file.string() + " could not be read: " + e.what());
            values.clear();
        }
    }
    std::lock_guard lock(mMutex);
    mFile = std::move(file);
    mValues = std::move(values);
}

std::filesystem::path Preferences::File() const {
    std::lock_guard lock(mMutex);
    return mFile;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mMutex);
    mValues[std::string(key)] = std::string(value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(mMutex);
    mValues[std::string(key)] = value;
}

void Preferences::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mMutex);
    mValues[std::string(key)] = value;
}

// The caller must hold mMutex: it isn't recursive, so the getters would lock it twice if this did
// too. The pointer is good only while that lock is held.
const Preferences::Value* Preferences::Find(std::string_view key) const {
    auto it = mValues.find(std::string(key));
    return it == mValues.end() ? nullptr : &it->second;
}

// Returns a copy made under the lock, so later changes don't touch it.
std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    std::lock_guard lock(mMutex);
    const Value* v = Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string(fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    std::lock_guard lock(mMutex);
    const Value* v = Find(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : fallback;
}

// Numbers aren't converted: after SetFloat stores 2 under a key, GetInt gives the fallback.
int Preferences::GetInt(std::string_view key, int fallback) const {
    std::lock_guard lock(mMutex);
    const Value* v = Find(key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : fallback;
}

bool Preferences::HasKey(std::string_view key) const {
    std::lock_guard lock(mMutex);
    return Find(key) != nullptr;
}

void Preferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(mMutex);
    mValues.erase(std::string(key));
}

void Preferences::DeleteAll() {
    std::lock_guard lock(mMutex);
    mValues.clear();
}

bool Preferences::Save() {
    std::filesystem::path file;
    std::string text;
    {
        std::lock_guard lock(mMutex);
        file = mFile;
        // Sorted keys: the same values always give the same file.
        std::vector<const std::pair<const std::string, Value>*> entries;
        // Pointers to the entries avoid copying them, and stay valid because the lock is held
        // throughout the block.
        for (const auto& entry : mValues)
            entries.push_back(&entry);
        std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        for (const auto* entry : entries)
            std::visit([&](const auto& v) { json[entry->first] = v; }, entry->second);
        // The replace handler puts a substitute character for invalid UTF-8, where the default
        // would throw.
        text = json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    if (file.empty()) {
        Log::Warning("Preferences have no file to be saved to");
        return false;
    }
    std::string error;
    if (!Files::WriteText(file, text, false, &error)) {
        Log::Error("Preferences could not be saved: " + error);
        return false;
    }
    return true;
}

} // namespace Engine
