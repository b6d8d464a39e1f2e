/*
 * Moves an object between its text form and a file or built-in resource. The derived class's Write
 * and Read handle the plain text alone, while Serialize and Deserialize add the location, the
 * Base64 step and the logging of exceptions. Load tells an absent text, for which it returns
 * nullopt, from a file that exists but cannot be read, for which it throws.
 */
#include "framework/data/TextFileSerializer.h"

#include "engine/core/Base64.h"
#include "engine/core/Files.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/AssetFiles.h"
#include "engine/scene/Resources.h"
#include "framework/Logger.h"
#include "framework/data/Serializable.h"

#include <algorithm>
#include <stdexcept>

namespace Vantle {

namespace {

void CheckFileName(const std::string& name) {
    // The explicit length of 3 keeps the NUL in the set of refused characters, because a plain
    // literal would end at it. The ".." test matches anywhere in the name, so "a..b" is refused as
    // well.
    bool bad = name.empty() || name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos ||
               name.find("..") != std::string::npos;
    if (bad)
        throw std::invalid_argument("refusing the file name \"" + name + "\": it could leave its folder");
}

// The folder "ui" and the name "texts" give "ui/texts", and so does the folder "ui/".
std::string JoinResourcePath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

} // namespace

void TextFileSerializer::Describe(Engine::FieldTable<TextFileSerializer>& fields) {
    fields.Base<Serializer>();
    fields.Add("SourceDirectory", &TextFileSerializer::_sourceDirectory);
    fields.Add("Path", &TextFileSerializer::_path);
    fields.Add("Base64", &TextFileSerializer::_base64);
}

std::filesystem::path TextFileSerializer::FilePath(const Serializable& serializable) const {
    CheckFileName(serializable.FileName());
    std::filesystem::path path = Engine::DataFolder::Path();
    if (!_path.empty()) path /= _path;
    // An object named "menu" is kept in "menu.json", or in plain "menu" when Base64 is on, so
    // switching _base64 makes the serializer look for a different file.
    return path / (serializable.FileName() + (_base64 ? std::string() : JsonExtension));
}

void TextFileSerializer::Serialize(Serializable& serializable) {
    try {
        if (_sourceDirectory == SourceDirectory::Resources)
            throw std::runtime_error("Cannot write to the resources folder.");
        std::string text = Write(serializable);
        // An empty text writes nothing, which leaves an earlier file as it was.
        if (text.empty()) return;
        if (_base64) text = Engine::Base64::Encode(text);
        std::filesystem::path path = FilePath(serializable);
        std::string error;
        if (!Engine::Files::WriteText(path, text, true, &error))
            throw std::runtime_error("could not write " + path.string() + ": " + error);
    } catch (const std::exception& e) {
        Logger::LogException(e);
    }
}

std::optional<std::string> TextFileSerializer::Load(const Serializable& serializable) const {
    if (_sourceDirectory == SourceDirectory::PersistentData) {
        std::filesystem::path path = FilePath(serializable);
        if (!Engine::Files::Exists(path)) return std::nullopt;
        std::optional<std::string> text = Engine::Files::ReadText(path);
        if (!text) throw std::runtime_error("could not read " + path.string());
        return text;
    }
    CheckFileName(serializable.FileName());
    std::string path = JoinResourcePath(_path, serializable.FileName());
    // A missing resource is no error: look before loading, which would log it.
    std::vector<std::string> present = Engine::Resources::Locations<Engine::TextAsset>(_path);
    // The joined path must equal a listed location exactly, or the resource counts as absent.
    if (std::find(present.begin(), present.end(), path) == present.end()) return std::nullopt;
    if (auto* asset = Engine::Resources::Load<Engine::TextAsset>(path)) return asset->Text;
    return std::nullopt;
}

void TextFileSerializer::Deserialize(Serializable& serializable) {
    try {
        std::optional<std::string> text = Load(serializable);
        // Nothing stored is a normal case, such as a first run: the fields keep their present
        // values and nothing is logged.
        if (!text || text->empty()) return;
        if (_base64) {
            std::vector<uint8_t> bytes = Engine::Base64::Decode(*text);
            text = std::string(bytes.begin(), bytes.end());
            // These three bytes are the UTF-8 byte order mark, dropped so that Read starts at the
            // first real character.
            if (text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
        }
        Read(*text, serializable);
    } catch (const std::exception& e) {
        Logger::LogException(e);
    }
}

} // namespace Vantle
