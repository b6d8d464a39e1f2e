#include "engine/core/SplineFollower.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;
using Types = SplineTrigger::Types;

namespace {
// A straight 100-unit line along +z: percent p is at z = 100 p.
Spline Line() {
    return Spline({SplinePoint::Smooth({0, 0, 0}, {0, 0, 10}), SplinePoint::Smooth({0, 0, 100}, {0, 0, 10})});
}
} // namespace

TEST(SplineTracer, TriggersFireInPassingOrderAndHonourTheirType) {
    Spline line = Line();
    SplineTracer tracer(&line);
    std::string log;
    auto note = [&](const char* what) { return [&log, what](SplineTracer&) { log += what; }; };
    tracer.AddTrigger(0.6, note("b"));
    tracer.AddTrigger(0.3, note("a"));
    tracer.AddTrigger(0.5, note("f"), Types::Forward);
    tracer.AddTrigger(0.4, note("r"), Types::Backward);
    SplineTrigger& once = tracer.AddTrigger(0.2, note("o"));
    once.WorkOnce = true;

    tracer.SetPercent(0.6); // lands exactly on b: it fires
    EXPECT_EQ(log, "oafb");
    log.clear();
    tracer.SetPercent(0.0); // back over b? no: b sits at the start of this move
    EXPECT_EQ(log, "ra");
    log.clear();
    tracer.SetPercent(1.0);
    EXPECT_EQ(log, "afb"); // the once-only trigger is spent
    EXPECT_FALSE(once.Enabled);
    log.clear();
    tracer.SetPercent(0.0, false);
    EXPECT_EQ(log, "");
}

TEST(SplineTracer, CallbacksMaySwitchOffLaterTriggersAndAddNewOnes) {
    Spline line = Line();
    SplineTracer tracer(&line);
    int fired = 0;
    SplineTrigger* second = nullptr;
    tracer.AddTrigger(0.1, [&](SplineTracer& t) {
        ++fired;
        second->Enabled = false;
        t.AddTrigger(0.15, [&](SplineTracer&) { ++fired; }); // not passed in this move
    });
    second = &tracer.AddTrigger(0.2, [&](SplineTracer&) { fired += 100; });
    tracer.SetPercent(0.5);
    EXPECT_EQ(fired, 1);
    tracer.SetPercent(0.0);
    EXPECT_EQ(fired, 3);
}

TEST(SplineFollower, EndsClampLoopOrTurn) {
    Spline line = Line();
    SplineFollower f(&line);
    int ends = 0, starts = 0;
    f.OnEndReached = [&](SplineFollower&) { ++ends; };
    f.OnBeginningReached = [&](SplineFollower&) { ++starts; };

    f.Move(30);
    EXPECT_NEAR(f.GetPercent(), 0.3, 1e-6);
    f.Move(500);
    EXPECT_EQ(f.GetPercent(), 1.0);
    f.Move(5); // parked at the end: no second arrival
    EXPECT_EQ(ends, 1);

    f.WrapMode = SplineFollower::WrapModes::Loop;
    int lapTrigger = 0;
    f.AddTrigger(0.0, [&](SplineTracer&) { ++lapTrigger; });
    f.SetPercent(0.9);
    f.Move(25); // 10 to the end, 15 more from the start
    EXPECT_NEAR(f.GetPercent(), 0.15, 1e-5);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(lapTrigger, 1);
    f.Move(-20);
    EXPECT_NEAR(f.GetPercent(), 0.95, 1e-5);
    EXPECT_EQ(starts, 1);

    f.WrapMode = SplineFollower::WrapModes::PingPong;
    f.Move(15); // 5 to the end, 10 back
    EXPECT_NEAR(f.GetPercent(), 0.9, 1e-5);
    EXPECT_EQ(f.Direction, Spline::Directions::Backward);
    f.Speed = 20;
    f.Update(0.5f); // 10 further back
    EXPECT_NEAR(f.GetPercent(), 0.8, 1e-5);

    // Riding it: offset in the sample's frame, facing the way of travel.
    f.Offset = {2, 1, 0};
    EXPECT_EQ(f.Position(), Vector3(2, 1, 80));
    EXPECT_EQ(f.Rotation() * Vector3::Forward(), Vector3::Back());

    SplineFollower lost;
    lost.Move(10); // no spline: nothing happens
    EXPECT_EQ(lost.GetPercent(), 0.0);
}
