/*
 * Checks how content files become assets that are found by path, by folder key, by bare name or by
 * type, and loaded either at once or through a request. Each fixture test writes its own small
 * files, loads from them and compares the assets, the locations and the logged errors. Requests
 * advance only when the main-thread queue is drained, so asynchronous tests must pump it before
 * they read results. The one test without the fixture checks where the content folders are looked
 * for.
 */
#include "TemplateFixture.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/scene/AssetFiles.h"
#include "engine/scene/ResourcesReferences.h"

#include <cstdlib>

using namespace Engine;
using namespace Engine::Testing;

namespace {

class ResourcesTest : public TemplateFixture {
protected:
    /// Drains the main-thread queue until the request is done; a request takes one drain per asset.
    void Finish(ResourceRequest& request) {
        // The limit turns a request that never completes into a failed assertion instead of an
        // endless loop. The assertion ends only this helper, not the test that calls it.
        for (int frame = 0; frame < 100 && !request.IsDone(); ++frame)
            MainThreadQueue::Main().Drain();
        ASSERT_TRUE(request.IsDone());
    }
};

} // namespace

TEST_F(ResourcesTest, LoadsFilesByPathWithoutTheirExtension) {
    // The leading bytes are a UTF-8 byte order mark, which the loaded text must not contain. A hex
    // escape takes in every hex digit that follows, so the text after it must not begin with a
    // digit or a letter from a to f.
    Write("strings/en.txt", "\xEF\xBB\xBFhello");
    Write("data/Titles.yaml", "Tracks: [a, b]\nVersion: 3\n");
    Write("ui/Styles.yaml", kStyles);
    Write("ui/Button.yaml", kButton);
    auto* text = Resources::Load<TextAsset>("strings/en");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text, "hello");
    EXPECT_EQ(Resources::Load<TextAsset>("/strings/en/"), text) << "the same asset, shared";
    // A YAML document that is not a map of entries is data, loaded whole.
    auto* titles = Resources::Load<TextAsset>("data/Titles");
    ASSERT_NE(titles, nullptr);
    EXPECT_EQ(titles->Text, "Tracks: [a, b]\nVersion: 3\n");

    EXPECT_EQ(Resources::Load<TextAsset>("strings/fr"), nullptr);
    // The asset exists, but as another type: that also gives null, with an error that names both
    // types instead of "no asset".
    EXPECT_EQ(Resources::Load<TextAsset>("ui/Normal"), nullptr);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"no asset at strings/fr",
                                                  "ui/Normal is a ButtonStyle, not a TextAsset"}));
}

TEST_F(ResourcesTest, LocationsListAKeysAssetsOfAType) {
    Write("ui/Styles.yaml", kStyles);
    Write("ui/Button.yaml", kButton);
    Write("ui/more/notes.txt", "x");
    Write("uix/other.txt", "y");
    // Entries of Styles.yaml are named by folder and entry, without the file's name, while
    // Button.yaml is a single asset named after its file. The key matches whole path segments, so
    // uix/other is not under ui.
    EXPECT_EQ(Resources::Locations<ButtonStyle>("ui"),
              (std::vector<std::string>{"ui/Loud", "ui/Normal", "ui/Pressed"}));
    EXPECT_EQ(Resources::Locations<TextAsset>("ui"), (std::vector<std::string>{"ui/more/notes"}));
    EXPECT_EQ(Resources::Locations<Template>("ui"), (std::vector<std::string>{"ui/Button"}));
    EXPECT_EQ(Resources::Locations<Asset>("ui/more"), (std::vector<std::string>{"ui/more/notes"}));
}

TEST_F(ResourcesTest, LoadsAllUnderAKeyOverFramesAndHoldsThemUntilReleased) {
    Write("sprites/b.txt", "B");
    Write("sprites/a.txt", "A");
    Write("sprites/sub/c.txt", "C");
    // Its location is "sprites", the key itself, and only what lies below the key counts. The
    // files are written out of order to show that the results are sorted.
    Write("sprites.txt", "not under the key");
    auto request = Resources::LoadAllAsync<TextAsset>("sprites");
    EXPECT_FALSE(request->IsDone()) << "nothing happens inside the call";
    MainThreadQueue::Main().Drain();
    // One drain loads one of the three assets, so the request is still pending.
    EXPECT_FALSE(request->IsDone());
    Finish(*request);
    EXPECT_EQ(request->Error(), "");
    ASSERT_EQ(request->Assets().size(), 3u);
    EXPECT_EQ(static_cast<TextAsset*>(request->Assets()[0])->Text, "A");
    EXPECT_EQ(request->Locations()[2], "sprites/sub/c");
    EXPECT_EQ(request->Progress(), 1);

    // Held by the request only, an asset goes with its release; one also loaded directly stays.
    Handle<Asset> a(request->Assets()[0]);
    Handle<Asset> b(request->Assets()[1]);
    // The direct load must come before the release: it gives b a second holder, while a is held by
    // the request alone. The handles keep nothing alive themselves, which is why they can show
    // what went.
    EXPECT_EQ(Resources::Load<TextAsset>("sprites/b"), b.TryGet());
    request->Release();
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
}

TEST_F(ResourcesTest, AFailedLoadReportsItsErrorAndKeepsNothing) {
    Write("ui/Bad.yaml",
          "A:\n  Type: ButtonStyle\nB:\n  Type: ButtonStyle\n  Fill: blue\nC:\n  Template: B\n");
    auto request = Resources::LoadAllAsync<ButtonStyle>("ui");
    Finish(*request);
    EXPECT_TRUE(request->Assets().empty());
    EXPECT_EQ(request->Error(),
              "content/ui/Bad.yaml:5: expected Color as a map or a list, found the text \"blue\"");
    // The whole-catalogue check finds the same problem, and only it.
    EXPECT_EQ(Resources::CheckAll(), std::vector<std::string>{request->Error()});
}

TEST(ResourcesRoots, FoundFromTheEnvironmentOrTheExecutable) {
    const char* saved = std::getenv("TANDOR_CONTENT_PATH");
    // Copied because setenv may invalidate the pointer from getenv; afterwards saved only tells
    // whether the variable was set.
    std::string restore = saved ? saved : "";
    ::setenv("TANDOR_CONTENT_PATH", "/a/content:/b/content", 1);
    EXPECT_EQ(Resources::DefaultRoots(), (std::vector<std::filesystem::path>{"/a/content", "/b/content"}));
    ::unsetenv("TANDOR_CONTENT_PATH");

    // The tests live in the build folder of a source tree: both content folders are found, from
    // whatever the working folder is.
    std::filesystem::path before = std::filesystem::current_path();
    // Moves away from the build folder, so a lookup relative to the working folder could not
    // succeed.
    std::filesystem::current_path("/");
    std::vector<std::filesystem::path> roots = Resources::DefaultRoots();
    // Restored before the assertions, as a failed ASSERT returns at once and would leave later
    // tests in the wrong folder.
    std::filesystem::current_path(before);
    ASSERT_EQ(roots.size(), 2u);
    // The order matters: the source tree's content folder comes first, then the build folder's.
    EXPECT_TRUE(std::filesystem::exists(roots[0].parent_path() / "src"));
    EXPECT_TRUE(std::filesystem::exists(roots[1].parent_path() / "CMakeCache.txt"));
    if (const char* source = std::getenv("TANDOR_SOURCE_DIR")) {
        // Both sides are canonicalized so that symbolic links or dots in either path don't make
        // equal folders differ.
        EXPECT_EQ(std::filesystem::weakly_canonical(roots[0]),
                  std::filesystem::weakly_canonical(std::filesystem::path(source) / "content"));
    }
    if (saved) ::setenv("TANDOR_CONTENT_PATH", restore.c_str(), 1);
}

TEST_F(ResourcesTest, LoadsOneAssetAsynchronously) {
    Write("ui/Styles.yaml", kStyles);
    Write("ui/Button.yaml", kButton);
    auto request = Resources::LoadAsync<ButtonStyle>("ui/Pressed");
    Finish(*request);
    ASSERT_EQ(request->Assets().size(), 1u);
    EXPECT_EQ(request->Assets()[0], Resources::Load<ButtonStyle>("ui/Pressed"));
    // ui/Button is a Template, so the request still finishes, with no assets and a logged error.
    auto missing = Resources::LoadAsync<ButtonStyle>("ui/Button");
    Finish(*missing);
    EXPECT_TRUE(missing->Assets().empty());
    EXPECT_EQ(Errors(), std::vector<std::string>{"no asset at ui/Button of the asked type"});
}

TEST_F(ResourcesTest, JsonNamesAssetsByTheirPaths) {
    Write("ui/Styles.yaml", kStyles);
    Write("ui/Button.yaml", kButton);
    // The references object turns asset handles into paths when writing and paths back into assets
    // when reading, so both calls need the same options.
    JsonOptions options{.References = &ResourcesReferences::Instance()};
    std::string json = ToJson(*Resources::Load<ButtonStyle>("ui/Normal"), options);
    EXPECT_EQ(json,
              R"({"Fill":{"r":0.2,"g":0.4,"b":0.6,"a":1.0},"Pressed":"ui/Pressed","Prefab":"ui/Button"})");
    ButtonStyle read;
    FromJson(json, read, options);
    // Reading resolves the path to the shared asset and does not create a copy.
    EXPECT_EQ(read.Pressed.TryGet(), Resources::Load<ButtonStyle>("ui/Pressed"));
    EXPECT_EQ(ToJson(read, options), json);
    // The path exists but names a Template, which a ButtonStyle handle can't take, so reading
    // throws.
    EXPECT_THROW(FromJson(R"({"Pressed": "ui/Button"})", read, options), JsonError);
}

TEST_F(ResourcesTest, ABareNameFindsTheOneAssetOfThatNameAndKind) {
    Write("sprites/tracks/Canyon.txt", "picture");
    Write("tracks/Styles.yaml", "Canyon:\n  Type: ButtonStyle\n");
    // "Canyon" is no full path here, and two assets end in that name; the requested type leaves
    // just one of them.
    EXPECT_EQ(Resources::Load<TextAsset>("Canyon"), Resources::Load<TextAsset>("sprites/tracks/Canyon"));
    EXPECT_EQ(Resources::Load<ButtonStyle>("Canyon"), Resources::Load<ButtonStyle>("tracks/Canyon"));
    EXPECT_TRUE(Errors().empty());
    // Without a type both assets match, so the result is null and the error lists the candidates.
    EXPECT_EQ(Resources::LoadAsset("Canyon"), nullptr);
    EXPECT_EQ(Errors().front(), "Canyon names several assets: sprites/tracks/Canyon, tracks/Canyon");
}

TEST_F(ResourcesTest, KindsNamedByTypeAtRunTime) {
    Write("ui/Styles.yaml", kStyles);
    Write("ui/Button.yaml", kButton);
    Write("ui/notes.txt", "x");
    EXPECT_EQ(Resources::Locations("ui", typeid(TextAsset)), std::vector<std::string>{"ui/notes"});
    // Asset matches every kind: three styles, the button template and the notes make five.
    EXPECT_EQ(Resources::Locations("ui", typeid(Asset)).size(), 5u);
    EXPECT_NE(Resources::LoadAsset("ui/Normal", typeid(ButtonStyle)), nullptr);
    EXPECT_EQ(Resources::LoadAsset("ui/Normal", typeid(TextAsset)), nullptr);
    auto request = Resources::LoadAllAsync("ui", typeid(Template));
    Finish(*request);
    ASSERT_EQ(request->Assets().size(), 1u);
    EXPECT_EQ(request->Assets()[0]->Path, "ui/Button");
}
