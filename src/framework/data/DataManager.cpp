/*
 * Keeps one index from template name to data store and drives the stores through it: creating and
 * destroying working copies, ticking them and looking them up. The index holds plain pointers into
 * the two public lists and the two lists of added stores. Initialize rebuilds it from the public
 * lists alone, so stores added by call must come after it. Stores refused by Add are never reached
 * by these loops.
 */
#include "framework/data/DataManager.h"

#include "engine/scene/Time.h"
#include "framework/Logger.h"

namespace Vantle {

void DataManager::Describe(Engine::FieldTable<DataManager>& fields) {
    fields.Add("Serializables", &DataManager::_serializables);
    fields.Add("Databases", &DataManager::_databases);
}

void DataManager::Initialize() {
    // The pointers registered below refer to elements of the vectors, so growing or shrinking
    // either list afterwards requires another Initialize before the index is used.
    mDataStores.clear();
    mDataStores.reserve(_serializables.size() + _databases.size());
    for (SerializableDataStore& store : _serializables)
        Add(store);
    for (DatabaseDataStore& store : _databases)
        Add(store);
}

void DataManager::Add(SerializableDataStore& store) {
    if (!store._serializer || !store._serializable) {
        Logger::LogError("Invalid Serializable DataStore");
        return;
    }
    const std::string& key = store._serializable->GetName();
    // try_emplace leaves an existing entry alone, so the first store under a name wins.
    // Serializables are added first in Initialize and therefore win over a database of the same
    // name.
    if (!mDataStores.try_emplace(key, &store).second)
        Logger::LogError("Duplicate serializable exists for key {0}.", key);
}

void DataManager::Add(DatabaseDataStore& store) {
    if (!store._database) {
        Logger::LogError("Invalid Database DataStore");
        return;
    }
    std::string key = store._database->GetName();
    if (!mDataStores.try_emplace(key, &store).second)
        Logger::LogError("Duplicate database exists for key {0}.", key);
}

void DataManager::AddSerializable(Serializer* serializer, Serializable* serializable) {
    // A deque keeps its elements in place when it grows at the end, so pointers indexed earlier
    // stay valid.
    SerializableDataStore& store = mAddedSerializables.emplace_back();
    store._serializer = serializer;
    store._serializable = serializable;
    Add(store);
}

void DataManager::AddDatabase(Database* database) {
    DatabaseDataStore& store = mAddedDatabases.emplace_back();
    store._database = database;
    Add(store);
}

void DataManager::CreateInstances() {
    for (auto& [key, store] : mDataStores)
        store->CreateInstance();
}

void DataManager::DestroyInstances() {
    for (auto& [key, store] : mDataStores)
        store->DestroyInstance();
}

void DataManager::Update() {
    Update(Engine::Time::UnscaledDeltaTime());
}

void DataManager::Update(float unscaledDeltaTime) {
    mUpdateDelta += unscaledDeltaTime;
    if (mUpdateDelta < 1.0f) return;
    // Resets to zero instead of subtracting 1: frames of 0.6 and 0.7 seconds make 1.3, tick once
    // and drop the 0.3.
    mUpdateDelta = 0;
    for (auto& [key, store] : mDataStores)
        store->Update();
}

Serializable* DataManager::GetSerializable(const std::string& key) const {
    auto found = mDataStores.find(key);
    if (found == mDataStores.end()) return nullptr;
    // Both kinds share the index, so the cast tells them apart: a database's key yields null here.
    auto* store = dynamic_cast<SerializableDataStore*>(found->second);
    return store ? store->SerializableInstance() : nullptr;
}

Database* DataManager::GetDatabase(const std::string& key) const {
    auto found = mDataStores.find(key);
    if (found == mDataStores.end()) return nullptr;
    auto* store = dynamic_cast<DatabaseDataStore*>(found->second);
    return store ? store->DatabaseInstance() : nullptr;
}

} // namespace Vantle
