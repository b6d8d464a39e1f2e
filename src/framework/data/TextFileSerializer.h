/// The common ground of the serializers that keep an object as one text: where the text lives (a
/// file under the data folder or a built-in resource), its Base64 form, and the checks on the file
/// name, which may carry an id sent by the server.
#pragma once
#include "framework/data/Serializer.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Vantle {

enum class SourceDirectory {
    PersistentData, ///< A file under the program's data folder.
    Resources,      ///< A built-in text resource of the content catalogue; read only.
};

inline void DescribeEnum(Engine::EnumTable<SourceDirectory>& values) {
    values.Add("PersistentData", SourceDirectory::PersistentData);
    values.Add("Resources", SourceDirectory::Resources);
}

class TextFileSerializer : public Serializer {
public:
    std::string JsonExtension = ".json";

    void Serialize(Serializable& serializable) final;
    void Deserialize(Serializable& serializable) final;

    /// The file a persistent object is kept in. Throws std::invalid_argument for a file name that
    /// could leave the folder: empty, holding a path separator, "..", or a NUL.
    std::filesystem::path FilePath(const Serializable& serializable) const;

    static void Describe(Engine::FieldTable<TextFileSerializer>& fields);

    SourceDirectory _sourceDirectory = SourceDirectory::PersistentData;
    std::string _path;    ///< Sub-folder of the data folder, or the resource folder; may be empty.
    bool _base64 = false; ///< The text is stored as Base64 of its UTF-8 bytes, without extension.

protected:
    TextFileSerializer() = default;

    /// The text that holds the object's own fields.
    virtual std::string Write(const Serializable& serializable) const = 0;
    /// Overwrites the fields that the text holds; the others keep their values.
    virtual void Read(std::string_view text, Serializable& serializable) const = 0;

private:
    std::optional<std::string> Load(const Serializable& serializable) const;
};

} // namespace Vantle
