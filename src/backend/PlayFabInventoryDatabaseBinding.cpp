/*
 * Fetches the player's items, currencies and statistics and reshapes the answers into JSON for
 * fields of a data object. OnFetch queues a read; FetchThenDecode hooks its answer to
 * RunDeserializeTask, which calls the matching TryDeserialize on a worker. Decoding adds field
 * values to the completion and reports true, or logs an exception and reports false, so one clash
 * of keys or one bad mapping fails the whole fetch. Answers come in two shapes, the lone call's
 * and the combined payload's, and both are accepted. Writes are refused at once.
 */
#include "backend/PlayFabInventoryDatabaseBinding.h"

#include "engine/core/Log.h"
#include "engine/core/fields/FieldType.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <map>
#include <stdexcept>

namespace Vantle::PlayFab {

using Json = nlohmann::ordered_json;

namespace {

// Each listed member ends up in every item record, as null when the service left it out.
constexpr const char* kItemMembers[] = {
    "Annotation",   "BundleContents", "BundleParent", "CatalogVersion", "CustomData",
    "DisplayName",  "Expiration",     "ItemClass",    "ItemId",         "ItemInstanceId",
    "PurchaseDate", "RemainingUses",  "UnitCurrency", "UnitPrice",      "UsesIncrementedBy"};
constexpr const char* kRechargeMembers[] = {"RechargeMax", "RechargeTime", "SecondsToRecharge"};

std::string KeyFor(const std::vector<PlayFabDataDatabaseBinding::DataKey>& overrides,
                   const std::string& member) {
    // In override lists _key is the service's name and _field the name to write instead: with
    // (ItemId, Id), ItemId is written as Id and DisplayName stays as it is. The first match wins.
    for (const auto& o : overrides)
        if (o._key == member) return o._field;
    return member;
}

/// Adds a member, refusing a second one of the same key.
void Put(Json& object, const std::string& key, Json value) {
    // Two overrides with one target, or custom data named like a member, would otherwise overwrite
    // a value silently.
    if (object.contains(key))
        throw std::runtime_error(fmt::format("The key {0} appears twice in one record.", key));
    object[key] = std::move(value);
}

/// The same decoding for both kinds of answer: the call's own result or a combined payload.
template <class Queue>
void FetchThenDecode(const Engine::Handle<DatabaseBinding>& self, DatabaseBinding::FetchCompletion onComplete,
                     std::shared_ptr<DatabaseRequest> request, Queue queue) {
    request->OnComplete = [self, onComplete](std::optional<std::string> answer) {
        RunDeserializeTask(std::move(answer), onComplete, [self, onComplete](const std::string& text) {
            // The binding is looked up again when the answer is decoded, since it may be gone by
            // then; a null result passes through both casts as null and ends in false.
            const DatabaseBinding* binding = self.TryGet();
            if (auto* inventory = dynamic_cast<const PlayFabInventoryDatabaseBinding*>(binding))
                return inventory->TryDeserialize(text, onComplete);
            if (auto* stats = dynamic_cast<const PlayFabPlayerStatisticsDatabaseBinding*>(binding))
                return stats->TryDeserialize(text, onComplete);
            return false;
        });
    };
    queue(request);
}

Json Parse(const std::string& text) {
    // Throws on text that does not parse, which the callers turn into a failed fetch.
    Json answer = Json::parse(text);
    if (!answer.is_object())
        throw std::runtime_error(fmt::format("Unsupported data type {0}.", answer.type_name()));
    return answer;
}

// Finds a member under the lone call's name or the combined payload's, for example Inventory or
// UserInventory. Null means neither is there, which callers treat as nothing to decode.
const Json* Member(const Json& object, const char* a, const char* b) {
    if (auto it = object.find(a); it != object.end()) return &*it;
    if (auto it = object.find(b); it != object.end()) return &*it;
    return nullptr;
}

} // namespace

void PlayFabInventoryDatabaseBinding::Describe(Engine::FieldTable<PlayFabInventoryDatabaseBinding>& fields) {
    fields.Base<DatabaseBindingOf<PlayFabDataDatabaseConnection>>();
    fields.Add("CurrencyField", &PlayFabInventoryDatabaseBinding::_currencyField);
    fields.Add("CurrencyOverrideMappings", &PlayFabInventoryDatabaseBinding::_currencyOverrideMappings);
    fields.Add("IgnoreUnhandledTypes", &PlayFabInventoryDatabaseBinding::_ignoreUnhandledTypes);
    fields.Add("InventoryClassFieldMappings", &PlayFabInventoryDatabaseBinding::_inventoryClassFieldMappings);
    fields.Add("InventoryOverrideMappings", &PlayFabInventoryDatabaseBinding::_inventoryOverrideMappings);
}

bool PlayFabInventoryDatabaseBinding::TryDeserialize(const std::string& answerJson,
                                                     const FetchCompletion& completion) const {
    try {
        Json answer = Parse(answerJson);
        const Json* items = Member(answer, "Inventory", "UserInventory");
        const Json* balances = Member(answer, "VirtualCurrency", "UserVirtualCurrency");
        const Json* recharge =
            Member(answer, "VirtualCurrencyRechargeTimes", "UserVirtualCurrencyRechargeTimes");
        if (ExpectsInventory() && items && items->is_array()) {
            std::map<std::string, Json> buckets;
            // For class mappings _key names the data object's field and _field the ItemClass. A
            // bucket is made for each mapping up front, so a field whose class has no items is
            // still written, as an empty object. Two classes cannot share one field.
            for (const DataKey& m : _inventoryClassFieldMappings)
                if (!buckets.emplace(m._key, Json::object()).second)
                    throw std::runtime_error(fmt::format("The field {0} is mapped twice.", m._key));
            for (const Json& item : *items) {
                if (!item.is_object()) continue;
                Json object = Json::object();
                for (const char* member : kItemMembers)
                    Put(object, KeyFor(_inventoryOverrideMappings, member), item.value(member, Json()));
                // Custom data is also flattened into the record beside the CustomData member
                // itself, so its keys must differ from those already written.
                if (auto custom = item.find("CustomData"); custom != item.end() && custom->is_object())
                    for (const auto& [k, v] : custom->items())
                        Put(object, k, v);
                std::string itemClass =
                    item.value("ItemClass", Json()).is_string() ? item["ItemClass"].get<std::string>() : "";
                // With unhandled types ignored, an item without a class is dropped even if a
                // mapping has an empty class; otherwise such an item goes on to the search below.
                if (_ignoreUnhandledTypes && itemClass.empty()) continue;
                const DataKey* mapping = nullptr;
                for (const DataKey& m : _inventoryClassFieldMappings)
                    if (m._field == itemClass) {
                        mapping = &m;
                        break;
                    }
                if (!mapping) {
                    if (_ignoreUnhandledTypes) continue;
                    // One item of an unmapped class fails the whole answer unless unhandled types
                    // are ignored.
                    throw std::runtime_error(fmt::format("Unhandled ItemClass {0}.", itemClass));
                }
                if (mapping->_key.empty())
                    throw std::runtime_error(fmt::format("Unhandled ItemClass {0}.", itemClass));
                // Items are keyed by instance id, so two copies of one ItemId stay separate:
                // instances A1 and A2 of class Weapon, mapped to the field Weapons, give
                // {"A1":{...},"A2":{...}} there. A repeated instance id keeps the later item.
                buckets[mapping->_key][item.value("ItemInstanceId", std::string())] = std::move(object);
            }
            for (const auto& [field, bucket] : buckets) {
                if (!GetField(field))
                    throw std::runtime_error(
                        fmt::format("InventoryField '{0}' does not map to a valid database field.", field));
                completion.Add(field, RequestValue::Json(bucket.dump()));
            }
        }
        if (ExpectsCurrency() && balances && balances->is_object()) {
            if (!GetField(_currencyField))
                throw std::runtime_error(fmt::format(
                    "CurrencyField '{0}' does not map to a valid database field.", _currencyField));
            Json currencies = Json::object();
            for (const auto& [code, balance] : balances->items()) {
                Json c = Json::object();
                // Id and Balance are this code's own names, open to overrides like the service's.
                // Code GC with 50 becomes {"Id":"GC","Balance":50}, filed under GC; a balance that
                // is not an integer counts as 0.
                Put(c, KeyFor(_currencyOverrideMappings, "Id"), code);
                Put(c, KeyFor(_currencyOverrideMappings, "Balance"),
                    balance.is_number_integer() ? balance.get<int>() : 0);
                // Recharge data is optional per currency. Without it the three recharge keys are
                // absent; with it, a missing one is null.
                if (recharge && recharge->is_object())
                    if (auto r = recharge->find(code); r != recharge->end() && r->is_object())
                        for (const char* member : kRechargeMembers)
                            Put(c, KeyFor(_currencyOverrideMappings, member), r->value(member, Json()));
                currencies[code] = std::move(c);
            }
            completion.Add(_currencyField, RequestValue::Json(currencies.dump()));
        }
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Exception(e);
        return false;
    }
}

void PlayFabInventoryDatabaseBinding::OnFetch(FetchCompletion onComplete) {
    try {
        PlayFabDataDatabaseConnection* connection = _connection.TryGet();
        // Throwing leads to the handler below, which logs and completes with false, so a fetch
        // without a connection still finishes.
        if (!connection) throw std::runtime_error("The inventory binding has no connection.");
        FetchThenDecode(Engine::Handle<DatabaseBinding>(this), onComplete,
                        std::make_shared<PlayFabDataDatabaseConnection::InventoryRequest>(),
                        [connection](auto r) { connection->QueueReadRequest(r); });
    } catch (const std::exception& e) {
        Engine::Log::Exception(e);
        onComplete(false);
    }
}

void PlayFabInventoryDatabaseBinding::OnWrite(Database&, Completion onComplete) {
    Engine::Log::Error(
        "Inventory Bindings do not support write. Changes to Inventory should be executed through "
        "Cloud Script functions.");
    if (onComplete) onComplete(false);
}

void PlayFabPlayerStatisticsDatabaseBinding::Describe(
    Engine::FieldTable<PlayFabPlayerStatisticsDatabaseBinding>& fields) {
    fields.Base<DatabaseBindingOf<PlayFabDataDatabaseConnection>>();
    fields.Add("MappingField", &PlayFabPlayerStatisticsDatabaseBinding::_mappingField);
    fields.Add("StatisticNames", &PlayFabPlayerStatisticsDatabaseBinding::_statisticNames);
}

bool PlayFabPlayerStatisticsDatabaseBinding::TryDeserialize(const std::string& answerJson,
                                                            const FetchCompletion& completion) const {
    try {
        Json answer = Parse(answerJson);
        const Json* list = Member(answer, "Statistics", "PlayerStatistics");
        // No statistics counts as success and adds nothing to the completion; the mapping is
        // checked only once there is something to store.
        if (!list || !list->is_array() || list->empty()) return true;
        if (_mappingField.empty()) throw std::runtime_error("MappingField is not set.");
        const Engine::FieldInfo* field = GetField(_mappingField);
        if (!field)
            throw std::runtime_error(
                fmt::format("MappingField '{0}' does not map to a valid database field.", _mappingField));
        // The values are written as one object of names to numbers, so
        // [{"StatisticName":"xp","Value":7}] becomes {"xp":7}, and only a map field can take that.
        if (field->Type().Kind != Engine::FieldKind::Map)
            throw std::runtime_error(fmt::format(
                "MappingField '{0}' does not map to required Dictionary<string,int> field.", _mappingField));
        Json values = Json::object();
        for (const Json& s : *list) {
            if (!s.is_object()) continue;
            std::string name = s.value("StatisticName", std::string());
            // A nameless entry counts under the empty name, so two of them clash here as well. An
            // entry without Value counts as 0.
            if (values.contains(name))
                throw std::runtime_error(fmt::format("The statistic {0} appears twice.", name));
            values[name] = s.value("Value", 0);
        }
        completion.Add(_mappingField, RequestValue::Json(values.dump()));
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Exception(e);
        return false;
    }
}

void PlayFabPlayerStatisticsDatabaseBinding::OnFetch(FetchCompletion onComplete) {
    try {
        PlayFabDataDatabaseConnection* connection = _connection.TryGet();
        if (!connection) throw std::runtime_error("The statistics binding has no connection.");
        auto request = std::make_shared<PlayFabDataDatabaseConnection::PlayerStatisticsRequest>();
        request->StatisticNames = _statisticNames;
        FetchThenDecode(Engine::Handle<DatabaseBinding>(this), onComplete, request,
                        [connection](auto r) { connection->QueueReadRequest(r); });
    } catch (const std::exception& e) {
        Engine::Log::Exception(e);
        onComplete(false);
    }
}

void PlayFabPlayerStatisticsDatabaseBinding::OnWrite(Database&, Completion onComplete) {
    Engine::Log::Error(
        "Player Statistic Bindings do not support write. Changes to PlayerStatistics should be "
        "executed through Cloud Script functions.");
    if (onComplete) onComplete(false);
}

} // namespace Vantle::PlayFab
