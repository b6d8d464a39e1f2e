/*
 * Checks text conversions in both directions and the iteration order of a map. The Base64 and UTF
 * tests pair round trips with known encodings, then feed malformed input to see it refused or,
 * where the call repairs instead, replaced. The tests are independent and keep no shared state.
 */
#include "engine/core/Base64.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Utf.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Base64, RoundTripsEveryTailLength) {
    std::string bytes;
    // Lengths 0 to 9 cover each remainder modulo 3, hence no, one and two padding characters. The
    // bytes are all above 0x7F, which would expose sign extension where char is signed.
    for (int i = 0; i < 10; ++i) {
        std::string encoded = Base64::Encode(bytes);
        auto decoded = Base64::Decode(encoded);
        EXPECT_EQ(std::string(decoded.begin(), decoded.end()), bytes);
        bytes += static_cast<char>(0xF0 + i);
    }
    EXPECT_EQ(Base64::Encode(std::string_view("Man")), "TWFu");
    EXPECT_EQ(Base64::Encode(std::string_view("Ma")), "TWE=");
    EXPECT_EQ(Base64::Encode(std::string_view("M")), "TQ==");
    // Line breaks between groups are skipped, and padding is still accepted in the last group.
    auto wrapped = Base64::Decode("TWFu\r\nTWE=");
    EXPECT_EQ(std::string(wrapped.begin(), wrapped.end()), "ManMa");
}

TEST(Base64, RejectsMalformedText) {
    for (const char* bad : {"TWF", "TW=u", "T===", "TWE=TWFu", "TW!u", "TWE==="})
        EXPECT_FALSE(Base64::TryDecode(bad).has_value()) << bad;
    EXPECT_THROW(Base64::Decode("a"), std::invalid_argument);
}

TEST(Utf, ConvertsBetweenEncodings) {
    const std::string text = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8F\x81"; // A é € 🏁
    std::u16string wide = Utf::Utf8ToUtf16(text);
    // The flag lies above U+FFFF and needs a surrogate pair: 0x1F3C1 - 0x10000 = 0xF3C1, whose top
    // bits 0x3C give 0xD83C and low ten bits 0x3C1 give 0xDFC1.
    EXPECT_EQ(wide, (std::u16string{u'A', 0x00E9, 0x20AC, 0xD83C, 0xDFC1}));
    EXPECT_EQ(Utf::Utf16ToUtf8(wide), text);
    EXPECT_EQ(Utf::Utf8ToUtf32(text), (std::u32string{U'A', 0xE9, 0x20AC, 0x1F3C1}));
    // A lone surrogate becomes U+FFFD, bytes EF BF BD. The literal is split because "\xBDb" would
    // read b as another hex digit.
    EXPECT_EQ(Utf::Utf16ToUtf8(std::u16string{u'a', 0xD800, u'b'}), "a\xEF\xBF\xBD"
                                                                    "b");
    EXPECT_EQ(Utf::StripBom("\xEF\xBB\xBFhi"), "hi");
}

TEST(Utf, RejectsMalformedUtf8AtTheBadByte) {
    struct Case {
        const char* text;
        size_t offset;
    };
    const Case cases[] = {
        {"ab\x80", 2},           // stray continuation
        {"\xC0\xAF", 0},         // overlong '/'
        {"\xE0\x80\xAF", 0},     // overlong three bytes
        {"x\xED\xA0\x80", 1},    // encoded surrogate
        {"\xF4\x90\x80\x80", 0}, // past U+10FFFF
        {"ok\xE2\x82", 2},       // cut off
        {"\xC3\x28", 0},         // bad continuation
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf::FindInvalidUtf8(c.text), c.offset) << c.text;
        try {
            Utf::Utf8ToUtf16(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const Utf::Error& e) {
            EXPECT_EQ(e.Offset, c.offset);
        }
    }
    // The two bad bytes together yield one replacement character, not two.
    EXPECT_EQ(Utf::SanitiseUtf8("a\xC0\xAF"
                                "b"),
              "a\xEF\xBF\xBD"
              "b");
}

TEST(OrderedMap, KeepsInsertionOrderThroughErase) {
    OrderedMap<std::string, int> map;
    for (const char* key : {"Tracks", "Parameters", "TrackResults", "ActiveRaceEntry"})
        map[key] = 1;
    // Erasing from the middle must close the gap in order; moving the last entry into it would put
    // ActiveRaceEntry before TrackResults.
    map.erase("Parameters");
    std::vector<std::string> keys;
    for (const auto& [k, v] : map)
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"Tracks", "TrackResults", "ActiveRaceEntry"}));
}
