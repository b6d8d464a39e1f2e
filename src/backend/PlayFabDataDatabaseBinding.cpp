/*
 * Carries database fields to and from the service's key-value data, with the list of key and field
 * mappings driving both directions. A fetch queues the mapped keys on the connection; the answer
 * goes through RunDeserializeTask to a worker, where TryDeserialize adds one JSON value per known
 * field before the fetch is reported as done. A write turns the mapped fields into JSON texts and
 * queues them on the same connection. Standard exceptions on either path are logged and reported
 * as false.
 */
#include "backend/PlayFabDataDatabaseBinding.h"

#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "engine/core/fields/JsonFields.h"
#include "framework/data/DataObjectFields.h"
#include "framework/data/Database.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace Vantle::PlayFab {

using Json = nlohmann::ordered_json;
using Binding = PlayFabDataDatabaseBinding;

namespace {

const char* TypeName(DataRequestType type) {
    static const char* kNames[] = {"TitleData", "UserData", "UserReadOnlyData", "UserPublisherData",
                                   "UserPublisherReadOnlyData"};
    // The names are picked by the enum's number, so their order must follow the enum; a number
    // outside 0 to 4 gives "Unknown" instead of reading past the array.
    int i = int(type);
    return i >= 0 && i < 5 ? kNames[i] : "Unknown";
}

// The JSON text a field gets when the answer holds nothing usable for it, chosen to fit the
// field's kind: 0 for an integer, [] for a sequence.
std::string DefaultJson(Engine::FieldKind kind) {
    switch (kind) {
    case Engine::FieldKind::Bool:
        return "false";
    case Engine::FieldKind::Integer:
    case Engine::FieldKind::Float:
    case Engine::FieldKind::Enum:
        return "0";
    case Engine::FieldKind::String:
        return "\"\"";
    case Engine::FieldKind::Sequence:
        return "[]";
    case Engine::FieldKind::Struct:
    case Engine::FieldKind::Map:
        return "{}";
    default:
        return "null";
    }
}

} // namespace

// Without an answer, onComplete runs at once on the caller's thread. With one, both decode and
// onComplete run inside the pool's task, so onComplete must be fit to be called from there. An
// empty decode counts as failure.
void RunDeserializeTask(std::optional<std::string> answer, DatabaseBinding::FetchCompletion onComplete,
                        std::function<bool(const std::string&)> decode) {
    if (!answer) {
        onComplete(false);
        return;
    }
    Engine::WorkerPool::Shared().Run([onComplete = std::move(onComplete), decode = std::move(decode),
                                      text = std::move(*answer)] { onComplete(decode && decode(text)); });
}

void Binding::DataKey::Describe(Engine::FieldTable<DataKey>& fields) {
    fields.Add("Key", &DataKey::_key);
    fields.Add("Field", &DataKey::_field);
}

void Binding::Describe(Engine::FieldTable<Binding>& fields) {
    fields.Base<DatabaseBindingOf<PlayFabDataDatabaseConnection>>();
    fields.Add("RequestType", &Binding::_requestType);
    fields.Add("DataMappings", &Binding::_dataMappings);
}

std::string Binding::Missing(const std::string& fieldName) const {
    const Engine::FieldInfo* field = GetField(fieldName);
    return field ? DefaultJson(field->Type().Kind) : std::string("null");
}

// Checks the answer's shape before the first Add, so an answer of the wrong kind adds no values.
// Returns false after logging; the caller then reports the failure.
bool Binding::TryDeserialize(const std::string& answerJson, const FetchCompletion& completion) const {
    try {
        Json answer = Json::parse(answerJson);
        if (!answer.is_object())
            throw std::runtime_error(fmt::format("Unsupported data type {0}.", answer.type_name()));
        // A combined payload names its maps; the call's own result has one "Data".
        bool combined = !answer.contains("Data");
        const char* member = nullptr;
        bool records = _requestType != DataRequestType::TitleData;
        if (combined) {
            switch (_requestType) {
            case DataRequestType::TitleData:
                member = "TitleData";
                break;
            case DataRequestType::UserData:
                member = "UserData";
                break;
            case DataRequestType::UserReadOnlyData:
                member = "UserReadOnlyData";
                break;
            // The publisher kinds have no map in a combined payload, so they are refused rather
            // than read as empty.
            default:
                throw std::runtime_error(
                    fmt::format("Unsupported request type {0} for GetPlayerCombinedInfoResultPayload.",
                                TypeName(_requestType)));
            }
        } else {
            member = "Data";
        }
        // A missing map, or one that is null, counts as empty: the fetch still succeeds and each
        // mapped field gets its default.
        Json source = answer.value(member, Json::object());
        if (!source.is_object()) source = Json::object();
        if (!combined) {
            // Title data holds texts, user data records: an answer of the other kind would
            // otherwise reset every field to its default and hide the mix-up.
            bool texts =
                std::any_of(source.begin(), source.end(), [](const Json& v) { return v.is_string(); });
            bool objects =
                std::any_of(source.begin(), source.end(), [](const Json& v) { return v.is_object(); });
            // An empty map sets neither flag and passes for both kinds.
            if (texts && records)
                throw std::runtime_error(fmt::format("Unsupported request type {0} for GetTitleDataResult.",
                                                     TypeName(_requestType)));
            if (objects && !records)
                throw std::runtime_error(fmt::format("Unsupported request type {0} for GetUserDataResult.",
                                                     TypeName(_requestType)));
        }
        for (const DataKey& mapping : _dataMappings) {
            // For UserData, {"Data":{"Gold":{"Value":"5"}}} yields the text 5; for TitleData,
            // {"Data":{"Gold":"5"}} yields the same. A missing key or another shape leaves the
            // text empty.
            auto it = source.find(mapping._key);
            std::string text;
            if (it != source.end()) {
                if (records && it->is_object() && it->contains("Value") && (*it)["Value"].is_string())
                    text = (*it)["Value"].get<std::string>();
                else if (!records && it->is_string())
                    text = it->get<std::string>();
            }
            // A mapping to an unknown field is logged and skipped, and the remaining mappings are
            // still read.
            if (!GetField(mapping._field)) {
                Engine::Log::Error(fmt::format("No matching field {0}", mapping._field));
                continue;
            }
            // The stored text is itself taken as JSON, matching what OnWrite produces. Empty text
            // is not valid JSON, so it is replaced by the default: an absent key mapped to a Bool
            // field gives false.
            completion.Add(mapping._field, RequestValue::Json(text.empty() ? Missing(mapping._field) : text));
        }
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Exception(e);
        return false;
    }
}

void Binding::OnFetch(FetchCompletion onComplete) {
    try {
        PlayFabDataDatabaseConnection* connection = _connection.TryGet();
        if (!connection) throw std::runtime_error("The data binding has no connection.");
        // The number is checked before a request is built, so an enum value out of range never
        // reaches the connection's queue.
        if (int(_requestType) < 0 || int(_requestType) > 4)
            throw std::runtime_error(fmt::format("Unimplemented request type {0}", int(_requestType)));
        auto request = std::make_shared<PlayFabDataDatabaseConnection::DataRequest>();
        request->RequestType = _requestType;
        for (const DataKey& mapping : _dataMappings)
            request->Keys.push_back(mapping._key);
        // The answer can come after this binding has gone, so the callbacks hold a handle instead
        // of this. If it no longer leads to a binding, decode returns false and the fetch ends as
        // failed.
        Engine::Handle<DatabaseBinding> self(this);
        // One copy of onComplete collects the values and another signals the end, so copies of a
        // FetchCompletion have to share their state.
        request->OnComplete = [self, onComplete](std::optional<std::string> answer) {
            // Title data can be large: it is decoded off the main thread.
            RunDeserializeTask(std::move(answer), onComplete, [self, onComplete](const std::string& text) {
                auto* binding = dynamic_cast<const Binding*>(self.TryGet());
                return binding && binding->TryDeserialize(text, onComplete);
            });
        };
        connection->QueueReadRequest(request);
    } catch (const std::exception& e) {
        Engine::Log::Exception(e);
        onComplete(false);
    }
}

void Binding::OnWrite(Database& database, Completion onComplete) {
    try {
        // Only these two kinds can be written. The others throw here, which ends in a logged error
        // and a false completion with nothing queued.
        if (_requestType != DataRequestType::UserData && _requestType != DataRequestType::UserPublisherData)
            throw std::runtime_error(
                fmt::format("Request type {0} does not support write.", TypeName(_requestType)));
        PlayFabDataDatabaseConnection* connection = _connection.TryGet();
        if (!connection) throw std::runtime_error("The data binding has no connection.");
        auto request = std::make_shared<PlayFabDataDatabaseConnection::DataRequest>();
        request->RequestType = _requestType;
        std::set<std::string> keys;
        auto fields = DataObjectFields::OwnFields(database);
        for (const DataKey& mapping : _dataMappings) {
            const Engine::FieldInfo* field = nullptr;
            for (const Engine::FieldInfo* f : fields)
                if (f->Name == mapping._field) field = f;
            // A mapping whose field the database does not have is passed over without a log entry,
            // and its key is neither sent nor counted as used.
            if (!field) continue;
            // One write can carry one value per key. The throw comes before the request is queued,
            // so the keys already gathered are not sent either.
            if (!keys.insert(mapping._key).second)
                throw std::runtime_error(fmt::format("The key {0} is mapped twice.", mapping._key));
            std::string json = Engine::ToJson(field->Get(&database), field->Type());
            // A null field travels as a key without a value, not as the text "null".
            if (json == "null")
                request->Data.emplace_back(mapping._key, std::nullopt);
            else
                request->Data.emplace_back(mapping._key, std::move(json));
        }
        request->OnComplete = [onComplete](const std::optional<std::string>& answer) {
            // The answer's content is not read; having one at all means the write succeeded.
            if (onComplete) onComplete(answer.has_value());
        };
        connection->QueueWriteRequest(request);
    } catch (const std::exception& e) {
        Engine::Log::Exception(e);
        if (onComplete) onComplete(false);
    }
}

} // namespace Vantle::PlayFab
