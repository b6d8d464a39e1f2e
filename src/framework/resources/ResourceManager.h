/// Keeps assets loaded at run time so that screens find them later by path, synchronously. Assets
/// are filed in collections: the folder part of a path is the collection, the file name without
/// extension the entry ("sprites/tracks/Canyon.png" is entry Canyon of sprites/tracks). Resource
/// interfaces, given as data, do the loading.
#pragma once
#include "engine/core/OrderedMap.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Vantle {

class ResourceManager;

class ResourceManager {
public:
    /// One loaded asset and whatever keeps it loaded.
    class IResource {
    public:
        virtual ~IResource() = default;
        virtual Engine::Object* Asset() const = 0;
        virtual void SetAsset(Engine::Object* asset) = 0;
        /// Gives the asset back to whoever loaded it.
        virtual void Release() = 0;
    };

    class ResourceCollection {
    public:
        IResource* Get(const std::string& key) const;
        /// Only when the key is not present: an existing entry stays.
        void Add(const std::string& key, std::unique_ptr<IResource> resource);
        /// Releases the entry, then forgets it.
        void Remove(const std::string& key);
        /// Releases every entry, then forgets them all.
        void Release();
        bool IsEmpty() const { return _resources.empty(); }

    private:
        Engine::OrderedMap<std::string, std::unique_ptr<IResource>> _resources;
    };

    /// Loads assets for the manager. Loads are tasks: the caller starts them on a component.
    class ResourceInterface : public Engine::Asset {
    public:
        using LoadDone = std::function<void(Engine::Object* asset)>;
        using LoadAllDone = std::function<void(const std::vector<Engine::Object*>* assets)>;

        Vantle::ResourceManager* ResourceManager = nullptr; ///< Set by `Initialize`.

        /// Loads one asset of `type` and files it under the path.
        virtual Engine::Task Load(std::type_index type, std::string path, LoadDone onComplete) = 0;
        /// Loads every asset of `type` under a location key, filed in the collection of that key;
        /// `onComplete` gets the list, or null when the load failed.
        virtual Engine::Task LoadAll(std::type_index type, std::string path, LoadAllDone onComplete) = 0;

        template <class T>
        Engine::Task Load(std::string path, std::function<void(T*)> onComplete) {
            return Load(typeid(T), std::move(path),
                        [onComplete = std::move(onComplete)](Engine::Object* asset) {
                            if (onComplete) onComplete(dynamic_cast<T*>(asset));
                        });
        }

        static void Describe(Engine::FieldTable<ResourceInterface>& fields) { fields.Base<Engine::Asset>(); }

    protected:
        ResourceInterface() = default;
        ResourceCollection& GetOrCreateCollection(const std::string& path);
    };

    std::string DefaultCollection = "Default";
    std::vector<Engine::Handle<ResourceInterface>> _resourceInterfaces;

    ResourceManager() = default;
    ResourceManager(ResourceManager&&) = default;
    ResourceManager& operator=(ResourceManager&&) = default;

    /// Gives every resource interface this manager.
    void Initialize();

    /// The first live interface whose run-time type is exactly T.
    template <class T>
    T* GetInterface() const {
        for (const Engine::Handle<ResourceInterface>& handle : _resourceInterfaces) {
            ResourceInterface* found = handle.TryGet();
            if (found && typeid(*found) == typeid(T)) return static_cast<T*>(found);
        }
        return nullptr;
    }

    /// The asset filed for the path when it is a T.
    template <class T>
    T* GetResource(const std::string& path) const {
        return dynamic_cast<T*>(GetResourceObject(path));
    }
    Engine::Object* GetResourceObject(const std::string& path) const;

    /// Releases and forgets the path's entry, and its collection once that is empty.
    void Unload(const std::string& path);
    /// Releases every entry of the collection (the default one for an empty key) and forgets it.
    void UnloadAll(const std::string& collectionKey);

    /// The collection key of a path: its folder part, or the default collection.
    std::string CollectionKey(const std::string& path) const;
    /// The entry key of a path: its file name without extension.
    static std::string EntryKey(const std::string& path);
    ResourceCollection* FindCollection(const std::string& collectionKey) const;
    ResourceCollection& GetOrCreateCollection(const std::string& collectionKey);

    static void Describe(Engine::FieldTable<ResourceManager>& fields);

private:
    Engine::OrderedMap<std::string, std::unique_ptr<ResourceCollection>> _resourceCollections;
};

} // namespace Vantle
