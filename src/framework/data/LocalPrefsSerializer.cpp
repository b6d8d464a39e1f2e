/*
 * Copies a data object's fields one at a time to and from the shared preferences. Both directions
 * walk the same field list, build the same key and let KindOf choose the typed call, so a change
 * to the key or to the accepted kinds has to be made in both. An exception ends the walk and is
 * logged here.
 */
#include "framework/data/LocalPrefsSerializer.h"

#include "engine/core/Preferences.h"
#include "framework/Logger.h"
#include "framework/data/DataObjectFields.h"
#include "framework/data/Serializable.h"

#include <stdexcept>

namespace Vantle {

namespace {

enum class PrefKind { String, Float, Int };

// The callers cast the raw field pointer by this answer, so it must match the field's C++ type
// exactly. A double, an unsigned integer or an integer that is not 4 bytes wide therefore throws
// instead of being narrowed.
PrefKind KindOf(const Engine::FieldInfo& field, const std::string& key) {
    const Engine::FieldType& type = field.Type();
    if (type.Kind == Engine::FieldKind::String) return PrefKind::String;
    if (type.Kind == Engine::FieldKind::Float && !static_cast<const Engine::FloatType&>(type).IsDouble)
        return PrefKind::Float;
    if (type.Kind == Engine::FieldKind::Integer) {
        const auto& integer = static_cast<const Engine::IntegerType&>(type);
        if (integer.Signed && integer.Bytes == 4) return PrefKind::Int;
    }
    throw std::invalid_argument(Logger::Fill("{0} has unspported type {1}.", key, type.Name));
}

} // namespace

void LocalPrefsSerializer::Serialize(Serializable& serializable) {
    try {
        Engine::Preferences& prefs = Engine::Preferences::Shared();
        const void* object = DataObjectFields::Address(serializable);
        for (const Engine::FieldInfo* field : DataObjectFields::OwnFields(serializable)) {
            // With the file name "settings_2", a field named Volume is stored under
            // "settings_2.Volume", so each version of an object has its own set of keys.
            std::string key = serializable.FileName() + "." + field->Name;
            const void* value = field->Get(object);
            switch (KindOf(*field, key)) {
            case PrefKind::String:
                prefs.SetString(key, *static_cast<const std::string*>(value));
                break;
            case PrefKind::Float:
                prefs.SetFloat(key, *static_cast<const float*>(value));
                break;
            case PrefKind::Int:
                prefs.SetInt(key, *static_cast<const int32_t*>(value));
                break;
            }
        }
        // One save covers the whole object; a field that throws skips it.
        prefs.Save();
    } catch (const std::exception& e) {
        Logger::LogException(e);
    }
}

void LocalPrefsSerializer::Deserialize(Serializable& serializable) {
    try {
        const Engine::Preferences& prefs = Engine::Preferences::Shared();
        void* object = DataObjectFields::Address(serializable);
        for (const Engine::FieldInfo* field : DataObjectFields::OwnFields(serializable)) {
            std::string key = serializable.FileName() + "." + field->Name;
            // This points into the object itself, so the fields assigned before one that throws
            // keep their new values.
            void* value = field->Get(object);
            switch (KindOf(*field, key)) {
            case PrefKind::String:
                *static_cast<std::string*>(value) = prefs.GetString(key);
                break;
            case PrefKind::Float:
                *static_cast<float*>(value) = prefs.GetFloat(key);
                break;
            case PrefKind::Int:
                *static_cast<int32_t*>(value) = prefs.GetInt(key);
                break;
            }
        }
    } catch (const std::exception& e) {
        Logger::LogException(e);
    }
}

} // namespace Vantle
