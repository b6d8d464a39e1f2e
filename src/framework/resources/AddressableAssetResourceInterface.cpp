/*
 * Loads assets by path in coroutines that check for completion once a frame. Each asset accepted
 * is filed with the ResourceManager, when there is one, in an entry that holds its load request,
 * and the callback runs after the filing. Load serves one path and LoadAll all the matching assets
 * under a path; both accept only the exact type asked for.
 */
#include "framework/resources/AddressableAssetResourceInterface.h"

#include "framework/Logger.h"

namespace Vantle {

namespace {

// Taking the pointer by value keeps the request alive while the coroutine is suspended.
Engine::Task WaitDone(std::shared_ptr<Engine::ResourceRequest> request) {
    while (!request->IsDone())
        co_await Engine::NextFrame();
}

// "ui/icon.png" becomes "ui/icon". A dot in a folder name, as in "v1.2/icon", or one that starts
// the file name, as in "ui/.icon", is left alone.
std::string WithoutExtension(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash + 1) ? path.substr(0, dot)
                                                                                       : path;
}

} // namespace

// Clearing the handle makes a second call harmless to the request, which is released once.
void AddressableAssetResourceInterface::AddressableResource::Release() {
    if (Handle) Handle->Release();
    Handle.reset();
    Loaded.Reset();
}

Engine::Task AddressableAssetResourceInterface::Load(std::type_index type, std::string path,
                                                     LoadDone onComplete) {
    std::shared_ptr<Engine::ResourceRequest> request =
        Engine::Resources::LoadAsync(WithoutExtension(path), Engine::AssetKind{});
    co_await WaitDone(request);
    Engine::Object* asset = request->Assets().empty() ? nullptr : request->Assets().front();
    // Lookups match the exact run-time type only: a derived type does not count.
    if (asset && std::type_index(typeid(*asset)) != type) {
        Logger::LogError("{0} is not of the requested type", path);
        asset = nullptr;
    }
    if (asset && ResourceManager) {
        auto entry = std::make_unique<AddressableResource>();
        entry->Loaded = asset;
        entry->Handle = request;
        // Both keys are made from the path as the caller gave it; only the load itself uses the
        // path without its extension.
        ResourceManager->GetOrCreateCollection(ResourceManager->CollectionKey(path))
            .Add(ResourceManager::EntryKey(path), std::move(entry));
    }
    if (onComplete) onComplete(asset);
}

Engine::Task AddressableAssetResourceInterface::LoadAll(std::type_index type, std::string path,
                                                        LoadAllDone onComplete) {
    std::shared_ptr<Engine::ResourceRequest> all = Engine::Resources::LoadAllAsync(path, Engine::AssetKind{});
    co_await WaitDone(all);
    if (!all->Error().empty()) {
        Logger::LogError(all->Error());
        // Null reports a failed load, whereas a load that finds nothing of the type passes an
        // empty list.
        if (onComplete) onComplete(nullptr);
        co_return;
    }
    std::vector<Engine::Object*> assets;
    std::vector<std::string> locations;
    for (size_t i = 0; i < all->Locations().size() && i < all->Assets().size(); ++i) {
        Engine::Object* asset = all->Assets()[i];
        // Skipping here keeps the two lists in step, so that assets[i] belongs to locations[i]
        // below.
        if (!asset || std::type_index(typeid(*asset)) != type) continue;
        assets.push_back(asset);
        locations.push_back(all->Locations()[i]);
    }
    for (size_t i = 0; i < locations.size(); ++i) {
        // A load of its own for each entry, so that releasing one entry lets go of its asset alone.
        std::shared_ptr<Engine::ResourceRequest> single =
            Engine::Resources::LoadAsync(locations[i], Engine::AssetKind{});
        co_await WaitDone(single);
        if (!ResourceManager) continue;
        auto entry = std::make_unique<AddressableResource>();
        entry->Loaded = assets[i];
        entry->Handle = single;
        ResourceManager->GetOrCreateCollection(path).Add(ResourceManager::EntryKey(locations[i]),
                                                         std::move(entry));
    }
    // The list is local to this coroutine, so a callback must copy whatever it wants to keep.
    if (onComplete) onComplete(&assets);
    // Released last, after the single loads have finished and the callback has used the assets, so
    // that the shared request covers them until then.
    all->Release();
}

} // namespace Vantle
