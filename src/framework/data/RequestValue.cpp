#include "framework/data/RequestValue.h"

#include "engine/core/fields/FieldCopy.h"
#include "engine/core/fields/JsonFields.h"
#include "framework/Logger.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Vantle {

namespace {

/// A map of records is read record by record: one the field's type cannot hold is logged and left
/// out, and the others still arrive, so one bad record does not cost the whole map.
void ApplyRecords(const std::string& text, void* field, const Engine::MapType& type) {
    nlohmann::ordered_json all = nlohmann::ordered_json::parse(text, nullptr, false);
    if (all.is_discarded() || !all.is_object()) {
        Engine::FromJson(text, field, type);
        return;
    }
    nlohmann::ordered_json good = nlohmann::ordered_json::object();
    for (const auto& [key, record] : all.items()) {
        type.Clear(field);
        try {
            Engine::FromJson(record.dump(), type.Insert(field, key), type.Element());
            good[key] = record;
        } catch (const std::exception& e) {
            Logger::LogError("Skipped the record {0}: {1}", key, std::string(e.what()));
        }
    }
    Engine::FromJson(good.dump(), field, type);
}

} // namespace

void RequestValue::ApplyTo(void* field, const Engine::FieldType& type) const {
    if (!mType) {
        if (type.Kind == Engine::FieldKind::Map)
            ApplyRecords(mJson, field, static_cast<const Engine::MapType&>(type));
        else
            Engine::FromJson(mJson, field, type);
        return;
    }
    // Field types are singletons, so one description is one type.
    if (mType != &type)
        throw std::invalid_argument("a " + mType->Name + " cannot fill a field of type " + type.Name);
    Engine::CopyValue(field, mValue.get(), type);
}

} // namespace Vantle
