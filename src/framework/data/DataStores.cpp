/*
 * Makes, replaces and destroys the working copies that two kinds of data store keep of their
 * template objects. Creating destroys the previous copy first, and a template that does not
 * resolve or fails to copy leaves the slot empty. The serializable store may then load its copy
 * from storage; the database store instead checks its bindings on each update and refreshes the
 * copy with those that have fallen due.
 */
#include "engine/scene/Instantiate.h"
#include "framework/Logger.h"
#include "framework/data/SerializableDataStore.h"

namespace Vantle {

namespace {
template <class T>
void DestroyNow(std::unique_ptr<T>& instance) {
    if (!instance) return;
    // The object is handed over while the pointer still owns it; the reset then leaves null, so a
    // repeated call does nothing.
    Engine::Object::DestroyImmediate(instance.get());
    instance.reset();
}
} // namespace

void SerializableDataStore::Describe(Engine::FieldTable<SerializableDataStore>& fields) {
    fields.Add("Serializer", &SerializableDataStore::_serializer, Engine::FieldFlags::Required);
    fields.Add("Serializable", &SerializableDataStore::_serializable, Engine::FieldFlags::Required);
}

void SerializableDataStore::CreateInstance() {
    DestroyNow(mInstance);
    Vantle::Serializable* source = _serializable.TryGet();
    if (!source) return;
    try {
        mInstance = Vantle::Serializable::Instantiate(_serializer.TryGet(), *source);
    } catch (const std::exception& e) {
        Logger::LogException(e);
        return;
    }
    if (mInstance->LoadPolicy() == SerializableLoadPolicy::Automatic) mInstance->Deserialize();
}

void SerializableDataStore::DestroyInstance() {
    DestroyNow(mInstance);
}

void DatabaseDataStore::Describe(Engine::FieldTable<DatabaseDataStore>& fields) {
    fields.Add("Database", &DatabaseDataStore::_database, Engine::FieldFlags::Required);
}

Engine::Object* DatabaseDataStore::Instance() const {
    return mInstance.get();
}

void DatabaseDataStore::CreateInstance() {
    DestroyNow(mInstance);
    Vantle::Database* source = _database.TryGet();
    if (!source) return;
    try {
        mInstance = Engine::Instantiate(*source);
    } catch (const std::exception& e) {
        Logger::LogException(e);
    }
}

void DatabaseDataStore::DestroyInstance() {
    DestroyNow(mInstance);
}

void DatabaseDataStore::Update() {
    // The template's list serves for the check because the copy uses the same binding assets; the
    // refresh goes to the copy, whose fields are to change.
    Vantle::Database* source = _database.TryGet();
    if (!source || !mInstance) return;
    std::vector<std::string> due;
    for (const Engine::Handle<DatabaseBinding>& handle : source->BindingList()) {
        DatabaseBinding* binding = handle.TryGet();
        // Only a successful fetch renews validity, so a binding whose fetch failed is due again at
        // the next update.
        if (binding && binding->RefreshPolicy() == DatabaseBindingRefreshPolicy::Interval &&
            !binding->Refreshing() && !binding->IsValid())
            due.push_back(binding->GetName());
    }
    if (!due.empty()) mInstance->Refresh(due);
}

} // namespace Vantle
