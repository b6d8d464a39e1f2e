// Small checked readers for the audio content files: unknown fields and bad values fail with file and line.
// Private to the audio library's sources.
#pragma once

#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace Engine::AudioYaml {

// Handed to the readers below so that their errors can name the file.
struct Source {
    std::string File;
};

[[noreturn]] inline void Fail(const Source& src, const YAML::Node& node, const std::string& message) {
    const int line = node.IsDefined() ? node.Mark().line + 1 : 0;
    throw std::runtime_error(src.File + ":" + std::to_string(line) + ": " + message);
}

// Turns yaml-cpp's open and syntax errors into std::runtime_error, the type that Fail throws, so
// callers need to catch only one.
inline YAML::Node LoadFile(const std::filesystem::path& path) {
    try {
        return YAML::LoadFile(path.string());
    } catch (const YAML::BadFile&) {
        throw std::runtime_error(path.string() + ": cannot be read");
    } catch (const YAML::ParserException& e) {
        throw std::runtime_error(path.string() + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
    }
}

template <typename T>
T Read(const Source& src, const YAML::Node& node) {
    try {
        return node.as<T>();
    } catch (const YAML::Exception&) {
        // Lists and mappings have no single text to quote, so an ellipsis stands in for them.
        Fail(src, node, "unexpected value '" + (node.IsScalar() ? node.Scalar() : std::string("…")) + "'");
    }
}

/// The fields of one mapping, checked against the names it may have.
class Fields {
public:
    // Names are checked up front, so a misspelt optional field fails here instead of silently
    // taking its fallback.
    Fields(const Source& src, const YAML::Node& node, std::initializer_list<const char*> allowed)
        : mSrc(src), mNode(node) {
        if (!node.IsMap()) Fail(src, node, "expected a mapping");
        for (const auto& entry : node) {
            const std::string key = entry.first.as<std::string>();
            bool known = false;
            for (const char* name : allowed)
                known = known || key == name;
            if (!known) Fail(src, entry.first, "unknown field '" + key + "'");
        }
    }

    // A key with an empty value still counts as present, so Optional tries to read it and does not
    // use the fallback.
    bool Has(const char* name) const { return bool(mNode[name]); }
    YAML::Node Node(const char* name) const { return mNode[name]; }

    template <typename T>
    T Required(const char* name) const {
        if (!Has(name)) Fail(mSrc, mNode, std::string("missing field '") + name + "'");
        return Read<T>(mSrc, mNode[name]);
    }

    template <typename T>
    T Optional(const char* name, T fallback) const {
        return Has(name) ? Read<T>(mSrc, mNode[name]) : fallback;
    }

private:
    // Held by reference: the Source must outlive this object, so do not pass a temporary.
    const Source& mSrc;
    YAML::Node mNode;
};

} // namespace Engine::AudioYaml
