/*
 * Files loaded assets in named collections and finds them again by path. `CollectionKey` and
 * `EntryKey` split a path the same way for lookup and for unloading, so an entry is found only
 * when it was filed under the keys they give. A collection is made when first asked for and owns
 * its entries, which get `Release` before they are destroyed on unloading. `Initialize` has to run
 * before an interface asks for a collection, because that request goes through the manager pointer
 * set there.
 */
#include "framework/resources/ResourceManager.h"

namespace Vantle {

void ResourceManager::Describe(Engine::FieldTable<ResourceManager>& fields) {
    fields.Add("ResourceInterfaces", &ResourceManager::_resourceInterfaces);
}

ResourceManager::IResource* ResourceManager::ResourceCollection::Get(const std::string& key) const {
    auto found = _resources.find(key);
    return found == _resources.end() ? nullptr : found->second.get();
}

void ResourceManager::ResourceCollection::Add(const std::string& key, std::unique_ptr<IResource> resource) {
    if (!resource || _resources.contains(key)) return;
    _resources.emplace(key, std::move(resource));
}

void ResourceManager::ResourceCollection::Remove(const std::string& key) {
    auto found = _resources.find(key);
    if (found == _resources.end()) return;
    found->second->Release();
    _resources.erase(found);
}

void ResourceManager::ResourceCollection::Release() {
    for (auto& [key, resource] : _resources)
        resource->Release();
    _resources.clear();
}

ResourceManager::ResourceCollection&
ResourceManager::ResourceInterface::GetOrCreateCollection(const std::string& path) {
    return ResourceManager->GetOrCreateCollection(path);
}

void ResourceManager::Initialize() {
    for (const Engine::Handle<ResourceInterface>& handle : _resourceInterfaces)
        if (ResourceInterface* resourceInterface = handle.TryGet()) resourceInterface->ResourceManager = this;
}

std::string ResourceManager::CollectionKey(const std::string& path) const {
    size_t slash = path.find_last_of("/\\");
    // A slash at index 0 counts as no folder, so "/Canyon" and "Canyon" both go to the default
    // collection, while "a/Canyon" gives "a".
    if (slash == std::string::npos || slash == 0) return DefaultCollection;
    return path.substr(0, slash);
}

std::string ResourceManager::EntryKey(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    // Only the last extension is cut, and a leading dot does not start one: "Canyon.v2.png" gives
    // "Canyon.v2", and ".png" stays ".png".
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

ResourceManager::ResourceCollection* ResourceManager::FindCollection(const std::string& collectionKey) const {
    auto found = _resourceCollections.find(collectionKey.empty() ? DefaultCollection : collectionKey);
    return found == _resourceCollections.end() ? nullptr : found->second.get();
}

ResourceManager::ResourceCollection&
ResourceManager::GetOrCreateCollection(const std::string& collectionKey) {
    // Indexing adds an empty slot for a new key, which is then filled. The reference returned is
    // to the collection itself, not to the slot, and holds until that collection is unloaded.
    std::unique_ptr<ResourceCollection>& slot =
        _resourceCollections[collectionKey.empty() ? DefaultCollection : collectionKey];
    if (!slot) slot = std::make_unique<ResourceCollection>();
    return *slot;
}

Engine::Object* ResourceManager::GetResourceObject(const std::string& path) const {
    ResourceCollection* collection = FindCollection(CollectionKey(path));
    IResource* resource = collection ? collection->Get(EntryKey(path)) : nullptr;
    return resource ? resource->Asset() : nullptr;
}

void ResourceManager::Unload(const std::string& path) {
    std::string key = CollectionKey(path);
    ResourceCollection* collection = FindCollection(key);
    if (!collection) return;
    collection->Remove(EntryKey(path));
    if (collection->IsEmpty()) {
        collection->Release();
        _resourceCollections.erase(key);
    }
}

void ResourceManager::UnloadAll(const std::string& collectionKey) {
    std::string key = collectionKey.empty() ? DefaultCollection : collectionKey;
    ResourceCollection* collection = FindCollection(key);
    if (!collection) return;
    collection->Release();
    _resourceCollections.erase(key);
}

} // namespace Vantle
