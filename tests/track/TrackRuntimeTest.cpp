/*
 * Checks spline travel and clamping, gate power, cached track length and render bounds against
 * small hand-built inputs with results that can be worked out on paper. The spline cases share one
 * two-point line, used open or closed. The component cases build a scene object inside an
 * edit-mode scope, set the fields directly, read the result and then destroy the object
 * themselves.
 */
#include "framework/tandor/ComponentUtils.h"

#include "track/ChargedGate.h"
#include "track/SplineUtils.h"
#include "track/Track.h"
#include "track/TrackMesh.h"

#include "engine/core/fields/BinaryFields.h"
#include "engine/scene/EditMode.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

using Engine::Vector3;
using Tandor::SplineUtils;
using Dir = Engine::Spline::Directions;

namespace {
/// A straight 100-unit line, closed back to its start for the wrap cases.
Engine::Spline Line(bool closed) {
    // The handles lie on the line itself, ten units either side of each point, so the open version
    // stays straight and measures 100.
    std::vector<Engine::SplinePoint> points = {
        Engine::SplinePoint({0, 0, 0}, {0, 0, -10}, {0, 0, 10}),
        Engine::SplinePoint({0, 0, 100}, {0, 0, 90}, {0, 0, 110}),
    };
    return Engine::Spline(points, closed);
}
} // namespace

TEST(SplineUtils, TravelWrapsOnceOnAClosedLineOnlyWhenMoreThanAUnitIsLeft) {
    const Engine::Spline open = Line(false), closed = Line(true);
    const float whole = closed.Length();
    const double from = 0.9;
    // Distance left from 0.9 to the end. Adding 5 leaves more than a unit over, so travel wraps
    // and lands 5 units past the start; adding 1 does not exceed the limit and stops at 1.0.
    const float toEnd = closed.CalculateLength(from, 1);
    EXPECT_NEAR(closed.CalculateLength(0, SplineUtils::TravelDistance(closed, from, toEnd + 5, Dir::Forward)),
                5, 0.05f);
    EXPECT_EQ(SplineUtils::TravelDistance(closed, from, toEnd + 1, Dir::Forward), 1.0);
    EXPECT_EQ(SplineUtils::TravelDistance(open, from, toEnd + 5, Dir::Forward), 1.0);
    // Equal positions are 0 apart, not a lap. A target just behind costs nearly the whole lap, and
    // the 2% tolerance covers the missing 0.01.
    EXPECT_NEAR(SplineUtils::GetDistanceTo(closed, 0.5, 0.5, Dir::Forward), 0, 1e-4f);
    EXPECT_NEAR(SplineUtils::GetDistanceTo(closed, 0.5, 0.49, Dir::Forward), whole, whole * 0.02f);
    EXPECT_NEAR(SplineUtils::GetDistanceTo(open, -3, 7, Dir::Forward), open.Length(), 1e-3f) << "clamped";
    // Starts as Backward so that the check can only pass if the call writes to it.
    Dir way = Dir::Backward;
    SplineUtils::ShortestDistanceTo(closed, 0.25, 0.25, way);
    EXPECT_EQ(way, Dir::Forward) << "a tie goes forward";
}

TEST(SplineUtils, ClampToTrackKeepsACarOnTheRoad) {
    Engine::SplineSample s;
    s.Width = 12;
    const Engine::Bounds car({0, 0.5f, 0}, {2, 1, 4});
    // Half the road is 6 and half the car is 1, so x stops at 5. The z of the offset is dropped.
    EXPECT_EQ(SplineUtils::ClampToTrack(s, {10, 1, 3}, car), Vector3(5, 1, 0));
    EXPECT_EQ(SplineUtils::ClampToTrack(s, {-1, -2, 0}, car), Vector3(-1, 0.5f, 0));
    // Here 0.5 - 1 gives an upper bound of -0.5 and a lower one of 0.5: -3 is under the lower and
    // becomes 0.5, 1 is over the upper and becomes -0.5.
    s.Width = 1; // the car is wider than the road: the bounds swap and the upper one wins
    EXPECT_EQ(SplineUtils::ClampToTrack(s, {-3, 1, 0}, car).x, 0.5f);
    EXPECT_EQ(SplineUtils::ClampToTrack(s, {1, 1, 0}, car).x, -0.5f);
}

TEST(ChargedGate, PowerIsUnclampedAndAZeroMaximumIsRefusedOnLoad) {
    Engine::EditMode::Scope edit;
    Engine::SceneObject& object = Engine::SceneObject::Create("gate");
    auto& gate = object.AddComponent<Tandor::ChargedGate>();
    gate.MinChargeBoostKPH = 20;
    gate.FullChargeBoostKPH = 60;
    gate.MaxChargeValue = 3;
    // Power runs from 20 to 60 over a charge of 3, so 1.5 gives 20 + 0.5 * 40 = 40, and 4.5
    // carries on past full to 80.
    const std::pair<float, float> table[] = {{0, 20}, {1.5f, 40}, {4.5f, 80}};
    for (auto [charge, power] : table) {
        gate.SetCharge(charge);
        EXPECT_FLOAT_EQ(gate.GetGatePower(), power);
    }
    gate.MaxChargeValue = 0;
    EXPECT_THROW(gate.OnAfterDeserialize(), std::invalid_argument);
    // NaN compares false with everything, so a plain "<= 0" test would let it through.
    gate.MaxChargeValue = std::nanf("");
    EXPECT_THROW(gate.OnAfterDeserialize(), std::invalid_argument);
    Engine::Object::DestroyImmediate(&object);
}

TEST(Track, TheLengthIsComputedOnceAndMinusOneWithoutALine) {
    Engine::EditMode::Scope edit;
    Engine::SceneObject& object = Engine::SceneObject::Create("track");
    auto& track = object.AddComponent<Tandor::Track>();
    EXPECT_EQ(track.NavigationSplineLength(), -1);
    auto& line = object.AddComponent<Tandor::SplineComponent>();
    line.Spline = Line(false);
    // The earlier -1 must not be cached, or the line assigned here would never be measured.
    track.NavigationSpline = &line;
    const float length = track.NavigationSplineLength();
    EXPECT_NEAR(length, 100, 0.01f);
    line.Spline = Engine::Spline();
    EXPECT_EQ(track.NavigationSplineLength(), length) << "cached";
    Engine::Object::DestroyImmediate(&object);
}

// The dressing rules measure segment pieces by what they draw: a track mesh reports its box, and
// an object without one is only a point.
TEST(TrackMesh, TheSharedRenderBoundsSeeWhatATrackMeshDraws) {
    Engine::EditMode::Scope edit;
    Engine::SceneObject& root = Engine::SceneObject::Create("piece");
    Engine::SceneObject& child = Engine::SceneObject::Create("pillar", &root);
    // The mesh box reaches x = 2 in the child's space, so the shared box ends at 10 + 2 = 12.
    // Without the root's own point it would begin at x = 10.
    child.GetTransform().SetPosition({10, 0, 0});
    child.AddComponent<Tandor::TrackMesh>().Positions = {{0, 0, 0}, {2, 3, 1}};
    const Engine::Bounds b = Tandor::ComponentUtils::GetRenderBounds(root);
    EXPECT_EQ(b.Min(), Vector3(0, 0, 0)) << "the piece's own position counts";
    EXPECT_EQ(b.Max(), Vector3(12, 3, 1));
    Engine::Object::DestroyImmediate(&root);
}
