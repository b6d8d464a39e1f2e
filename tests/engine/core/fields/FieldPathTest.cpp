/*
 * Checks that a text path leads FindFieldValue to the member itself, by comparing addresses rather
 * than values. The Gate is filled through ContentReader first, so its lists, map, optional and
 * owned shape have contents to step into.
 */
#include "engine/core/fields/FieldPath.h"
#include "SampleTypes.h"
#include "engine/core/fields/ContentReader.h"

#include <gtest/gtest.h>

using namespace FieldSamples;

TEST(FieldPath, FindsValuesThroughListsMapsOptionalsAndOwnedMembers) {
    Gate gate;
    ContentReader().Read(ParseYaml(R"(
{Limit: 3, Scores: {zeta: 7}, Children: [{Label: a}, {Label: b, Offset: [1, 2, 3]}], Form: {Type: Circle, Radius: 5}}
)",
                                   "g.yaml"),
                         gate);
    const FieldTableBase& table = FieldTable<Gate>::Instance();
    EXPECT_EQ(FindFieldValue(&gate, table, "Children[1].Label").Value, &gate.Children[1].Label);
    EXPECT_EQ(FindFieldValue(&gate, table, "Children[1].Offset.y").Value, &gate.Children[1].Offset.y);
    EXPECT_EQ(FindFieldValue(&gate, table, "Scores[zeta]").Value, &gate.Scores.begin().value());
    // An optional needs no syntax of its own in the path: the result points at the float inside
    // it.
    EXPECT_EQ(FindFieldValue(&gate, table, "Limit").Value, &*gate.Limit);
    FieldValue radius = FindFieldValue(&gate, table, "Form.Radius");
    // Radius is not a member of Shape, so the path has to follow the object's actual type.
    EXPECT_EQ(radius.Value, &static_cast<Circle&>(*gate.Form).Radius);
    EXPECT_EQ(radius.Type->Name, "float");
    // Bad indexes, absent keys, unknown members, a step into a plain number and an unclosed
    // bracket all give a null Value.
    for (const char* nowhere :
         {"Children[2].Label", "Children[x]", "Scores[alpha]", "Form.Side", "Lane.x", "Nope", "Children[0"})
        EXPECT_EQ(FindFieldValue(&gate, table, nowhere).Value, nullptr) << nowhere;
}
