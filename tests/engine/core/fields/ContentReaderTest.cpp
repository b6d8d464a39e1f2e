/*
 * Feeds short YAML texts through ContentReader into the sample Gate type and compares the
 * resulting members, or the text of the ContentError that was thrown. Most cases go through
 * ReadGate, which names its document gate.yaml, so that name opens the expected messages. Reading
 * a second document into the same object shows how overrides behave. CheckRequiredFields is a
 * separate step, called on an object that has already been read. AnimationCurve stands in for
 * engine types that have a compact list notation.
 */
#include "engine/core/fields/ContentReader.h"
#include "SampleTypes.h"
#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>

using namespace FieldSamples;

namespace {

// Starts from a default Gate, so a key missing from the text leaves that member at its initial
// value. A ContentError passes through to the caller.
Gate ReadGate(const std::string& yaml) {
    Gate gate;
    ContentReader().Read(ParseYaml(yaml, "gate.yaml"), gate);
    return gate;
}

} // namespace

TEST(ContentReader, ReadsEveryFieldKind) {
    Gate gate = ReadGate(R"(
ChargeType: ChargeDistance
MaxChargeValue: 2.5
Lane: -3
Count: 0x10
Precise: 1e-9
Enabled: false
Label: "007"
Offset: [1, 2, 3]
Tint: "#FF000080"
Points: [[1, 2], {x: 3, y: 4}]
Triple: [7, 8, 9]
Limit: 4
Scores: {b: 2, a: 1}
Children:
  - {Label: inner, ChargeType: 5}
Form: {Type: Circle, Radius: 2, Scale: 3}
)");
    EXPECT_EQ(gate.ChargeType, Gate::ChargeTypes::ChargeDistance);
    EXPECT_EQ(gate.MaxChargeValue, 2.5f);
    EXPECT_EQ(gate.Lane, -3);
    EXPECT_EQ(gate.Count, 16);
    EXPECT_DOUBLE_EQ(gate.Precise, 1e-9);
    EXPECT_FALSE(gate.Enabled);
    // The quotes keep the value as text, so the leading zeros survive.
    EXPECT_EQ(gate.Label, "007");
    EXPECT_EQ(gate.Offset, Vector3(1, 2, 3));
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502. The
    // tolerance absorbs float rounding.
    EXPECT_NEAR(gate.Tint.a, 128 / 255.0f, 1e-6f);
    ASSERT_EQ(gate.Points.size(), 2u);
    // The first point is written as a list and the second as a map; both notations fill a Vector2.
    EXPECT_EQ(gate.Points[1], Vector2(3, 4));
    EXPECT_EQ(gate.Triple[2], 9);
    EXPECT_EQ(gate.Limit, 4.0f);
    EXPECT_EQ(gate.Scores.at("b"), 2);
    ASSERT_EQ(gate.Children.size(), 1u);
    // ChargeDistance has the value 5, so the number 5 selects it just as the name does.
    EXPECT_EQ(gate.Children[0].ChargeType, Gate::ChargeTypes::ChargeDistance);
    // Form is declared as a Shape pointer. The Type entry in the YAML decides which class is
    // created, and the cast checks that it really is a Circle.
    auto* circle = dynamic_cast<Circle*>(gate.Form.get());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->Radius, 2);
    EXPECT_EQ(circle->Scale, 3);
}

TEST(ContentReader, OverridesLeaveUnnamedFieldsAlone) {
    Gate gate = ReadGate("{Label: a, MaxChargeValue: 3, Limit: 1, Form: {Type: Circle, Radius: 2}}");
    // A null (~) empties the optional, whereas leaving the key out would keep its 1. Form has no
    // Type entry here, so the read goes into the shape that already exists.
    ContentReader().Read(ParseYaml("{MaxChargeValue: 4, Limit: ~, Form: {Scale: 5}}", "override.yaml"), gate);
    EXPECT_EQ(gate.Label, "a");
    EXPECT_EQ(gate.MaxChargeValue, 4);
    EXPECT_FALSE(gate.Limit);
    // The owned shape keeps its type and radius; only its scale is overridden.
    auto* circle = dynamic_cast<Circle*>(gate.Form.get());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->Radius, 2);
    EXPECT_EQ(circle->Scale, 5);
}

TEST(ContentReader, ErrorsNameFileAndLine) {
    struct Case {
        const char* yaml;
        const char* message;
    };
    const Case cases[] = {
        {"Label: x\nMaxChargeValu: 2\n",
         "gate.yaml:2: unknown field MaxChargeValu in Gate (did you mean MaxChargeValue?)"},
        {"Label: x\nLane: 200\n", "gate.yaml:2: 200 does not fit in int8"},
        {"Count: -1\n", "gate.yaml:1: -1 does not fit in uint16"},
        {"\n\nMaxChargeValue: fast\n", "gate.yaml:3: expected a number, found the text \"fast\""},
        {"ChargeType: ChargeSpeed\n",
         "gate.yaml:1: ChargeSpeed is not a value of ChargeTypes (ChargeTime, ChargeDistance)"},
        {"ChargeType: 2\n", "gate.yaml:1: 2 is not a value of ChargeTypes (ChargeTime, ChargeDistance)"},
        {"Triple: [1, 2]\n", "gate.yaml:1: expected 3 items, found 2"},
        {"Enabled: maybe\n", "gate.yaml:1: expected true or false, found the text \"maybe\""},
        {"Offset: [1, 2, 3, 4]\n", "gate.yaml:1: Vector3 has 3 fields, the list gives 4"},
        {"Form: {Type: Square}\n", "gate.yaml:1: unknown type Square"},
        {"Form: {Type: Gate}\n", "gate.yaml:1: Gate is not a kind of Shape"},
        {"Label: a\nLabel: b\n", "gate.yaml:2: the key Label appears twice in this map"},
        {"Children:\n  - Label: x\n    Offset: {x: 1, w: 2}\n", "gate.yaml:3: unknown field w in Vector3"},
        {"Points: [1, 2\n", "gate.yaml:2: "},
    };
    for (const Case& c : cases) {
        try {
            ReadGate(c.yaml);
            ADD_FAILURE() << "no error for " << c.yaml;
        } catch (const ContentError& e) {
            // Only as much of the error as the expected text is long gets compared. This lets the
            // unclosed list check just the file and line and leave the parser's wording open.
            EXPECT_EQ(std::string(e.what()).substr(0, std::strlen(c.message)), c.message) << c.yaml;
        }
    }
}

TEST(ContentReader, RequiredFieldsMustBeSet) {
    // Reading does not complain that the outer Label is missing. The child's Label is given but
    // empty, which still counts as not set.
    Gate gate = ReadGate("{Children: [{Label: ''}]}");
    // With the outer Label filled in, the child's is the one left to report.
    gate.Label = "outer";
    try {
        CheckRequiredFields(&gate, FieldTable<Gate>::Instance(),
                            {std::make_shared<std::string>("g.yaml"), 4, 1});
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "g.yaml:4: Gate.Children[0].Label is required but not set");
    }
}

TEST(ContentReader, CurvesReadFromCompactKeys) {
    AnimationCurve curve;
    // A key may list two or four numbers. The first two are time and value, as Evaluate(1) giving
    // 2 shows; the last is the outgoing tangent.
    ContentReader().Read(ParseYaml("{Keys: [[0, 0], [1, 2, 0.5, 0.5]], PostWrapMode: Loop}", "c.yaml"),
                         curve);
    ASSERT_EQ(curve.Keys.size(), 2u);
    EXPECT_EQ(curve.Keys[1].OutTangent, 0.5f);
    EXPECT_EQ(curve.PostWrapMode, AnimationCurve::WrapModes::Loop);
    EXPECT_EQ(curve.Evaluate(1), 2);
}
