/*
 * Pins down the binary ghost file: the bytes written, the fields read back and the input refused.
 * MakeGhost builds a small ghost and Bytes serialises it; tests then compare the bytes, load them
 * again or damage them first. OldFile writes files by hand through GhostWriter, since the service
 * writes the version 10 layout even for a ghost read from an older file. The byte offsets in the
 * tests follow from MakeGhost's one-letter strings, so changing those strings moves the fields.
 */
#include "race/ghosts/format/GhostFileService.h"
#include "race/ghosts/format/GhostReader.h"
#include "race/ghosts/format/GhostWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

using namespace Tandor;

namespace {

GhostFrame MakeFrame(float seed) {
    GhostFrame f;
    f.Position = {seed, seed + 1, seed + 2};
    f.Rotation = {0, 0.6f, 0, 0.8f};
    f.Speed = -seed;
    f.Throttle = 127;
    f.Brake = -63;
    f.SteeringAngle = 5;
    f.SetGrounded(true);
    return f;
}

Ghost MakeGhost(int frames) {
    Ghost g;
    g.SetMetadata("a", "b", "c", "d", 1230, 120, true,
                  Engine::DateTime::Parse("2026-03-04T05:06:07.1234567Z"));
    for (int i = 0; i < frames; ++i)
        g.AppendFrame(MakeFrame(float(i)));
    return g;
}

std::vector<std::uint8_t> Bytes(const Ghost& g) {
    auto bytes = GhostFileService::SerializeToBytes(g);
    EXPECT_TRUE(bytes.has_value());
    // A failed write is reported above and becomes an empty vector; ASSERT_TRUE cannot be used in
    // a function that returns a value.
    return bytes.value_or(std::vector<std::uint8_t>{});
}

// A file of an older version, written by hand with that version's optional fields.
std::vector<std::uint8_t> OldFile(int version, int frames,
                                  const char* date = "2020-01-02T03:04:05.0000000Z") {
    GhostWriter w;
    w.WriteInt32(version);
    for (const char* s : {"id", "name", "track", "Campaign"})
        w.WriteString(s);
    w.WriteInt32(5000);
    w.WriteBool(true);
    w.WriteInt32(frames);
    w.WriteString(date);
    // The rate is present in versions 5, 6, 9 and later; for the others the reader is expected to
    // fill in 120.
    if (version >= 5 && version != 7 && version != 8) w.WriteInt32(60);
    // Up to version 7 one more integer stands before the frames. A reader that did not skip it
    // would start the frames four bytes too early.
    if (version <= 7) w.WriteInt32(-99);
    for (int i = 0; i < frames; ++i) {
        // Position, rotation and speed, numbered so that a value names its place: frame 1 starts
        // with x = 10 and ends with speed 17.
        for (int k = 0; k < 8; ++k)
            w.WriteFloat(float(i * 10 + k));
        if (version >= 10) {
            w.WriteInt8(1);
            w.WriteInt8(2);
            w.WriteInt8(3);
        }
        w.WriteUInt8(6);
    }
    return w.Bytes();
}

} // namespace

TEST(GhostFormat, WritesTheVersionTenLayoutByteForByte) {
    auto bytes = Bytes(MakeGhost(2));
    // The header takes 4 + 8 + 4 + 1 + 4 + 29 + 4 = 54 bytes and a frame 36: eight floats, three
    // input bytes and one state byte. So 54 + 2 × 36 = 126.
    ASSERT_EQ(bytes.size(), 126u);
    // Integers are little-endian: 0xCE, 0x04 is 0x04CE, or 1230. The closing 28 is the length of
    // the date string that follows.
    const std::uint8_t header[] = {10,  0,    0,    0, 1, 'a', 1, 'b', 1, 'c', 1,
                                   'd', 0xCE, 0x04, 0, 0, 1,   2, 0,   0, 0,   28};
    EXPECT_TRUE(std::equal(std::begin(header), std::end(header), bytes.begin()));
    EXPECT_EQ(std::string(bytes.begin() + 22, bytes.begin() + 50), "2026-03-04T05:06:07.1234567Z");
    const std::uint8_t rate[] = {120, 0, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(rate), std::end(rate), bytes.begin() + 50));
    // Last frame: speed −1.0f, then throttle, brake, steering and the grounded bit.
    const std::uint8_t tail[] = {0x00, 0x00, 0x80, 0xBF, 127, 0xC1, 5, 2};
    EXPECT_TRUE(std::equal(std::begin(tail), std::end(tail), bytes.end() - 8));
}

TEST(GhostFormat, RoundTripsEveryField) {
    Ghost g = MakeGhost(3);
    auto back = GhostFileService::LoadGhostFromBytes(Bytes(g));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Version, 10);
    EXPECT_EQ(back->Id, "a");
    EXPECT_EQ(back->RaceType, "d");
    EXPECT_EQ(back->Time, 1230);
    EXPECT_TRUE(back->Finished);
    EXPECT_EQ(back->Length, 3);
    EXPECT_EQ(back->RecordedDateUTC, g.RecordedDateUTC);
    EXPECT_EQ(back->RecordedFrameRate, 120);
    ASSERT_EQ(back->Frames.size(), 3u);
    // The last frame is checked because its seed of 2 gives values other than zero. Equality is
    // exact, as floats are stored bit for bit.
    const GhostFrame& f = back->Frames[2];
    EXPECT_EQ(f.Position.x, 2.0f);
    EXPECT_EQ(f.Rotation.y, 0.6f);
    EXPECT_EQ(f.Speed, -2.0f);
    EXPECT_EQ(f.Throttle, 127);
    EXPECT_EQ(f.Brake, -63);
    EXPECT_EQ(f.SteeringAngle, 5);
    EXPECT_EQ(f.mState, GhostFrame::kGroundedBit);
}

TEST(GhostFormat, ReadsEveryOlderVersionWithItsOwnLayout) {
    struct Case {
        int version, frameRate;
        std::int8_t input;
    };
    // Inputs exist from version 10, so a throttle of 0 is expected below that and 1 from there on.
    // Version 11 is read with the layout of version 10.
    const Case cases[] = {{0, 120, 0}, {4, 120, 0}, {5, 60, 0},  {6, 60, 0}, {7, 120, 0},
                          {8, 120, 0}, {9, 60, 0},  {10, 60, 1}, {11, 60, 1}};
    for (const Case& c : cases) {
        auto bytes = OldFile(c.version, 2);
        bytes.push_back(0xEE); // trailing bytes are ignored
        auto g = GhostFileService::LoadGhostFromBytes(bytes);
        ASSERT_TRUE(g) << "version " << c.version;
        EXPECT_EQ(g->RecordedFrameRate, c.frameRate) << "version " << c.version;
        ASSERT_EQ(g->Frames.size(), 2u);
        EXPECT_EQ(g->Frames[1].Position.x, 10.0f) << "version " << c.version;
        EXPECT_EQ(g->Frames[1].Speed, 17.0f) << "version " << c.version;
        EXPECT_EQ(g->Frames[1].Throttle, c.input) << "version " << c.version;
        EXPECT_EQ(g->Frames[1].mState, 6) << "version " << c.version;
    }
}

TEST(GhostFormat, AnOldGhostWrittenAgainReadsBackAsVersionTen) {
    auto old = GhostFileService::LoadGhostFromBytes(OldFile(7, 3));
    ASSERT_TRUE(old);
    auto again = GhostFileService::LoadGhostFromBytes(Bytes(*old));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Version, 10);
    EXPECT_EQ(again->RecordedFrameRate, 120);
    ASSERT_EQ(again->Frames.size(), 3u);
    EXPECT_EQ(again->Frames[2].Position.z, 22.0f);
}

TEST(GhostFormat, LongStringsTakeAMultiByteLengthPrefix) {
    Ghost g = MakeGhost(0);
    g.Name = std::string(100, 'x');
    for (int i = 0; i < 50; ++i)
        g.Name += "\xC3\xA9"; // 200 bytes in all
    auto bytes = Bytes(g);
    // The prefix counts bytes, not characters, seven bits at a time with the low ones first: 200
    // is 72 + 1 × 128, and 72 with the continuation bit set is 0xC8. It sits at 6, after the
    // version and the two bytes of Id.
    EXPECT_EQ(bytes[6], 0xC8);
    EXPECT_EQ(bytes[7], 0x01);
    EXPECT_EQ(GhostFileService::LoadGhostFromBytes(bytes)->Name, g.Name);
}

TEST(GhostFormat, InputsAreClampedScaledAndTruncated) {
    // Scaling is by 127 and cuts toward zero: 0.999 gives 126.87 and so 126, −0.5 gives −63. NaN
    // needs its own rule, as converting it to an integer is undefined in C++.
    const std::pair<float, int> cases[] = {{1, 127}, {-1, -127}, {0.5f, 63}, {0.999f, 126}, {-0.5f, -63},
                                           {3, 127}, {-7, -127}, {0, 0},     {NAN, 0}};
    for (auto [in, out] : cases)
        EXPECT_EQ(Ghost::ToSByte(in), out) << in;
    EXPECT_EQ(Ghost::FromSByte(127), 1.0f);
    EXPECT_EQ(Ghost::FromSByte(63), 63.0f / 127.0f);
}

TEST(GhostFormat, StateBitsAreIndependent) {
    GhostFrame f;
    f.SetDrifting(true);
    f.SetBoosting(true);
    f.SetDrifting(false);
    EXPECT_FALSE(f.Drifting());
    EXPECT_FALSE(f.Grounded());
    EXPECT_TRUE(f.Boosting());
    EXPECT_EQ(f.mState, GhostFrame::kBoostingBit);
}

TEST(GhostFormat, EveryTruncationIsRejectedWhole) {
    auto bytes = Bytes(MakeGhost(2));
    // The cuts include one right after the first frame, at 90 bytes, where what remains is well
    // formed but has one frame fewer than its count.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        std::string error;
        EXPECT_FALSE(GhostFileService::TryParse(std::span(bytes.data(), n), &error)) << n;
        EXPECT_FALSE(error.empty());
    }
}

TEST(GhostFormat, CorruptCountsAndTextFailBeforeAllocating) {
    auto valid = Bytes(MakeGhost(1));
    // Overwrites bytes in a copy and keeps the size, so a case can point at a field: 17 is the
    // frame count, 4 the length of Id, 22 the date's first character and 27 its month.
    auto patched = [&](std::size_t at, std::vector<std::uint8_t> with) {
        auto b = valid;
        std::copy(with.begin(), with.end(), b.begin() + at);
        return b;
    };
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"huge frame count", patched(17, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"negative frame count", patched(17, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"string longer than the file", patched(4, {0xFF, 0xFF, 0xFF, 0xFF, 0x07})},
        {"length prefix over 32 bits", patched(4, {0xFF, 0xFF, 0xFF, 0xFF, 0x7F})},
        {"bad UTF-8", patched(5, {0xC0})},
        {"unreadable date", patched(22, {'x'})},
        {"month 13", patched(27, {'1', '3'})},
    };
    for (const auto& [what, bytes] : cases) {
        std::string error;
        EXPECT_FALSE(GhostFileService::TryParse(bytes, &error)) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
}

TEST(GhostFormat, RecordingDatesAreReadIntoUtc) {
    const std::pair<const char*, const char*> cases[] = {
        {"2026-12-29T04:05:06.1234567Z", "2026-12-29T04:05:06.1234567Z"},
        {"2026-12-29T04:05:06.1234567+02:00", "2026-12-29T02:05:06.1234567Z"},
        {"2026-12-31T23:30:00-01:00", "2027-01-01T00:30:00.0000000Z"},
        {"2026-12-29T04:05:06",
         "2026-12-29T04:05:06.0000000Z"}, // no zone: already UTC, whatever the reader's zone
    };
    for (auto [in, out] : cases) {
        auto g = GhostFileService::LoadGhostFromBytes(OldFile(10, 1, in));
        ASSERT_TRUE(g) << in;
        EXPECT_EQ(g->RecordedDateUTC.ToIsoString(), out) << in;
    }
    // 2023 has no 29 February. The error pointer may be null; the caller then learns of the
    // failure from the result.
    for (const char* bad : {"2023-02-29T00:00:00Z", "yesterday", ""})
        EXPECT_FALSE(GhostFileService::TryParse(OldFile(10, 1, bad), nullptr)) << bad;
    // Whatever sits where the date belongs, the error stays one short line.
    const std::string junk =
        "root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1::/usr/sbin:/bin/false" + std::string(5000, 'z');
    // One text is both long and multi-line, the other short with a single newline, so cutting the
    // length alone would not pass.
    for (const std::string& bad : {junk, std::string("2026-01-01\n")}) {
        std::string error;
        EXPECT_FALSE(GhostFileService::TryParse(OldFile(10, 1, bad.c_str()), &error));
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_LT(error.size(), 200u) << error;
    }
}

TEST(GhostFormat, StreamsAndBadStringsAreReportedAsNothing) {
    // One frame makes 54 + 36 = 90 bytes. The size is given because the data contains zero bytes,
    // at which a plain C string would end.
    std::istringstream good(std::string(reinterpret_cast<const char*>(Bytes(MakeGhost(1)).data()), 90));
    EXPECT_TRUE(GhostFileService::LoadGhostFromStream(good));
    std::istringstream empty("");
    EXPECT_FALSE(GhostFileService::LoadGhostFromStream(empty));
    Ghost g = MakeGhost(0);
    g.Name = "\xFF";
    EXPECT_FALSE(GhostFileService::SerializeToBytes(g));
}

TEST(GhostFormat, HeaderJsonUsesTheFieldNames) {
    // ordered_json keeps the order of the text, so the comparison covers the order of the keys
    // too; plain json would sort them.
    auto j = nlohmann::ordered_json::parse(GhostFileService::HeaderJson(MakeGhost(2)));
    std::vector<std::string> keys;
    for (auto& [k, v] : j.items())
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"Version", "Id", "Name", "TrackId", "RaceType", "Time",
                                              "Finished", "Length", "RecordedDateUTC", "RecordedFrameRate"}));
    EXPECT_EQ(j["Length"], 2);
    EXPECT_EQ(j["RecordedDateUTC"], "2026-03-04T05:06:07.1234567Z");
}
