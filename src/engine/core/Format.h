/// Composite formatting, "{0}"-style: numbered placeholders with an optional width ("{0,5}" right,
/// "{0,-5}" left) and a value format after a colon ("{1:0.00}", "{0:N0}", "{2:D2}", "{0:O}").
/// Invariant culture: '.' before decimals, ',' between thousands. Rounding of numbers is half away
/// from zero on the exact decimal value. Custom number formats take '0', '#', '.', ',', '%', ';'
/// sections, quoted text and '\' escapes; an exponent is written only by the standard "E" format.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

/// A malformed format: an unclosed or stray brace, a placeholder without an argument, or a value
/// format that does not apply to the value.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Where formatted text goes.
class FormatSink {
public:
    virtual void Append(std::string_view text) = 0;
    void Append(char c) { Append(std::string_view(&c, 1)); }

protected:
    ~FormatSink() = default;
};

/// One argument of a composite format, borrowed for the duration of the call.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Float, Double, Bool, Char, String, Custom };
    using Writer = void (*)(const void* value, std::string_view spec, FormatSink& sink);

    template <typename T>
    requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)&&(!std::is_same_v<T, char>)FormatArg(T value)
        : mBytes(sizeof(T)) {
        if constexpr (std::is_signed_v<T>) {
            mKind = Kind::Signed;
            mSigned = value;
        } else {
            mKind = Kind::Unsigned;
            mUnsigned = value;
        }
    }
    FormatArg(bool value) : mKind(Kind::Bool), mBool(value) {}
    FormatArg(char value) : mKind(Kind::Char), mChar(value) {}
    FormatArg(float value) : mKind(Kind::Float), mFloat(value) {}
    FormatArg(double value) : mKind(Kind::Double), mDouble(value) {}
    FormatArg(const char* value) : mKind(Kind::String), mString(value ? value : "") {}
    FormatArg(std::string_view value) : mKind(Kind::String), mString(value) {}
    FormatArg(const std::string& value) : mKind(Kind::String), mString(value) {}
    FormatArg(const DateTime& value) : mKind(Kind::Custom), mObject(&value), mWriter(&WriteDateTime) {}
    FormatArg(const TimeSpan& value) : mKind(Kind::Custom), mObject(&value), mWriter(&WriteTimeSpan) {}
    /// Enumerations are written as their number unless a ToString(value) is found beside them.
    template <typename T>
    requires std::is_enum_v<T> FormatArg(const T& value) {
        if constexpr (requires { ToString(value); }) {
            mKind = Kind::Custom;
            mObject = &value;
            mWriter = [](const void* v, std::string_view, FormatSink& sink) {
                sink.Append(std::string_view(ToString(*static_cast<const T*>(v))));
            };
        } else {
            *this = FormatArg(static_cast<std::underlying_type_t<T>>(value));
        }
    }
    /// Other types are written through their ToString() member.
    template <typename T>
    requires requires(const T& t) {
        { t.ToString() } -> std::convertible_to<std::string>;
    } &&(!std::is_same_v<T, DateTime>)&&(!std::is_same_v<T, TimeSpan>)FormatArg(const T& value)
        : mKind(Kind::Custom), mObject(&value) {
        mWriter = [](const void* v, std::string_view, FormatSink& sink) {
            sink.Append(std::string_view(std::string(static_cast<const T*>(v)->ToString())));
        };
    }

    /// Writes the value with a value format (the text after the colon; empty for the default).
    void Write(std::string_view spec, FormatSink& sink) const;

    static void WriteDateTime(const void* value, std::string_view spec, FormatSink& sink);
    static void WriteTimeSpan(const void* value, std::string_view spec, FormatSink& sink);

private:
    Kind mKind = Kind::Signed;
    uint8_t mBytes = 8; ///< Width of the integer type, for hexadecimal of negative numbers.
    union {
        int64_t mSigned = 0;
        uint64_t mUnsigned;
        float mFloat;
        double mDouble;
        bool mBool;
        char mChar;
    };
    std::string_view mString;
    const void* mObject = nullptr;
    Writer mWriter = nullptr;
};

/// Fills a composite format into a sink. Throws FormatError on a malformed format.
void FormatInto(FormatSink& sink, std::string_view format, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    struct StringSink final : FormatSink {
        std::string Text;
        void Append(std::string_view text) override { Text.append(text); }
    } sink;
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    FormatInto(sink, format, list);
    return std::move(sink.Text);
}

/// Formats into a fixed buffer without allocating (for the usual numbers and texts): what does not
/// fit is cut off, and a terminating 0 follows the text. Returns the characters written before it.
template <typename... Args>
size_t FormatTo(std::span<char> buffer, std::string_view format, const Args&... args) {
    struct SpanSink final : FormatSink {
        std::span<char> Out;
        size_t Size = 0;
        void Append(std::string_view text) override {
            size_t room = Out.empty() ? 0 : Out.size() - 1 - Size;
            size_t n = text.size() < room ? text.size() : room;
            for (size_t i = 0; i < n; ++i)
                Out[Size + i] = text[i];
            Size += n;
        }
    } sink;
    sink.Out = buffer;
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    FormatInto(sink, format, list);
    if (!buffer.empty()) buffer[sink.Size] = '\0';
    return sink.Size;
}

/// One value with a value format, as "{0:spec}" would write it.
template <typename T>
std::string FormatValue(const T& value, std::string_view spec = {}) {
    struct StringSink final : FormatSink {
        std::string Text;
        void Append(std::string_view text) override { Text.append(text); }
    } sink;
    FormatArg(value).Write(spec, sink);
    return std::move(sink.Text);
}

} // namespace Engine
