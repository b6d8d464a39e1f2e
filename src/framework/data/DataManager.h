/// A set of named data stores: locally persisted objects and backend-bound databases, each a
/// template with a working copy. The application has one for the whole run and one per player
/// session; both tick their stores, which refreshes the database bindings that are due.
#pragma once
#include "engine/core/OrderedMap.h"
#include "framework/data/SerializableDataStore.h"

#include <deque>
#include <memory>
#include <vector>

namespace Vantle {

class DataManager {
public:
    DataManager() = default;
    DataManager(DataManager&&) = default;
    DataManager& operator=(DataManager&&) = default;

    std::vector<SerializableDataStore> _serializables;
    std::vector<DatabaseDataStore> _databases;

    /// Registers the stores of both lists under their templates' names; invalid and duplicate
    /// stores are logged and left out. Both kinds share one key space.
    void Initialize();
    /// A new store for the objects, added as `Initialize` adds one.
    void AddSerializable(Serializer* serializer, Serializable* serializable);
    void AddDatabase(Database* database);

    void CreateInstances();
    void DestroyInstances();
    /// Ticks the stores at most once per second of unscaled time; what goes beyond the second is
    /// dropped. The overload takes the frame's unscaled seconds; the plain one reads them.
    void Update();
    void Update(float unscaledDeltaTime);

    /// The working copy under the key when the key's store is of that kind; null otherwise.
    Serializable* GetSerializable(const std::string& key) const;
    Database* GetDatabase(const std::string& key) const;

    /// The first working copy, in key order, whose run-time type is exactly T (not derived).
    template <class T>
    T* GetSerializable() const {
        return FindExact<T, SerializableDataStore>();
    }
    template <class T>
    T* GetDatabase() const {
        return FindExact<T, DatabaseDataStore>();
    }

    static void Describe(Engine::FieldTable<DataManager>& fields);

private:
    void Add(SerializableDataStore& store);
    void Add(DatabaseDataStore& store);

    template <class T, class Store>
    T* FindExact() const {
        for (const auto& [key, store] : mDataStores) {
            if (!dynamic_cast<const Store*>(store)) continue;
            Engine::Object* instance = store->Instance();
            if (instance && typeid(*instance) == typeid(T)) return static_cast<T*>(instance);
        }
        return nullptr;
    }

    Engine::OrderedMap<std::string, IDataStore*> mDataStores;
    std::deque<SerializableDataStore> mAddedSerializables;
    std::deque<DatabaseDataStore> mAddedDatabases;
    float mUpdateDelta = 0; ///< Unscaled seconds since the stores were last ticked.
};

} // namespace Vantle
