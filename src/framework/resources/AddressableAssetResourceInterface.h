/// Loads assets from the content catalogue by path or location key, each entry holding its own
/// load request so that the asset stays loaded until the entry is released.
#pragma once
#include "engine/scene/Resources.h"
#include "framework/resources/ResourceManager.h"

namespace Vantle {

class AddressableAssetResourceInterface final : public ResourceManager::ResourceInterface {
public:
    class AddressableResource final : public ResourceManager::IResource {
    public:
        Engine::Handle<Engine::Object> Loaded;
        std::shared_ptr<Engine::ResourceRequest> Handle; ///< Keeps the asset loaded.

        Engine::Object* Asset() const override { return Loaded.TryGet(); }
        void SetAsset(Engine::Object* asset) override { Loaded = asset; }
        void Release() override;
    };

    /// `path` is a catalogue path; an extension is dropped. Filed under the path's folder.
    Engine::Task Load(std::type_index type, std::string path, LoadDone onComplete) override;
    /// `path` is a location key, and also the collection key; entries are filed by the assets'
    /// bare names.
    Engine::Task LoadAll(std::type_index type, std::string path, LoadAllDone onComplete) override;

    using ResourceManager::ResourceInterface::Load;

    static void Describe(Engine::FieldTable<AddressableAssetResourceInterface>& fields) {
        fields.Base<ResourceManager::ResourceInterface>();
    }
};

} // namespace Vantle
