/*
 * Turns YAML text into a tree of ContentNode values that no longer depends on yaml-cpp.
 * LoadYamlFile reads a whole file and hands its text to ParseYaml, which loads it and lets Convert
 * walk the result recursively. The locations in one tree share a single file name string.
 * Exceptions from yaml-cpp are rethrown as ContentError, so callers handle one error type for bad
 * syntax and bad structure.
 */
#include "engine/core/fields/ContentNode.h"

#include <fstream>
#include <sstream>
#include <yaml-cpp/yaml.h>

namespace Engine {

std::string ContentLocation::ToString() const {
    std::string where = File ? *File : std::string();
    if (Line > 0) where += (where.empty() ? "line " : ":") + std::to_string(Line);
    return where;
}

const ContentMember* ContentNode::FindMember(std::string_view key) const {
    for (const ContentMember& member : Members)
        if (member.Key == key) return &member;
    return nullptr;
}

const ContentNode* ContentNode::Find(std::string_view key) const {
    const ContentMember* member = FindMember(key);
    return member ? &member->Value : nullptr;
}

std::string ContentNode::Describe() const {
    switch (Kind) {
    case Kinds::Null:
        return "nothing";
    case Kinds::Scalar:
        return "the text \"" + Text + "\"";
    case Kinds::Sequence:
        return "a list";
    case Kinds::Map:
        return "a map";
    }
    return "?";
}

namespace {

ContentLocation At(const YAML::Mark& mark, const std::shared_ptr<const std::string>& file) {
    // yaml-cpp counts lines and columns from zero and uses -1 for an unknown position, so adding
    // one gives 1-based numbers and an unknown one becomes 0.
    return {file, mark.line >= 0 ? mark.line + 1 : 0, mark.column >= 0 ? mark.column + 1 : 0};
}

ContentNode Convert(const YAML::Node& node, const std::shared_ptr<const std::string>& file, int depth) {
    ContentNode out;
    out.Location = At(node.Mark(), file);
    // Aliases can build deep or self-referring graphs; content never needs such depth.
    if (depth > 200) throw ContentError(out.Location, "content nests too deeply");
    switch (node.Type()) {
    case YAML::NodeType::Undefined:
    case YAML::NodeType::Null:
        out.Kind = ContentNode::Kinds::Null;
        break;
    case YAML::NodeType::Scalar:
        out.Kind = ContentNode::Kinds::Scalar;
        out.Text = node.Scalar();
        // yaml-cpp tags plain scalars "?" and quoted ones "!".
        out.Quoted = node.Tag() == "!";
        break;
    case YAML::NodeType::Sequence:
        out.Kind = ContentNode::Kinds::Sequence;
        for (const YAML::Node& item : node)
            out.Items.push_back(Convert(item, file, depth + 1));
        break;
    case YAML::NodeType::Map:
        out.Kind = ContentNode::Kinds::Map;
        for (const auto& pair : node) {
            ContentLocation keyLocation = At(pair.first.Mark(), file);
            if (!pair.first.IsScalar()) throw ContentError(keyLocation, "a map key must be plain text");
            const std::string& key = pair.first.Scalar();
            // The search is linear, so converting a map takes time quadratic in its number of
            // keys.
            if (out.FindMember(key))
                throw ContentError(keyLocation, "the key " + key + " appears twice in this map");
            out.Members.push_back({key, keyLocation, Convert(pair.second, file, depth + 1)});
        }
        break;
    }
    return out;
}

} // namespace

ContentNode ParseYaml(std::string_view text, const std::string& fileName) {
    auto file = std::make_shared<const std::string>(fileName);
    try {
        YAML::Node root = YAML::Load(std::string(text));
        // Convert runs inside the try because reading nodes can throw yaml-cpp exceptions too. Its
        // own ContentError is not one of those and passes the handler unchanged.
        return Convert(root, file, 0);
    } catch (const YAML::Exception& e) {
        throw ContentError(At(e.mark, file), e.msg);
    }
}

ContentNode LoadYamlFile(const std::filesystem::path& path, const std::string& displayName) {
    std::string name = displayName.empty() ? path.string() : displayName;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError({std::make_shared<const std::string>(name), 0, 0}, "cannot read the file");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseYaml(text.str(), name);
}

} // namespace Engine
