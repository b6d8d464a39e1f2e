/// A parsed content document: maps, lists and scalars, each with the file and line it came from, so
/// that every error in content can point at its source.
#pragma once
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct ContentLocation {
    std::shared_ptr<const std::string> File; ///< As the content names it, e.g. "ui/Buttons.yaml".
    int Line = 0;                            ///< 1-based; 0 when unknown.
    int Column = 0;                          ///< 1-based; 0 when unknown.

    /// "file:line", or whatever part of it is known.
    std::string ToString() const;
};

/// A content error that names the file and line it comes from.
class ContentError : public std::runtime_error {
public:
    ContentError(ContentLocation location, const std::string& message)
        : std::runtime_error(Prefix(location) + message), Location(std::move(location)), Message(message) {}
    ContentLocation Location;
    std::string Message; ///< Without the location.

private:
    static std::string Prefix(const ContentLocation& location) {
        std::string where = location.ToString();
        return where.empty() ? std::string() : where + ": ";
    }
};

struct ContentMember;

class ContentNode {
public:
    enum class Kinds { Null, Scalar, Sequence, Map };

    Kinds Kind = Kinds::Null;
    std::string Text;    ///< A scalar's text.
    bool Quoted = false; ///< A quoted scalar is always a string, never null.
    std::vector<ContentNode> Items;
    std::vector<ContentMember> Members; ///< In document order; keys are unique.
    ContentLocation Location;

    bool IsNull() const { return Kind == Kinds::Null; }
    bool IsScalar() const { return Kind == Kinds::Scalar; }
    bool IsSequence() const { return Kind == Kinds::Sequence; }
    bool IsMap() const { return Kind == Kinds::Map; }

    const ContentNode* Find(std::string_view key) const;
    const ContentMember* FindMember(std::string_view key) const;
    /// A short description of the node's kind for messages: "a map", "a list", "the text \"x\"".
    std::string Describe() const;

    ContentError Error(const std::string& message) const { return ContentError(Location, message); }
};

struct ContentMember {
    std::string Key;
    ContentLocation KeyLocation;
    ContentNode Value;
};

/// Parses YAML text; `fileName` is what errors show. Throws ContentError on malformed text and on
/// a key repeated within one map.
ContentNode ParseYaml(std::string_view text, const std::string& fileName);
/// Reads and parses a YAML file; `displayName` is what errors show (the path when empty).
ContentNode LoadYamlFile(const std::filesystem::path& path, const std::string& displayName = {});

} // namespace Engine
