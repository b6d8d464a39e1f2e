/// Stored key-value settings of string, float and int values, kept in one file in the data folder
/// and written only when Save is called.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace Engine {

class Preferences {
public:
    /// In memory only until Open.
    Preferences() = default;
    explicit Preferences(std::filesystem::path file) { Open(std::move(file)); }

    /// The preferences of the program. They are in memory only until the data folder opens them
    /// (see DataFolder).
    static Preferences& Shared();

    /// Binds to a file and loads what it holds, replacing the values in memory. A missing file
    /// gives no values; an unreadable or malformed one is logged and gives no values (it is
    /// replaced at the next Save).
    void Open(std::filesystem::path file);
    std::filesystem::path File() const;

    /// A value of another type under the key is replaced.
    void SetString(std::string_view key, std::string_view value);
    void SetFloat(std::string_view key, float value);
    void SetInt(std::string_view key, int value);
    /// The stored value, or the fallback when the key is missing or holds another type.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    int GetInt(std::string_view key, int fallback = 0) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes every value to the file (atomically). False, logged, when there is no file or the
    /// write failed.
    bool Save();

private:
    using Value = std::variant<std::string, float, int>;
    const Value* Find(std::string_view key) const;

    mutable std::mutex mMutex;
    std::filesystem::path mFile;
    std::unordered_map<std::string, Value> mValues;
};

} // namespace Engine
