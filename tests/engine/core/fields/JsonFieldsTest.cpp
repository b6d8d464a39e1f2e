/*
 * Checks the JSON form of described types: writing with ToJson, reading back with FromJson, and
 * the path and text carried by JsonError. SampleGate builds a Gate from YAML, and the round trip
 * compares JSON text with JSON text, which covers field order as well as values. Later tests read
 * partial objects, work through a registered table without naming the type, and check that the
 * serialisation hooks run.
 */
#include "engine/core/fields/JsonFields.h"
#include "SampleTypes.h"
#include "engine/core/fields/ContentReader.h"
#include "engine/core/fields/FieldCopy.h"

#include <gtest/gtest.h>

using namespace FieldSamples;

namespace {

// The values sit at awkward spots: 65535 is the largest uint16, infinity has no JSON number, the
// label needs escaping, and zeta before alpha would reveal a sorted map.
Gate SampleGate() {
    Gate gate;
    ContentReader().Read(ParseYaml(R"(
ChargeType: ChargeDistance
MaxChargeValue: 0.1
Lane: -3
Count: 65535
Label: "quote \" and ü"
Offset: [1, 2, 3]
Points: [[1, 2]]
Limit: .inf
Scores: {zeta: 1, alpha: 2}
Children: [{Label: inner}]
Form: {Type: Circle, Radius: 2}
)",
                                   "sample.yaml"),
                         gate);
    return gate;
}

} // namespace

TEST(JsonFields, RoundTripsKeepingFieldAndInsertionOrder) {
    std::string json = ToJson(SampleGate());
    Gate back;
    FromJson(json, back);
    EXPECT_EQ(ToJson(back), json);
    // Listed field order, map insertion order, enums as numbers, floats in their shortest form.
    EXPECT_TRUE(json.starts_with(R"({"ChargeType":5,"MaxChargeValue":0.1,"Lane":-3,"Count":65535,)")) << json;
    EXPECT_NE(json.find(R"("Limit":"Infinity","Scores":{"zeta":1,"alpha":2})"), std::string::npos) << json;
    // Type comes first, then the base class field Scale, because Circle describes its base before
    // its own Radius.
    EXPECT_NE(json.find(R"("Form":{"Type":"Circle","Scale":1.0,"Radius":2.0})"), std::string::npos) << json;
    ASSERT_NE(dynamic_cast<Circle*>(back.Form.get()), nullptr);
    EXPECT_EQ(back.Label, "quote \" and ü");
}

TEST(JsonFields, ReadsOnlyTheMembersPresent) {
    Gate gate = SampleGate();
    // Enums are written as numbers but are accepted by name too. Offset names only y, so x and z
    // keep 1 and 3, and the unknown member is passed over by default.
    FromJson(R"({"Lane": 4, "ChargeType": "ChargeTime", "Offset": {"y": 9}, "NotAField": 1})", gate);
    EXPECT_EQ(gate.Lane, 4);
    EXPECT_EQ(gate.ChargeType, Gate::ChargeTypes::ChargeTime);
    EXPECT_EQ(gate.Offset, Vector3(1, 9, 3));
    EXPECT_EQ(gate.Label, "quote \" and ü");
    EXPECT_EQ(gate.Children.size(), 1u);
}

TEST(JsonFields, ErrorsNameThePath) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"Children": [{}, {"Lane": 300}]})", "Children[1].Lane: 300 does not fit in int8"},
        {R"({"Enabled": 1})", "Enabled: expected true or false, found 1"},
        {R"({"ChargeType": 3})", "ChargeType: 3 is not a value of ChargeTypes"},
        {R"({"Triple": [1]})", "Triple: expected 3 items, found 1"},
        {R"({"Form": {"Type": "Gate"}})", "Form: \"Gate\" is not a registered kind of Shape"},
        {R"({"Lane": )", "the text is not valid JSON"},
    };
    for (const Case& c : cases) {
        Gate gate;
        try {
            FromJson(c.json, gate);
            ADD_FAILURE() << c.json;
        } catch (const JsonError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    Gate gate;
    // Unknown members are an error only when this option is set.
    EXPECT_THROW(FromJson(R"({"Lanes": 1})", gate, {.RejectUnknownFields = true}), JsonError);
}

TEST(JsonFields, ObjectsKnownOnlyByTheirRegisteredType) {
    Circle circle;
    circle.Radius = 3;
    Shape& shape = circle;
    // Shape is polymorphic, so typeid on the reference gives Circle, the real type, and the lookup
    // finds Circle's table.
    const TypeRegistry::Entry* entry = TypeRegistry::Instance().Find(typeid(shape));
    ASSERT_NE(entry, nullptr);
    // Casting to void* gives the address of the complete object, which is what Circle's table must
    // be paired with; a base class address need not be the same.
    void* object = dynamic_cast<void*>(&shape);
    // The caller already supplies the table, so no Type entry is written, unlike for an owned
    // Form.
    EXPECT_EQ(ToJson(object, *entry->Table), R"({"Scale":1.0,"Radius":3.0})");
    FromJson(R"({"Radius": 4})", object, *entry->Table);
    EXPECT_EQ(circle.Radius, 4);
}

namespace {

/// Keeps a typed copy of a field in step the way typed request forms do.
struct Typed {
    int Base = 0;
    int TypedValue = 0; ///< Not a field: set from Base after reading, copied into it before writing.
    void OnBeforeSerialize() { Base = TypedValue; }
    void OnAfterDeserialize() { TypedValue = Base; }
    static void Describe(FieldTable<Typed>& fields) { fields.Add("Base", &Typed::Base); }
};

} // namespace

TEST(JsonFields, SerialisationHooksRunAroundEveryFormat) {
    Typed typed;
    typed.TypedValue = 7;
    // Base is still 0 before this call, so the 7 shows that the hook ran ahead of writing.
    EXPECT_EQ(ToJson(typed), R"({"Base":7})");
    Typed read;
    FromJson(R"({"Base": 9})", read);
    EXPECT_EQ(read.TypedValue, 9);
    Typed copy;
    CopyFields(copy, typed);
    // TypedValue is not described, so the 7 can reach the copy only through Base and the hook that
    // runs after reading.
    EXPECT_EQ(copy.TypedValue, 7);
}
