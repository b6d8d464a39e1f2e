/// A locally persisted data object (device settings, string tables, menu state): the game derives
/// its data objects from it, and their own fields are what a `Serializer` writes and reads.
#pragma once
#include "engine/scene/Asset.h"

#include <memory>
#include <string>

namespace Vantle {

class Serializer;

enum class SerializableLoadPolicy {
    Manual,    ///< Loaded only when the game asks.
    Automatic, ///< Loaded as soon as its working copy is made.
};

enum class SerializableAccessMode {
    ReadWrite,
    ReadOnly, ///< `Serialize` does nothing.
};

inline void DescribeEnum(Engine::EnumTable<SerializableLoadPolicy>& values) {
    values.Add("Manual", SerializableLoadPolicy::Manual);
    values.Add("Automatic", SerializableLoadPolicy::Automatic);
}
inline void DescribeEnum(Engine::EnumTable<SerializableAccessMode>& values) {
    values.Add("ReadWrite", SerializableAccessMode::ReadWrite);
    values.Add("ReadOnly", SerializableAccessMode::ReadOnly);
}

class Serializable : public Engine::Asset {
public:
    /// How a versioned file name is made from the base name and the version.
    std::string VersionFormatString = "{0}_{1}";
    /// The serializer of this working copy; set only by `Instantiate`.
    Engine::Handle<Vantle::Serializer> Serializer;

    /// A working copy of the template that remembers the serializer. Throws std::logic_error when
    /// the template's type is not registered.
    static std::unique_ptr<Serializable> Instantiate(Vantle::Serializer* serializer,
                                                     const Serializable& source);

    /// Writes the object through its serializer, unless it is read-only.
    void Serialize();
    /// Reads the object through its serializer from `fileName` (the object's name when empty),
    /// with the version appended when there is one. The hook runs even when nothing was read.
    void Deserialize(const std::string& fileName = {});

    const std::string& GetName() const { return _name; }
    int Version() const { return _version; }
    /// The name of the last load, and the one `Serialize` writes under.
    const std::string& FileName() const { return _fileName; }
    SerializableLoadPolicy LoadPolicy() const { return _loadPolicy; }
    SerializableAccessMode AccessMode() const { return _accessMode; }

    static void Describe(Engine::FieldTable<Serializable>& fields);

protected:
    Serializable() = default;

    virtual void OnBeforeSerialize() {}
    virtual void OnSerialized() {}
    virtual void OnDeserialized() {}

    std::string _name;
    int _version = -1; ///< Negative: unversioned.
    std::string _fileName;
    SerializableLoadPolicy _loadPolicy = SerializableLoadPolicy::Manual;
    SerializableAccessMode _accessMode = SerializableAccessMode::ReadWrite;
};

} // namespace Vantle
