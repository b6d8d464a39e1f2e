/*
 * Saves and loads small objects through the local JSON, PlayFab JSON and preferences serializers,
 * and checks what lands in storage and what comes back. The usual path is to make a working copy
 * bound to one serializer, call Deserialize, change fields, call Serialize and load again with a
 * new copy. The load comes first because the name given to it also decides where a later save
 * goes. Failures do not reach the caller but show up as logged exceptions, so the tests count log
 * entries.
 */
#include "DataFixtures.h"

#include "engine/core/Base64.h"
#include "engine/core/Files.h"
#include "engine/core/Preferences.h"
#include "engine/scene/Resources.h"
#include "framework/data/LocalJsonSerializer.h"
#include "framework/data/LocalPrefsSerializer.h"
#include "framework/data/PlayFabJsonSerializer.h"

#include <nlohmann/json.hpp>

#include <fstream>

using namespace DataTests;
using Engine::LogType;
namespace fs = std::filesystem;

namespace {

class SerializersTest : public DataTest {
protected:
    /// A working copy as a data store makes it, from a template named `name`.
    template <class T = Settings>
    std::unique_ptr<T> Copy(Vantle::Serializer& serializer, const std::string& name, int version = -1) {
        T source;
        source.Configure(name, version);
        std::unique_ptr<Vantle::Serializable> copy = Vantle::Serializable::Instantiate(&serializer, source);
        return std::unique_ptr<T>(static_cast<T*>(copy.release()));
    }

    Vantle::LocalJsonSerializer Json;
    Vantle::PlayFabJsonSerializer BackendJson;
    Vantle::LocalPrefsSerializer Prefs;
};

} // namespace

TEST_F(SerializersTest, EachSerializerKeepsAnObjectAcrossARestart) {
    for (Vantle::Serializer* serializer :
         std::initializer_list<Vantle::Serializer*>{&Json, &BackendJson, &Prefs}) {
        SCOPED_TRACE(typeid(*serializer).name());
        Logs.Clear();
        // Both JSON serializers write into the same folder, so the type name in the object name
        // keeps them from reading each other's file.
        std::string name = std::string("Settings") + typeid(*serializer).name();
        auto saved = Copy(*serializer, name);
        saved->Deserialize();
        saved->Player = "Ana \"Zoom\" Lee";
        // 0.125 is a power of two and exact in binary, so the equality check after the trip
        // through text is fair.
        saved->Volume = 0.125f;
        saved->Laps = -7;
        saved->Serialize();

        // A new run: the preferences come back from their file, the object from scratch.
        Engine::DataFolder::Set(Folder);
        auto loaded = Copy(*serializer, name);
        loaded->Deserialize();
        EXPECT_EQ(loaded->Player, "Ana \"Zoom\" Lee");
        EXPECT_EQ(loaded->Volume, 0.125f);
        EXPECT_EQ(loaded->Laps, -7);
        EXPECT_EQ(loaded->Hooks, 1);
        for (const auto& entry : Logs.Entries())
            ADD_FAILURE() << entry.Message;
    }
}

TEST_F(SerializersTest, JsonFilesHoldOwnFieldsOnlyWithByteOrderMarkAndValuesAsJsonText) {
    auto progress = Copy<Progress>(BackendJson, "Progress");
    progress->Deserialize();
    progress->Best = {{61.5f, "Canyon"}};
    progress->Serialize();
    std::vector<uint8_t> bytes = *Engine::Files::ReadBytes(Folder / "Progress.json");
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 3), "\xEF\xBB\xBF");
    auto json = nlohmann::ordered_json::parse(*Engine::Files::ReadText(Folder / "Progress.json"));
    EXPECT_FALSE(json.contains("Name")) << "the base's configuration is not persisted";
    // This serializer stores values as strings of JSON text, so the list has to be parsed a second
    // time; the local serializer below nests it directly.
    ASSERT_TRUE(json["Best"].is_string());
    EXPECT_EQ(nlohmann::json::parse(json["Best"].get<std::string>())[0]["Track"], "Canyon");

    auto back = Copy<Progress>(BackendJson, "Progress");
    back->Deserialize();
    ASSERT_EQ(back->Best.size(), 1u);
    EXPECT_EQ(back->Best[0].Seconds, 61.5f);

    auto local = Copy<Progress>(Json, "Local");
    local->Best = {{2.0f, "Dunes"}};
    local->Deserialize();
    local->Best = {{2.0f, "Dunes"}};
    local->Serialize();
    auto plain = nlohmann::json::parse(*Engine::Files::ReadText(Folder / "Local.json"));
    EXPECT_EQ(plain["Best"][0]["Track"], "Dunes");
}

TEST_F(SerializersTest, FileNameTakesTheGivenNameAndTheVersion) {
    struct Case {
        int Version;
        std::string Given;
        bool Base64;
        std::string File;
    };
    // Version 3 adds _3 and -1 adds nothing, a given name replaces the configured one, and Base64
    // drops the .json extension.
    for (const Case& c : std::vector<Case>{{-1, "", false, "Preferences.json"},
                                           {2, "", false, "Preferences_2.json"},
                                           {-1, "Profanity", false, "Profanity.json"},
                                           {3, "", true, "Preferences_3"}}) {
        SCOPED_TRACE(c.File);
        Json._base64 = c.Base64;
        auto settings = Copy(Json, "Preferences", c.Version);
        settings->Deserialize(c.Given);
        settings->Player = "Kai";
        // Serialize takes no name, so writing Profanity.json depends on the object remembering the
        // name passed to Deserialize.
        settings->Serialize();
        ASSERT_TRUE(fs::exists(Folder / c.File));
        auto back = Copy(Json, "Preferences", c.Version);
        back->Deserialize(c.Given);
        EXPECT_EQ(back->Player, "Kai");
        if (c.Base64) {
            std::string stored = *Engine::Files::ReadText(Folder / c.File);
            EXPECT_TRUE(Engine::Base64::TryDecode(stored).has_value()) << stored;
        }
        fs::remove(Folder / c.File);
    }
}

TEST_F(SerializersTest, CorruptFileLogsOnceAndLeavesTheObjectAsItWas) {
    for (Vantle::Serializer* serializer : std::initializer_list<Vantle::Serializer*>{&Json, &BackendJson}) {
        // Four ways to fail: text cut short, an array where an object is needed, a number for a
        // string field, and no JSON at all.
        for (std::string corrupt : {"{\"Player\": ", "[1, 2]", "{\"Player\": 5}", "\x01\x02 not json"}) {
            SCOPED_TRACE(corrupt);
            Engine::Files::WriteText(Folder / "Preferences.json", corrupt);
            Logs.Clear();
            auto settings = Copy(*serializer, "Preferences");
            settings->Player = "kept";
            settings->Deserialize();
            EXPECT_EQ(settings->Player, "kept");
            EXPECT_EQ(settings->Hooks, 1) << "the load hook runs anyway";
            EXPECT_EQ(Logs.Count(LogType::Exception), 1);
        }
    }
    Json._base64 = true;
    // Base64 files carry no extension, and the asterisk lies outside the Base64 alphabet, so
    // decoding fails before there is JSON to parse.
    Engine::Files::WriteText(Folder / "Preferences", "not*base64");
    Logs.Clear();
    Copy(Json, "Preferences")->Deserialize();
    EXPECT_EQ(Logs.Count(LogType::Exception), 1);
}

TEST_F(SerializersTest, MissingFileIsNoError) {
    auto settings = Copy(BackendJson, "Nothing");
    settings->Laps = 9;
    settings->Deserialize();
    // An absent file leaves the fields as they were, unlike the preferences serializer, which
    // resets fields without a stored key.
    EXPECT_EQ(settings->Laps, 9);
    EXPECT_EQ(Logs.Entries().size(), 0u);
}

TEST_F(SerializersTest, FileNamesThatCouldLeaveTheFolderAreRefused) {
    // The folder must exist because ../Victim resolves through it: sub/../Victim.json is the file
    // written below.
    fs::create_directories(Folder / "sub");
    BackendJson._path = "sub";
    Engine::Files::WriteText(Folder / "Victim.json", "{\"Laps\": \"1\"}");
    // The explicit length of 3 keeps the embedded null, where a plain literal would end after x.
    for (std::string bad :
         std::vector<std::string>{"../Victim", "..", "a/b", "a\\b", std::string("x\0y", 3)}) {
        SCOPED_TRACE(bad);
        Logs.Clear();
        auto settings = Copy(BackendJson, "Menu");
        settings->Deserialize(bad);
        settings->Laps = 5;
        settings->Serialize();
        EXPECT_EQ(settings->Laps, 5);
        EXPECT_EQ(Logs.Count(LogType::Exception), 2) << "one for the load, one for the save";
    }
    EXPECT_EQ(*Engine::Files::ReadText(Folder / "Victim.json"), "{\"Laps\": \"1\"}");
    // An empty folder shows that the refused saves left no partial or temporary file either.
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder / "sub"), fs::directory_iterator()), 0);
}

TEST_F(SerializersTest, ReadOnlyObjectsWriteNothingAndRunNoHooks) {
    Settings source;
    source.Configure("Fixed", -1, Vantle::SerializableAccessMode::ReadOnly);
    auto settings = Vantle::Serializable::Instantiate(&Json, source);
    settings->Serialize();
    EXPECT_FALSE(fs::exists(Folder / "Fixed.json"));
    // Hooks stays at 0, so the access mode must stop the save before its hooks and not just before
    // the write.
    EXPECT_EQ(static_cast<Settings&>(*settings).Hooks, 0);
}

TEST_F(SerializersTest, ResourcesAreReadButNeverWritten) {
    fs::path content = Folder / "content";
    Engine::Files::WriteText(content / "defaults/Preferences.json", "\xEF\xBB\xBF{\"Laps\": 8}");
    Engine::Files::WriteText(content / "defaults/Encoded.txt",
                             Engine::Base64::Encode(std::string("{\"Laps\": 6}")));
    // The roots are shared by the whole process, so the test puts the defaults back at its end. It
    // uses only EXPECT checks, so a failed one does not skip that.
    Engine::Resources::SetRoots({content});
    Json._sourceDirectory = Vantle::SourceDirectory::Resources;
    Json._path = "defaults";
    auto settings = Copy(Json, "Preferences");
    settings->Deserialize();
    EXPECT_EQ(settings->Laps, 8);
    settings->Deserialize("Missing");
    EXPECT_EQ(settings->Laps, 8) << "a missing resource is no error";
    settings->Serialize();
    EXPECT_EQ(Logs.Count(LogType::Exception, "Cannot write to the resources folder."), 1);
    EXPECT_EQ(Logs.Entries().size(), 1u);
    // The two loads count one each, which leaves two for the refused save: its hooks run even
    // though nothing is written.
    EXPECT_EQ(settings->Hooks, 4);
    Json._base64 = true;
    settings->Deserialize("Encoded");
    EXPECT_EQ(settings->Laps, 6);
    Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
}

TEST_F(SerializersTest, PrefsStopAtAnUnsupportedFieldWithoutSaving) {
    Engine::Preferences::Shared().DeleteAll();
    Engine::Preferences::Shared().Save();
    auto before = Engine::Files::ReadText(Engine::Preferences::Shared().File());
    Flags source;
    source.Configure("Audio");
    auto flags = Vantle::Serializable::Instantiate(&Prefs, source);
    flags->Deserialize();
    static_cast<Flags&>(*flags).Player = "Mo";
    flags->Serialize();
    EXPECT_EQ(Engine::Preferences::Shared().GetString("Audio.Player"), "Mo");
    EXPECT_FALSE(Engine::Preferences::Shared().HasKey("Audio.Laps"));
    // One exception comes from the load and one from the save. Player is stored before Muted stops
    // the run, Laps is not reached, and the step that writes the preferences file is skipped, so
    // the file stays as it was.
    EXPECT_EQ(Logs.Count(LogType::Exception, "Audio.Muted has unspported type bool."), 2);
    EXPECT_EQ(Engine::Files::ReadText(Engine::Preferences::Shared().File()), before);
}

TEST_F(SerializersTest, PrefsResetFieldsWhoseKeysWereNeverStored) {
    auto settings = Copy(Prefs, "Fresh");
    settings->Player = "x";
    settings->Laps = 4;
    settings->Volume = 1;
    settings->Deserialize();
    EXPECT_EQ(settings->Player, "");
    EXPECT_EQ(settings->Laps, 0);
    EXPECT_EQ(settings->Volume, 0);
}

TEST_F(SerializersTest, BackendJsonSkipsMembersThatNameNoField) {
    // Name holds well-formed JSON text, so it is skipped for not being an own field and not for a
    // parse error.
    Engine::Files::WriteText(Folder / "Menu.json", R"({"Unknown": "1", "Laps": "12", "Name": "\"Evil\""})");
    auto settings = Copy(BackendJson, "Menu");
    settings->Deserialize();
    EXPECT_EQ(settings->Laps, 12);
    EXPECT_EQ(settings->GetName(), "Menu") << "only the object's own fields are read";
}

TEST_F(SerializersTest, ASaveThatCannotFinishLeavesTheOldFileWhole) {
    // A name the file system takes, but not with the temporary suffix a save writes through first.
    std::string name(245, 'n');
    // 245 characters plus .json make 250, under the usual limit of 255 bytes for a file name, and
    // the temporary suffix pushes it over. The stream is a temporary object, so the file is closed
    // before the load.
    std::ofstream(Folder / (name + ".json")) << "{\"Laps\": 2}";
    auto settings = Copy(Json, name);
    settings->Deserialize();
    ASSERT_EQ(settings->Laps, 2);
    settings->Laps = 9;
    settings->Serialize();
    EXPECT_EQ(Logs.Count(LogType::Exception), 1);
    EXPECT_EQ(*Engine::Files::ReadText(Folder / (name + ".json")), "{\"Laps\": 2}");
}
