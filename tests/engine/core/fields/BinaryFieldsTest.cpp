/*
 * Checks the binary field format by writing described types to bytes and reading them back.
 * SampleBytes turns a YAML sample into a filled Gate and then into bytes, which the round-trip and
 * corruption tests share as their starting point. Other tests write raw bytes by hand to pin the
 * layout or to claim more data than exists. Bad input has to end in BinaryFormatError, whether it
 * is cut short, too large or too deeply nested.
 */
#include "engine/core/fields/BinaryFields.h"
#include "SampleTypes.h"
#include "engine/core/fields/ContentReader.h"
#include "engine/core/fields/JsonFields.h"

#include <gtest/gtest.h>
#include <random>

using namespace FieldSamples;

namespace {

// Goes through ContentReader so that lists, maps, nested children and a polymorphic Form are all
// filled before writing.
std::vector<uint8_t> SampleBytes() {
    Gate gate;
    ContentReader().Read(ParseYaml(R"(
{ChargeType: ChargeDistance, Lane: -3, Count: 7, Label: abc, Points: [[1, 2], [3, 4]], Limit: 2,
 Scores: {b: 1, a: 2}, Children: [{Label: x, Triple: [1, 2, 3]}], Form: {Type: Circle, Radius: 2}}
)",
                                   "sample.yaml"),
                         gate);
    BinaryWriter out;
    WriteBinary(out, gate);
    return out.Bytes;
}

} // namespace

TEST(BinaryFields, RoundTripsEveryKind) {
    std::vector<uint8_t> bytes = SampleBytes();
    Gate back;
    BinaryReader in(bytes);
    ReadBinary(in, back);
    EXPECT_EQ(in.Remaining(), 0u);
    BinaryWriter again;
    WriteBinary(again, back);
    // Comparing a second write with the first covers every stored field without needing an
    // equality operator on Gate.
    EXPECT_EQ(again.Bytes, bytes);
    EXPECT_EQ(back.Lane, -3);
    // The sample lists b before a, so finding b first shows that the map keeps its written order
    // rather than sorting.
    EXPECT_EQ(back.Scores.begin()->first, "b");
    ASSERT_NE(dynamic_cast<Circle*>(back.Form.get()), nullptr);
}

TEST(BinaryFields, CorruptDataFailsCleanly) {
    std::vector<uint8_t> bytes = SampleBytes();
    // Every truncation fails with a format error.
    for (size_t size = 0; size < bytes.size(); ++size) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        Gate gate;
        BinaryReader in(cut);
        EXPECT_THROW(ReadBinary(in, gate), BinaryFormatError) << size;
    }
    // Random damage either reads or fails with a format error; it never crashes or hangs.
    std::mt19937 random(7);
    // The fixed seed repeats the same damage on each run. Up to three bytes change per trial,
    // fewer if an index repeats.
    for (int trial = 0; trial < 2000; ++trial) {
        std::vector<uint8_t> damaged = bytes;
        for (int k = 0; k < 3; ++k)
            damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
        Gate gate;
        BinaryReader in(damaged);
        try {
            ReadBinary(in, gate);
        } catch (const BinaryFormatError&) {
        }
    }
}

TEST(BinaryFields, HugeCountsAreRefusedBeforeAllocating) {
    BinaryWriter out;
    out.VarUInt(uint64_t(1) << 60); // a list of Vector2 claiming 2^60 items
    std::vector<Vector2> points;
    BinaryReader in(out.Bytes);
    try {
        ReadBinary(in, points);
        FAIL();
    } catch (const BinaryFormatError& e) {
        // The count is 2^60, and the error points at byte 0, where the count begins, not at the
        // end of the data.
        EXPECT_STREQ(e.what(), "at byte 0: a count of 1152921504606846976 is more than the data can hold");
    }
}

TEST(BinaryFields, LayoutHashChangesWithTheFields) {
    EXPECT_EQ(LayoutHash(FieldTypeOf<Gate>()), LayoutHash(FieldTypeOf<Gate>()));
    EXPECT_NE(LayoutHash(FieldTypeOf<Gate>()), LayoutHash(FieldTypeOf<Shape>()));
    EXPECT_NE(LayoutHash(FieldTypeOf<Vector3>()), LayoutHash(FieldTypeOf<Vector4>()));
}

namespace {

// A link owns the next one, so reading a chain recurses once per link. The virtual destructor
// makes the type polymorphic, and it is stored by its registered name.
struct Link {
    virtual ~Link() = default;
    std::unique_ptr<Link> Next;
    static void Describe(FieldTable<Link>& fields) { fields.Add("Next", &Link::Next); }
};

} // namespace

TEST(BinaryFields, DeeplyNestedDataFailsInsteadOfOverflowingTheStack) {
    // Registration has to come before the read, which looks the type up by the name in the data.
    TypeRegistry::Instance().Register<Link>("Link");
    BinaryWriter out;
    // Next is the sole field, so a type name alone encodes a link and 100000 names make a chain
    // that deep.
    for (int i = 0; i < 100000; ++i)
        out.String("Link");
    out.String("");
    std::unique_ptr<Link> chain;
    BinaryReader in(out.Bytes);
    EXPECT_THROW(ReadBinary(in, chain), BinaryFormatError);
}

namespace {

// Usually takes 12 bytes in memory, with three of padding after Small, but its fields hold only 1
// + 4 + 4 = 9.
struct Padded {
    int8_t Small = 0; // followed by padding: not stored as it lies in memory
    float Value = 0;
    uint16_t Pair[2] = {};
    static void Describe(FieldTable<Padded>& fields) {
        fields.Add("Small", &Padded::Small);
        fields.Add("Value", &Padded::Value);
        fields.Add("Pair", &Padded::Pair);
    }
};

} // namespace

TEST(BinaryFields, RunsOfNumbersKeepTheElementWiseLayout) {
    BinaryWriter out;
    WriteBinary(out, std::vector<Vector2>{{1, 2}, {3, 4}});
    BinaryWriter expected;
    // The expected layout is the item count followed by the bare floats, with nothing between the
    // vectors, even if the writer copies them as one block.
    expected.VarUInt(2);
    for (float f : {1.0f, 2.0f, 3.0f, 4.0f})
        expected.F32(f);
    EXPECT_EQ(out.Bytes, expected.Bytes);

    BinaryWriter padded;
    WriteBinary(padded, std::vector<Padded>{{1, 2, {5, 6}}, {-3, 4, {7, 8}}});
    // One byte for the count, then two items of 9 bytes, 19 in all; copying the structs whole
    // would also store their padding.
    EXPECT_EQ(padded.Bytes.size(), 1u + 2 * 9);
    std::vector<Padded> back;
    BinaryReader in(padded.Bytes);
    ReadBinary(in, back);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].Small, -3);
    EXPECT_EQ(back[1].Value, 4);
    // The last value of the last item comes out right only if each field before it was read at its
    // packed size.
    EXPECT_EQ(back[1].Pair[1], 8);
}
