/*
 * Exercises the resource manager, which files assets by folder and by name without extension. Two
 * tests fill it by hand with counting entries or stub interfaces; the last one loads real text
 * files through the addressable interface, which files what it loads in the manager. Unloading
 * releases the entries, and an asset goes once nothing else holds it.
 */
#include "engine/core/Clock.h"
#include "engine/core/Files.h"
#include "engine/core/LogCapture.h"
#include "engine/scene/AssetFiles.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "framework/resources/AddressableAssetResourceInterface.h"

#include <gtest/gtest.h>

#include <cstdlib>

using Vantle::ResourceManager;
namespace fs = std::filesystem;

namespace {

/// An entry that counts its releases.
class CountedResource final : public ResourceManager::IResource {
public:
    explicit CountedResource(Engine::Object* asset, int* releases) : mAsset(asset), mReleases(releases) {}
    Engine::Object* Asset() const override { return mAsset; }
    void SetAsset(Engine::Object* asset) override { mAsset = asset; }
    // Only counts; the assets belong to the test, so nothing is freed here.
    void Release() override { ++*mReleases; }

private:
    Engine::Object* mAsset;
    int* mReleases;
};

// A second asset type, so that a lookup can meet an entry of the wrong type.
class Marker final : public Engine::Asset {};

class OtherInterface : public ResourceManager::ResourceInterface {
public:
    // Finishes without calling the callback, which is enough because the tests look this interface
    // up but load nothing through it.
    Engine::Task Load(std::type_index, std::string, LoadDone) override { co_return; }
    Engine::Task LoadAll(std::type_index, std::string, LoadAllDone) override { co_return; }
};
// Is an OtherInterface too, which lets a test tell an exact type match from a dynamic_cast.
class DerivedInterface final : public OtherInterface {};

class Host final : public Engine::Component {};

} // namespace

TEST(ResourceManagerTest, PathsFileByFolderAndNameWithoutExtension) {
    ResourceManager manager;
    int releases = 0;
    Engine::TextAsset text;
    Marker marker;
    manager.GetOrCreateCollection("sprites/tracks")
        .Add("Canyon", std::make_unique<CountedResource>(&text, &releases));
    manager.GetOrCreateCollection("").Add("Logo", std::make_unique<CountedResource>(&marker, &releases));
    manager.GetOrCreateCollection("").Add("Logo", std::make_unique<CountedResource>(&text, &releases));

    EXPECT_EQ(manager.GetResource<Engine::TextAsset>("sprites/tracks/Canyon.png"), &text);
    EXPECT_EQ(manager.GetResource<Marker>("sprites/tracks/Canyon.png"), nullptr) << "another type";
    EXPECT_EQ(manager.GetResource<Marker>("Logo.png"), &marker)
        << "no folder: the default collection, first entry kept";
    EXPECT_EQ(manager.GetResource<Engine::TextAsset>("sprites/Canyon"), nullptr);

    manager.Unload("sprites/tracks/Canyon.png");
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(manager.FindCollection("sprites/tracks"), nullptr) << "an emptied collection goes";
    EXPECT_EQ(manager.GetResource<Engine::TextAsset>("sprites/tracks/Canyon"), nullptr);
    EXPECT_EQ(manager.FindCollection("sprites/tracks"), nullptr) << "a lookup creates nothing";
    manager.UnloadAll("");
    // One release for Canyon and one for the Logo that was kept; the refused duplicate adds none.
    EXPECT_EQ(releases, 2);
    EXPECT_EQ(manager.GetResource<Marker>("Logo"), nullptr);
}

TEST(ResourceManagerTest, InterfacesMatchTheirExactType) {
    OtherInterface other;
    DerivedInterface derived;
    ResourceManager manager;
    manager._resourceInterfaces = {&derived};
    manager.Initialize();
    EXPECT_EQ(derived.ResourceManager, &manager);
    EXPECT_EQ(manager.GetInterface<OtherInterface>(), nullptr);
    // Added after Initialize and still found, so the lookup reads the list as it stands at the
    // call.
    manager._resourceInterfaces.push_back(&other);
    EXPECT_EQ(manager.GetInterface<OtherInterface>(), &other);
}

TEST(ResourceManagerTest, CatalogueLoadsAreFiledAndHeldUntilUnloaded) {
    // mkdtemp writes the final name into its argument, so this has to be a modifiable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/tandor-resources-XXXXXX";
    fs::path root = mkdtemp(pattern);
    Engine::Files::WriteText(root / "sprites/tracks/Canyon.txt", "canyon");
    Engine::Files::WriteText(root / "sprites/tracks/Dunes.txt", "dunes");
    Engine::Files::WriteText(root / "strings/en.txt", "hello");
    Engine::Resources::SetRoots({root});
    Engine::ManualClock clock;
    Engine::ScopedClock useClock(clock);
    Engine::LogCapture logs;
    Engine::FrameLoop::Reset();

    Vantle::AddressableAssetResourceInterface catalogue;
    ResourceManager manager;
    manager._resourceInterfaces = {&catalogue};
    manager.Initialize();
    Host& host = Engine::SceneObject::Create("Host").AddComponent<Host>();

    // Neither outcome gives 99: a null list sets 0 and a complete one 2, so 99 would mean the
    // callback never ran.
    size_t listed = 99;
    host.StartTask(catalogue.LoadAll(
        typeid(Engine::TextAsset), "sprites/tracks",
        [&](const std::vector<Engine::Object*>* assets) { listed = assets ? assets->size() : 0; }));
    Engine::TextAsset* single = nullptr;
    host.StartTask(
        catalogue.Load<Engine::TextAsset>("strings/en.txt", [&](Engine::TextAsset* a) { single = a; }));
    // The loads are tasks that advance with the frames; twenty are enough for both to finish.
    for (int frame = 0; frame < 20; ++frame)
        Engine::FrameLoop::RunFrame();

    EXPECT_EQ(listed, 2u);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(manager.GetResource<Engine::TextAsset>("strings/en.txt"), single);
    auto* canyon = manager.GetResource<Engine::TextAsset>("sprites/tracks/Canyon.png");
    ASSERT_NE(canyon, nullptr);
    EXPECT_EQ(canyon->Text, "canyon");

    // The handle watches the asset without keeping it alive, so it turns false when unloading
    // destroys the asset.
    Engine::Handle<Engine::Asset> held(canyon);
    // With a second holder on Dunes, unloading the folder must still release its own hold without
    // logging an error.
    Engine::Resources::Load<Engine::TextAsset>("sprites/tracks/Dunes"); // another holder, direct
    manager.UnloadAll("sprites/tracks");
    EXPECT_FALSE(held) << "the entry's load was the last thing holding it";
    EXPECT_EQ(logs.Count(Engine::LogType::Error), 0);

    Engine::FrameLoop::Reset();
    Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
    fs::remove_all(root);
}
