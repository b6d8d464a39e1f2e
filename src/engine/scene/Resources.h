/// The content catalogue: every asset under the content folders by path, loaded on first use and
/// shared. A YAML file under content/ holds named entries (data assets and templates), each found
/// at "<folder>/<entry name>"; any other file is one asset at "<folder>/<file name without its
/// extension>". Content is found from any working folder: the source tree's content/ and the
/// build's baked content/ are located from the executable's path, or listed in the environment
/// variable TANDOR_CONTENT_PATH (folders separated by ':').
#pragma once
#include "engine/core/fields/ContentNode.h"
#include "engine/scene/Asset.h"
#include "engine/scene/TemplateTypes.h"

#include <filesystem>
#include <functional>
#include <span>
#include <typeindex>

namespace Engine {

class ResourceRequest;

/// What a query asks for: a test of the asset's kind and its name for messages.
struct AssetKind {
    bool (*Test)(const Object*) = nullptr; ///< Null takes any asset (or what `Type` says).
    std::string Name = "Asset";
    /// A kind known only by its type: the registered type itself or a base it was registered with.
    std::optional<std::type_index> Type;

    template <class T>
    static AssetKind Of() {
        if constexpr (std::is_same_v<T, Asset>)
            return {};
        else
            return {&IsKind<T>, FieldDetail::ReadableTypeName(typeid(T)), std::nullopt};
    }
    static AssetKind Of(std::type_index type) {
        if (type == typeid(Asset) || type == typeid(Object)) return {};
        return {nullptr, FieldDetail::ReadableTypeName(type), type};
    }
    bool Accepts(const Object* object) const {
        if (Test) return Test(object);
        if (!Type) return true;
        const TypeRegistry::Entry* entry = object ? TypeRegistry::Instance().Find(typeid(*object)) : nullptr;
        return entry && entry->DerivesFrom(*Type);
    }
    /// The same judgement from a registry entry, before any object exists.
    bool AcceptsType(const TypeRegistry::Entry& entry) const {
        if (Test) return MakesKind(entry, Test);
        return !Type || entry.DerivesFrom(*Type);
    }
};

class Resources {
public:
    /// Makes an asset from a file's bytes; `path` is the asset's catalogue path.
    using Importer =
        std::function<std::unique_ptr<Asset>(std::span<const uint8_t> bytes, const std::string& path)>;

    /// The asset at `path` when it exists and is a T; null otherwise (a missing asset is logged). A bare
    /// name without folder finds the one asset of that name and kind anywhere in the catalogue.
    /// Broken content throws ContentError naming the file and line.
    template <class T>
    static T* Load(std::string_view path) {
        return dynamic_cast<T*>(LoadAsset(path, AssetKind::Of<T>()));
    }
    static Asset* LoadAsset(std::string_view path, const AssetKind& kind = {});
    static Asset* LoadAsset(std::string_view path, std::type_index type) {
        return LoadAsset(path, AssetKind::Of(type));
    }

    /// Loads one asset over the coming frames; the request holds it until released.
    template <class T>
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path) {
        return LoadAsync(path, AssetKind::Of<T>());
    }
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, const AssetKind& kind);
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, std::type_index type) {
        return LoadAsync(path, AssetKind::Of(type));
    }

    /// The paths of every asset of type T (or derived) under a location key (a folder, searched
    /// with its sub-folders), in path order.
    template <class T>
    static std::vector<std::string> Locations(std::string_view key) {
        return Locations(key, AssetKind::Of<T>());
    }
    static std::vector<std::string> Locations(std::string_view key, const AssetKind& kind);
    static std::vector<std::string> Locations(std::string_view key, std::type_index type) {
        return Locations(key, AssetKind::Of(type));
    }

    /// Loads every asset of type T under a location key over the coming frames (one asset per drain of
    /// the main-thread queue). The request holds its assets loaded until it is released.
    template <class T>
    static std::shared_ptr<ResourceRequest> LoadAllAsync(std::string_view key) {
        return LoadAllAsync(key, AssetKind::Of<T>());
    }
    static std::shared_ptr<ResourceRequest> LoadAllAsync(std::string_view key, const AssetKind& kind);
    static std::shared_ptr<ResourceRequest> LoadAllAsync(std::string_view key, std::type_index type) {
        return LoadAllAsync(key, AssetKind::Of(type));
    }

    /// Loads every entry of the catalogue and checks it; returns one line per problem, each naming
    /// its file and line.
    static std::vector<std::string> CheckAll();

    /// The content folders in search order. Setting them unloads everything.
    static std::vector<std::filesystem::path> Roots();
    static void SetRoots(std::vector<std::filesystem::path> roots);
    /// The folders found from the environment or the executable's place.
    static std::vector<std::filesystem::path> DefaultRoots();

    /// Files with this extension (".png") are made into assets by `importer`; `type` is what they
    /// make, for location queries.
    static void AddImporter(std::string extension, std::type_index type, Importer importer);

    /// Destroys every loaded asset; their handles test absent. Held requests lose their assets too.
    static void UnloadAll();

private:
    friend class ResourceRequest;
    static void Release(const std::vector<std::string>& paths);
};

/// An asynchronous load of one asset or of every asset under a location key.
class ResourceRequest {
public:
    bool IsDone() const { return mDone; }
    /// From 0 to 1: the share of assets loaded so far.
    float Progress() const;
    /// In location order; complete once done. Empty when the load failed.
    const std::vector<Asset*>& Assets() const { return mAssets; }
    const std::vector<std::string>& Locations() const { return mLocations; }
    /// Empty unless the load failed (broken content).
    const std::string& Error() const { return mError; }
    /// Lets go of the assets: those that nothing else holds are unloaded. Also done on destruction.
    void Release();

    ResourceRequest() = default;
    ~ResourceRequest() { Release(); }
    ResourceRequest(const ResourceRequest&) = delete;
    ResourceRequest& operator=(const ResourceRequest&) = delete;

private:
    friend class Resources;
    void Step(const std::shared_ptr<ResourceRequest>& self);

    AssetKind mKind;
    std::vector<std::string> mLocations;
    std::vector<Asset*> mAssets;
    std::vector<std::string> mHeld;
    std::string mError;
    size_t mNext = 0;
    bool mDone = false;
    bool mReleased = false;
};

} // namespace Engine
