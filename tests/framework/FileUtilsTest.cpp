/*
 * Checks saving and loading of text and bytes against real files in a temporary folder made for
 * each test. Text gains a line break on saving and is decoded by its byte-order mark on loading;
 * bytes come back unchanged. A failed load returns false and empties the caller's optional.
 */
#include "framework/FileUtils.h"
#include "engine/core/Files.h"

#include <gtest/gtest.h>

using Vantle::FileUtils;
namespace fs = std::filesystem;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/tandor-fileutils-XXXXXX";
        Dir = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(Dir); }
    std::string Path(const char* name) const { return (Dir / name).string(); }
    fs::path Dir;
};

} // namespace

TEST_F(FileUtilsTest, TextReadsBackWithOneLineBreakAdded) {
    std::optional<std::string> text;
    EXPECT_TRUE(FileUtils::Save(Path("a.txt"), "h\xC3\xA9llo"));
    EXPECT_TRUE(FileUtils::Load(Path("a.txt"), text));
    EXPECT_EQ(text, "h\xC3\xA9llo\n");
    // Five characters, with the accented one taking two bytes, plus the line break make 7.
    EXPECT_EQ(Engine::Files::ReadBytes(Path("a.txt"))->size(), 7u); // no byte-order mark written

    // The optional still holds the earlier text here, so the next check shows that a failed load
    // clears it.
    EXPECT_FALSE(FileUtils::Load(Path("missing.txt"), text));
    EXPECT_FALSE(text.has_value());
    EXPECT_FALSE(FileUtils::Save(Path("no/folder.txt"), "x")); // text saves make no folders
}

TEST_F(FileUtilsTest, TextHonoursByteOrderMarks) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // In order: UTF-8 with a mark, UTF-16 little-endian, UTF-16 big-endian, and an invalid byte
    // that becomes U+FFFD. The UTF-16 strings need an explicit length because they contain zero
    // bytes.
    const Case cases[] = {{"\xEF\xBB\xBFok", "ok"},
                          {std::string("\xFF\xFEh\0\xE9\0", 6), "h\xC3\xA9"},
                          {std::string("\xFE\xFF\0h\0\xE9", 6), "h\xC3\xA9"},
                          {"bad\xC0", "bad\xEF\xBF\xBD"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Engine::Files::WriteText(Path("t"), c.bytes));
        std::optional<std::string> text;
        EXPECT_TRUE(FileUtils::Load(Path("t"), text));
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(FileUtilsTest, BytesCreateTheirFolder) {
    const std::vector<uint8_t> bytes = {1, 0, 2};
    EXPECT_TRUE(FileUtils::Save(Path("x/y/ghost.bin"), bytes));
    std::optional<std::vector<uint8_t>> read;
    EXPECT_TRUE(FileUtils::Load(Path("x/y/ghost.bin"), read));
    EXPECT_EQ(read, bytes);
    EXPECT_FALSE(FileUtils::Load(Path("x/nothing.bin"), read));
    EXPECT_FALSE(read.has_value());
    EXPECT_FALSE(FileUtils::Save(Path("x/y/ghost.bin/inner"), bytes)); // a file is in the way
}
