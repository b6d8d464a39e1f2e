/*
 * Exercises PowerTrain and BoostTracker on their own, with no car body or scene. A power train is
 * given speed curves and reset, then Simulate takes the current speed in m/s, the throttle and the
 * step length, after which gear, acceleration or RPM is read back. Acceleration() is the change of
 * speed for that one step, so a caller adds it to its speed as it is. The boost tests cover the
 * tracker's slots as well as the timer of a single entry.
 */
#include "race/vehicle/PowerTrain.h"
#include "race/vehicle/BoostTracker.h"

#include "framework/SpeedUnit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tandor {
namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;

/// Piecewise linear: 0 → 0, 2 s → 100 km/h, 6 s → 220 km/h.
AnimationCurve TestSpeedCurve() {
    // The last two numbers of a key are its slopes in and out. They equal the slopes of the
    // straight segments, 100 / 2 = 50 and (220 - 100) / 4 = 30, which keeps the curve from bending
    // between keys.
    return AnimationCurve({Keyframe(0, 0, 50, 50), Keyframe(2, 100, 50, 30), Keyframe(6, 220, 30, 30)});
}

PowerTrain MakePowerTrain() {
    PowerTrain train;
    train.SpeedCurve = TestSpeedCurve();
    train.ReversingSpeedCurve = AnimationCurve({Keyframe(0, 0, 10, 10), Keyframe(3, 30, 10, 10)});
    train.Reset();
    return train;
}

float Mps(float kph) {
    return SpeedUnit::KPHtoMPS(kph);
}

// A speed exactly on a threshold stays in the lower gear: 100 km/h is still first and 100.5 is
// second. One Simulate call can jump several gears, as 211 km/h goes from first straight to
// fourth. Gears 5 and 6 can be set by hand, but even 400 km/h does not select them.
TEST(PowerTrain, GearsFollowStrictThresholdsAndNeverReachTheLastTwo) {
    struct Case {
        float Kph;
        int Gear;
    };
    for (Case c : {Case{0, 1}, Case{100, 1}, Case{100.5f, 2}, Case{160, 2}, Case{161, 3}, Case{211, 4},
                   Case{400, 4}, Case{-300, 1}}) {
        // A new train for each case, so that no gear carries over from the case before.
        PowerTrain train = MakePowerTrain();
        train.Simulate(Mps(c.Kph), 1, 1.0f / 120);
        EXPECT_EQ(train.CurrentGear(), c.Gear) << c.Kph << " km/h";
    }
    PowerTrain train = MakePowerTrain();
    train.SetCurrentGear(99);
    EXPECT_EQ(train.CurrentGear(), 6);
    train.SetCurrentGear(-3);
    EXPECT_EQ(train.CurrentGear(), 0);
}

TEST(PowerTrain, FullThrottleFollowsTheSpeedCurve) {
    PowerTrain train = MakePowerTrain();
    float speed = 0;
    const float dt = 1.0f / 120;
    for (int step = 0; step < 4 * 120; ++step) {
        train.Simulate(speed, 1, dt);
        // No factor of dt here: the step length already went into Simulate.
        speed += train.Acceleration();
    }
    // After 4 s the curve is at 100 + 2/4 × 120 = 160 km/h.
    EXPECT_NEAR(SpeedUnit::MPStoKPH(speed), 160, 0.5f);
}

// 220 km/h is the curve's last key. Beyond it the drive is zero, not negative, so the power train
// does not slow a car that is going too fast.
TEST(PowerTrain, NoDriveAtTopSpeedAndFromStandstillWhenRollingBackwards) {
    PowerTrain train = MakePowerTrain();
    train.Simulate(Mps(220), 1, 1.0f / 120);
    EXPECT_EQ(train.Acceleration(), 0);
    train.Simulate(Mps(260), 1, 1.0f / 120);
    EXPECT_EQ(train.Acceleration(), 0);

    // Rolling backwards in a forward gear drives as from rest: the curve's first step.
    PowerTrain rolling = MakePowerTrain();
    rolling.Simulate(Mps(-20), 1, 0.1f);
    PowerTrain standing = MakePowerTrain();
    standing.Simulate(0, 1, 0.1f);
    EXPECT_GT(standing.Acceleration(), 0);
    EXPECT_FLOAT_EQ(rolling.Acceleration(), standing.Acceleration());
}

// Gear 0 is reverse. The throttle stays positive and the gear gives the push its sign; at -30 km/h
// the car has reached the last key of the reversing curve. Simulating from standstill must not
// shift back into first.
TEST(PowerTrain, ReverseDrivesBackwardsUpToItsOwnLimit) {
    PowerTrain train = MakePowerTrain();
    train.SetCurrentGear(0);
    train.Simulate(0, 1, 0.1f);
    EXPECT_LT(train.Acceleration(), 0);
    EXPECT_EQ(train.CurrentGear(), 0);
    train.Simulate(Mps(-30), 1, 0.1f);
    EXPECT_EQ(train.Acceleration(), 0);
}

TEST(PowerTrain, EmptyOrSingleKeyCurvesGiveNoDriveAndNoNaN) {
    PowerTrain train;
    train.Reset();
    train.Simulate(0, 1, 1.0f / 120);
    EXPECT_EQ(train.Acceleration(), 0);
    EXPECT_EQ(train.MaximumSpeed(), 0);
    EXPECT_TRUE(std::isfinite(train.RPM()));
    // A single key has a value but no slope, so there is neither drive nor a time to find for a
    // given speed.
    train.SpeedCurve = AnimationCurve({Keyframe(0, 50)});
    train.Simulate(0, 1, 1.0f / 120);
    EXPECT_EQ(train.Acceleration(), 0);
    EXPECT_FALSE(PowerTrain::FindSpeedCurveTime(train.SpeedCurve, 10));
}

// Looks the curve up backwards, from speed to time: 160 km/h lies 60 above the middle key, and 60
// / 30 puts it 2 s after that key, at 4 s. Speeds outside the curve give the time of its first or
// last key.
TEST(PowerTrain, SpeedCurveTimeInterpolatesAndClamps) {
    AnimationCurve curve = TestSpeedCurve();
    EXPECT_FLOAT_EQ(*PowerTrain::FindSpeedCurveTime(curve, 50), 1);
    EXPECT_FLOAT_EQ(*PowerTrain::FindSpeedCurveTime(curve, 160), 4);
    EXPECT_FLOAT_EQ(*PowerTrain::FindSpeedCurveTime(curve, -5), 0);
    EXPECT_FLOAT_EQ(*PowerTrain::FindSpeedCurveTime(curve, 900), 6);
}

TEST(PowerTrain, RpmClimbsWithSpeedAndResetsToIdleAtOnce) {
    PowerTrain train = MakePowerTrain();
    for (int i = 0; i < 240; ++i)
        train.Simulate(Mps(90), 1, 1.0f / 120);
    EXPECT_GT(train.RPM(), 5000);
    EXPECT_LE(train.RPM(), train.MaxRPM);
    EXPECT_GT(train.NormalisedRPM(), 0.6f);
    train.Reset();
    EXPECT_EQ(train.RPM(), train.MinRPM);
    EXPECT_EQ(train.NormalisedRPM(), 0);
    EXPECT_EQ(train.CurrentGear(), 1);
}

TEST(BoostTracker, FiveSlotsRunAtOnceAndASixthIsRefused) {
    BoostTracker boosts;
    for (int i = 0; i < BoostTracker::MaxBoostCount; ++i)
        EXPECT_TRUE(boosts.TryStartBoost(36, 2));
    EXPECT_FALSE(boosts.TryStartBoost(36, 2));
    // 36 km/h = 10 m/s over 2 s, five times.
    EXPECT_FLOAT_EQ(boosts.TotalAcceleration(), 25);
    boosts.Reset();
    EXPECT_FALSE(boosts.AnyActive());
}

// True here does not mean that a boost is running: a boost with no speed or no duration is
// accepted and dropped. False is what a full tracker answers.
TEST(BoostTracker, DegenerateBoostsTakeNoSlot) {
    BoostTracker boosts;
    EXPECT_TRUE(boosts.TryStartBoost(0, 2));
    EXPECT_TRUE(boosts.TryStartBoost(-10, 2));
    EXPECT_TRUE(boosts.TryStartBoost(10, 0));
    EXPECT_FALSE(boosts.AnyActive());
}

TEST(BoostTracker, TimerRunsDownAndStopsAtZero) {
    BoostTracker::Entry entry;
    entry.Start(18, 0.5f);
    EXPECT_FLOAT_EQ(entry.AccelerationMPS, 10);
    // 0.5 s is 60 steps, so after 59 about one step is left. The five further steps run past the
    // end, where the timer has to stop at exactly 0.
    for (int i = 0; i < 59; ++i)
        entry.Update(1.0f / 120);
    EXPECT_TRUE(entry.Active());
    for (int i = 0; i < 5; ++i)
        entry.Update(1.0f / 120);
    EXPECT_FALSE(entry.Active());
    EXPECT_EQ(entry.Timer, 0);
    entry.Timer = -1;
    entry.Update(1.0f / 120);
    EXPECT_EQ(entry.Timer, 0);
}

} // namespace
} // namespace Tandor
