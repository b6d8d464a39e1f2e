// The two JSON layouts: field values as JSON, and field values as JSON text inside JSON strings.

#include "engine/core/fields/JsonFields.h"
#include "framework/data/DataObjectFields.h"
#include "framework/data/LocalJsonSerializer.h"
#include "framework/data/PlayFabJsonSerializer.h"
#include "framework/data/Serializable.h"

#include <nlohmann/json.hpp>

namespace Vantle {

namespace {

using Json = nlohmann::ordered_json;

Json ParseObject(std::string_view text) {
    Json json = Json::parse(text);
    // Malformed text already throws in the parse; this rejects valid JSON of another kind, such as
    // an array or null.
    if (!json.is_object()) throw Engine::JsonError("the stored text is not a JSON object");
    return json;
}

const Engine::FieldInfo* FindField(const std::vector<const Engine::FieldInfo*>& fields,
                                   std::string_view name) {
    for (const Engine::FieldInfo* field : fields)
        if (field->Name == name) return field;
    return nullptr;
}

/// The whole object as the game's types list it, without the configuration it inherits.
std::vector<const Engine::FieldInfo*> PersistedFields(const Serializable& serializable) {
    // Leaves out what the Serializable table lists, so settings held there are neither written nor
    // overwritten by a read.
    return DataObjectFields::FieldsAfter(serializable, Engine::FieldTable<Serializable>::Instance());
}

} // namespace

std::string LocalJsonSerializer::Write(const Serializable& serializable) const {
    Json json = Json::object();
    const void* object = DataObjectFields::Address(serializable);
    // ToJson yields text, which is parsed again so that it nests as a value: an int field Score of
    // 5 is stored as the number 5. The ordered JSON type keeps the members in table order.
    for (const Engine::FieldInfo* field : PersistedFields(serializable))
        json[field->Name] = Json::parse(Engine::ToJson(field->Get(object), field->Type()));
    return json.dump(2);
}

void LocalJsonSerializer::Read(std::string_view text, Serializable& serializable) const {
    Json json = ParseObject(text);
    void* object = DataObjectFields::Address(serializable);
    // Driven by the fields, not the text: a field missing from the text keeps its present value,
    // and unknown members are ignored.
    for (const Engine::FieldInfo* field : PersistedFields(serializable))
        if (auto member = json.find(field->Name); member != json.end())
            Engine::FromJson(member->dump(), field->Get(object), field->Type());
}

std::string PlayFabJsonSerializer::Write(const Serializable& serializable) const {
    Json json = Json::object();
    const void* object = DataObjectFields::Address(serializable);
    // Takes only the fields of the object's own type, and stores each one's JSON text unparsed: a
    // Score of 5 becomes a string holding the character 5, and a text field carries its own quotes
    // inside the string.
    for (const Engine::FieldInfo* field : DataObjectFields::OwnFields(serializable))
        json[field->Name] = Engine::ToJson(field->Get(object), field->Type());
    return json.dump();
}

void PlayFabJsonSerializer::Read(std::string_view text, Serializable& serializable) const {
    Json json = ParseObject(text);
    void* object = DataObjectFields::Address(serializable);
    std::vector<const Engine::FieldInfo*> fields = DataObjectFields::OwnFields(serializable);
    // Driven by the text: unknown names are skipped before their kind is checked, so only a member
    // that matches a field must be a string.
    for (auto& [name, value] : json.items()) {
        const Engine::FieldInfo* field = FindField(fields, name);
        if (!field) continue;
        // For a field Score, a member holding the bare number 5 throws here, while one holding 5
        // as a string is unwrapped and read as the number.
        if (!value.is_string()) throw Engine::JsonError("the member " + name + " does not hold JSON text");
        Engine::FromJson(value.get<std::string>(), field->Get(object), field->Type());
    }
}

} // namespace Vantle
