/// The store of a locally persisted data object and the serializer that writes and reads it.
#pragma once
#include "framework/data/Database.h"
#include "framework/data/IDataStore.h"
#include "framework/data/Serializable.h"
#include "framework/data/Serializer.h"

#include <memory>

namespace Vantle {

class SerializableDataStore final : public IDataStore {
public:
    Engine::Handle<Vantle::Serializer> _serializer;
    Engine::Handle<Vantle::Serializable> _serializable; ///< The template.

    Engine::Object* Instance() const override { return mInstance.get(); }
    Vantle::Serializable* SerializableInstance() const { return mInstance.get(); }
    /// A copy of the template with the serializer, loaded at once when its policy is Automatic.
    void CreateInstance() override;
    void DestroyInstance() override;
    void Update() override {}

    static void Describe(Engine::FieldTable<SerializableDataStore>& fields);

private:
    std::unique_ptr<Vantle::Serializable> mInstance;
};

/// The store of a backend-bound data object.
class DatabaseDataStore final : public IDataStore {
public:
    Engine::Handle<Vantle::Database> _database; ///< The template; its bindings are shared with the copy.

    Engine::Object* Instance() const override;
    Vantle::Database* DatabaseInstance() const { return mInstance.get(); }
    void CreateInstance() override;
    /// Destroying the copy resets its bindings, so they report not valid.
    void DestroyInstance() override;
    /// Refreshes, in one call, the Interval bindings that are due and not fetching.
    void Update() override;

    static void Describe(Engine::FieldTable<DatabaseDataStore>& fields);

private:
    std::unique_ptr<Vantle::Database> mInstance;
};

} // namespace Vantle
