/*
 * Checks the device id and the locale text of PlatformUtils, plus the scene name wrapper
 * SceneField. The fixture gives each test its own temporary folder and puts the locale variables
 * of the process back afterwards, because both the data folder and the environment are shared by
 * the whole process.
 */
#include "framework/PlatformUtils.h"
#include "engine/core/Files.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/DataFolder.h"
#include "framework/SceneField.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Engine;
using Vantle::PlatformUtils;
namespace fs = std::filesystem;

namespace {

class PlatformUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/tandor-platform-XXXXXX";
        Dir = mkdtemp(pattern);
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"})
            if (const char* value = std::getenv(v)) Saved.emplace_back(v, value);
    }
    void TearDown() override {
        // Clearing first matters for a variable that was unset before the test: Saved has no entry
        // for it, so it ends up unset again.
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"})
            unsetenv(v);
        for (auto& [name, value] : Saved)
            setenv(name.c_str(), value.c_str(), 1);
        fs::remove_all(Dir);
    }
    fs::path Dir;
    std::vector<std::pair<std::string, std::string>> Saved;
};

} // namespace

TEST_F(PlatformUtilsTest, DeviceIdIsKeptOrNullWithTwoLogLines) {
    DataFolder::Set(Dir / "data");
    auto id = PlatformUtils::GetDeviceId();
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(PlatformUtils::GetDeviceId(), id);

    // A data folder that cannot exist: a file stands where it should be.
    ASSERT_TRUE(Files::WriteText(Dir / "blocked", "x"));
    LogCapture capture;
    DataFolder::Set(Dir / "blocked" / "data");
    // Drops whatever the folder change itself logged, so the counts below belong to GetDeviceId.
    capture.Clear();
    EXPECT_FALSE(PlatformUtils::GetDeviceId().has_value());
    EXPECT_EQ(capture.Count(LogType::Error, "Failed to retrieve device id."), 1);
    EXPECT_EQ(capture.Count(LogType::Exception), 1);
}

TEST_F(PlatformUtilsTest, LocaleIsLanguageDashCountry) {
    for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"})
        unsetenv(v);
    EXPECT_EQ(PlatformUtils::GetDeviceLocale(), "");
    // The underscore becomes a dash and the encoding after the dot is dropped.
    setenv("LANG", "fr_CA.UTF-8", 1);
    EXPECT_EQ(PlatformUtils::GetDeviceLocale(), "fr-CA");
    setenv("LC_ALL", "de", 1); // LC_ALL wins; no country leaves the dash
    EXPECT_EQ(PlatformUtils::GetDeviceLocale(), "de-");
}

TEST(SceneField, NamesASceneAndListsItsField) {
    Vantle::SceneField field("Track_01");
    const std::string& name = field;
    EXPECT_EQ(name, "Track_01");
    EXPECT_EQ(Vantle::SceneField().SceneName(), "");
    auto fields = FieldTable<Vantle::SceneField>::Instance().Fields();
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].Name, "_sceneName");
}
