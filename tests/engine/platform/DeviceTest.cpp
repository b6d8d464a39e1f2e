/*
 * Tests the device id, shared preferences, locale names and the opening of web addresses, using
 * real files in a temporary folder. SetUp creates that folder and points DataFolder at its data
 * subfolder; TearDown deletes it. The data folder and the browser's opener are settings shared by
 * the whole process, so tests can switch them midway to see what follows. LogCapture counts the
 * messages logged while it is in scope.
 */
#include "engine/platform/Device.h"
#include "engine/core/Files.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Preferences.h"
#include "engine/platform/Browser.h"
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char pattern[] = "/tmp/tandor-device-XXXXXX";
        Dir = mkdtemp(pattern);
        DataFolder::Set(Dir / "data");
    }
    void TearDown() override { fs::remove_all(Dir); }
    fs::path Dir;
};

} // namespace

TEST_F(DeviceTest, IdIsRandomPersistentAndPrivate) {
    auto id = Device::Id();
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(id->size(), 32u);
    EXPECT_EQ(Device::Id(), id);
    fs::path file = Dir / "data" / "device-id";
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits; 0600 means that only the owner can read and write.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // An id file with unusable contents is replaced by a new id, with one warning, and its text is
    // not returned.
    ASSERT_TRUE(Files::WriteText(file, "tampered"));
    LogCapture capture;
    auto fresh = Device::Id();
    ASSERT_TRUE(fresh.has_value());
    EXPECT_NE(fresh, id);
    EXPECT_EQ(capture.Count(LogType::Warning, "malformed"), 1);

    DataFolder::Set(Dir / "other");
    EXPECT_NE(Device::Id(), fresh); // another data folder is another device
}

TEST_F(DeviceTest, DataFolderHoldsTheSharedPreferences) {
    Preferences::Shared().SetInt("Preferences.Volume", 80);
    ASSERT_TRUE(Preferences::Shared().Save());
    EXPECT_TRUE(Files::Exists(Dir / "data" / "preferences.json"));
    DataFolder::Set(Dir / "elsewhere");
    // Shared() follows the data folder: the new one has no such key, and switching back finds the
    // 80 again.
    EXPECT_FALSE(Preferences::Shared().HasKey("Preferences.Volume"));
    DataFolder::Set(Dir / "data");
    EXPECT_EQ(Preferences::Shared().GetInt("Preferences.Volume"), 80);
}

TEST(Device, LocaleFromPosixNames) {
    struct Case {
        const char* posix;
        std::optional<std::string> expected;
    };
    // The part after a dot or @ is dropped and the underscore becomes a hyphen. A language without
    // a region keeps the hyphen, so de gives de-. C, POSIX and an empty name give no locale.
    const Case cases[] = {{"en_GB.UTF-8", "en-GB"}, {"pt_BR@euro", "pt-BR"}, {"de", "de-"},
                          {"C", std::nullopt},      {"POSIX", std::nullopt}, {"C.UTF-8", std::nullopt},
                          {"", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(Device::LocaleFromPosix(c.posix), c.expected) << c.posix;
    EXPECT_FALSE(Device::Model().empty());
}

TEST_F(DeviceTest, BrowserRunsTheOpenerWithTheAddressAsOneArgument) {
    // The opener writes down the arguments it was given; a shell would have run the $(...).
    fs::path opener = Dir / "opener.sh";
    // The script writes its argument count, a bar and its first argument to a file beside itself.
    // The expected text starting with 1| therefore shows that the address was not split.
    ASSERT_TRUE(
        Files::WriteText(opener, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/opened\"\n"));
    fs::permissions(opener, fs::perms::owner_all);
    Browser::SetOpener(opener.string());
    const std::string url = "https://example.com/a?b=1&c=$(touch%20pwned);x";
    // Waiting for the script to end ensures that its file is written before it is read.
    EXPECT_EQ(Browser::OpenUrlAndWait(url), 0);
    EXPECT_EQ(Files::ReadText(Dir / "opened"), "1|" + url);
    EXPECT_FALSE(Files::Exists(Dir / "pwned"));

    LogCapture capture;
    // Two foreign schemes, a space, a line break and a missing host. Each must log one error,
    // which makes the five counted below.
    for (const char* refused :
         {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "https://a\nb", "http://"})
        EXPECT_FALSE(Browser::OpenUrl(refused)) << refused;
    EXPECT_EQ(capture.Count(LogType::Error, "Refusing"), 5);
    // The setting outlives this test, and the script it names is about to be deleted with the
    // folder.
    Browser::SetOpener("xdg-open");
}
