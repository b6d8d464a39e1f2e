/// Typed access to the members of a call's JSON arguments. Templates over the JSON type so that
/// this header stays free of the JSON library; a wrong type or a missing member is a refusal.
#pragma once

#include "server/ApiError.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Tandor::JsonArgs {

// In bytes. It is the default limit for String and the fixed limit for each entry in Strings.
inline constexpr std::size_t kMaxText = 4096;

// Treats a null member like a missing one and returns nullptr for both, so the readers below need
// one test for absence. The pointer leads into the caller's object and is good only as long as
// that object is unchanged.
template <class J>
const J* Member(const J& object, const char* key) {
    if (!object.is_object()) throw ApiError::InvalidParams("the arguments must be an object");
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

// required asks for presence, not content: an empty string satisfies it. An optional member that
// is absent also gives an empty string, so the caller cannot tell the two apart.
template <class J>
std::string String(const J& object, const char* key, bool required = true, std::size_t maxLength = kMaxText) {
    const J* v = Member(object, key);
    if (!v) {
        if (required) throw ApiError::InvalidParams(std::string(key) + " is required");
        return {};
    }
    if (!v->is_string()) throw ApiError::InvalidParams(std::string(key) + " must be a string");
    // A reference, so an overlong text is refused before it is copied.
    const auto& s = v->template get_ref<const std::string&>();
    if (s.size() > maxLength) throw ApiError::InvalidParams(std::string(key) + " is too long");
    return s;
}

// Strict about the type: 1 or "true" is refused, and the fallback is used only for an absent or
// null member.
template <class J>
bool Bool(const J& object, const char* key, bool fallback = false) {
    const J* v = Member(object, key);
    if (!v) return fallback;
    if (!v->is_boolean()) throw ApiError::InvalidParams(std::string(key) + " must be true or false");
    return v->template get<bool>();
}

// The result is 64 bits wide, but the default range is that of int: 3000000000 is refused unless
// the caller raises hi. The fallback is returned without a range check, so it may lie outside lo
// and hi as a marker for absence.
template <class J>
std::int64_t Int(const J& object, const char* key, std::int64_t fallback,
                 std::int64_t lo = std::numeric_limits<int>::min(),
                 std::int64_t hi = std::numeric_limits<int>::max(), bool required = false) {
    const J* v = Member(object, key);
    if (!v) {
        if (required) throw ApiError::InvalidParams(std::string(key) + " is required");
        return fallback;
    }
    std::int64_t n;
    if (v->is_number_integer()) {
        n = v->template get<std::int64_t>();
    } else if (v->is_number_unsigned()) {
        auto u = v->template get<std::uint64_t>();
        if (u > std::uint64_t(hi)) throw ApiError::InvalidParams(std::string(key) + " is out of range");
        n = std::int64_t(u);
    } else {
        // Floating-point numbers end here even when they are whole, so 5.0 is refused where 5
        // passes.
        throw ApiError::InvalidParams(std::string(key) + " must be an integer");
    }
    if (n < lo || n > hi) throw ApiError::InvalidParams(std::string(key) + " is out of range");
    return n;
}

// An absent member and an empty array give the same empty list, which the data calls read as no
// filter. Order and duplicates are kept.
template <class J>
std::vector<std::string> Strings(const J& object, const char* key, std::size_t maxCount,
                                 bool required = false) {
    std::vector<std::string> out;
    const J* v = Member(object, key);
    if (!v) {
        if (required) throw ApiError::InvalidParams(std::string(key) + " is required");
        return out;
    }
    if (!v->is_array()) throw ApiError::InvalidParams(std::string(key) + " must be an array of strings");
    // Checked before the loop, so an oversized array is refused without copying any of its
    // entries.
    if (v->size() > maxCount) throw ApiError::InvalidParams(std::string(key) + " has too many entries");
    for (const auto& e : *v) {
        if (!e.is_string()) throw ApiError::InvalidParams(std::string(key) + " must be an array of strings");
        const auto& s = e.template get_ref<const std::string&>();
        if (s.size() > kMaxText)
            throw ApiError::InvalidParams(std::string(key) + " holds a text that is too long");
        out.push_back(s);
    }
    return out;
}

} // namespace Tandor::JsonArgs
