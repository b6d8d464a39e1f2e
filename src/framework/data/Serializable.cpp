/*
 * Runs the save and load steps of a data object, handing it to the attached serializer and then
 * calling the matching hook. Deserialize also sets the file name that later saves use.
 */
#include "framework/data/Serializable.h"

#include "engine/scene/Instantiate.h"
#include "framework/Logger.h"
#include "framework/data/Serializer.h"

namespace Vantle {

void Serializable::Describe(Engine::FieldTable<Serializable>& fields) {
    fields.Base<Engine::Asset>();
    fields.Add("Name", &Serializable::_name, Engine::FieldFlags::Required);
    fields.Add("Version", &Serializable::_version);
    fields.Add("FileName", &Serializable::_fileName);
    fields.Add("LoadPolicy", &Serializable::_loadPolicy);
    fields.Add("AccessMode", &Serializable::_accessMode);
}

std::unique_ptr<Serializable> Serializable::Instantiate(Vantle::Serializer* serializer,
                                                        const Serializable& source) {
    std::unique_ptr<Serializable> copy = Engine::Instantiate(source);
    copy->Serializer = serializer;
    return copy;
}

void Serializable::Serialize() {
    // Returning here also skips both hooks.
    if (_accessMode == SerializableAccessMode::ReadOnly) return;
    OnBeforeSerialize();
    if (Vantle::Serializer* serializer = Serializer.TryGet())
        serializer->Serialize(*this);
    else
        Logger::LogError("{0} has no serializer.", _name);
    // Runs even when there was no serializer or the write failed, so an override cannot take it as
    // proof of a save.
    OnSerialized();
}

void Serializable::Deserialize(const std::string& fileName) {
    const std::string& base = fileName.empty() ? _name : fileName;
    // The base "menu" stays "menu" at version -1 and becomes "menu_2" at version 2; version 0
    // counts as a version.
    _fileName = _version < 0 ? base : Logger::Fill(VersionFormatString, base, _version);
    if (Vantle::Serializer* serializer = Serializer.TryGet())
        serializer->Deserialize(*this);
    else
        Logger::LogError("{0} has no serializer.", _name);
    OnDeserialized();
}

} // namespace Vantle
