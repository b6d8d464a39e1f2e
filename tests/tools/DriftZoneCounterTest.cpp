/*
 * Plays short scripted passes to a DriftZoneCounter and compares its completed and failed totals
 * with the expected ones. The fixture builds a car and four tagged trigger shapes, then raises the
 * car's own trigger event by hand, so no physics simulation has to run. Within a script step the
 * drift flag, the trigger and the wall hit are set first, and the counter then takes one step over
 * them.
 */
#include "tools/DriftZoneCounter.h"

#include "physics/shapes/BoxShape.h"
#include "race/vehicle/MuscleCar.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"

#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tandor::Tools {
namespace {

/// One step of a scripted pass: a trigger the car enters (empty for none), whether it drifts
/// during the step, and whether it touches a wall.
struct Step {
    std::string Trigger;
    // With these defaults {"DriftZoneStart"} is a drifting step without a wall hit, so a case
    // spells out just what differs.
    bool Drifting = true;
    bool Wall = false;
};

struct Case {
    const char* Name;
    std::vector<Step> Steps;
    int Completed;
    int Failed;
};

class DriftZoneCounterTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        mCar = MuscleCar::Create({}, Engine::Quaternion::Identity());
        for (const char* tag : {"DriftZoneStart", "DriftZoneEnd", "SpeedBoostCharged", "SpeedBoostLow"}) {
            Engine::SceneObject& o = Engine::SceneObject::Create(tag);
            o.Tag = tag;
            // Both vectors grow together, so the shape at index i belongs to the trigger at index
            // i, which Enter relies on.
            mTriggers.push_back(&o);
            mShapes.push_back(&o.AddComponent<BoxShape>());
        }
    }
    void TearDown() override {
        for (Engine::SceneObject* o : mTriggers)
            Engine::Object::DestroyImmediate(o);
        Engine::Object::DestroyImmediate(mCar.Object);
    }
    // The tag must be one from SetUp: an unknown one raises no event and reports no failure.
    void Enter(const std::string& tag) {
        for (size_t i = 0; i < mTriggers.size(); ++i)
            if (mTriggers[i]->Tag == tag) mCar.Physics->TriggerStarted.Invoke(*mShapes[i]);
    }

    MuscleCar mCar;
    std::vector<Engine::SceneObject*> mTriggers;
    std::vector<CollisionShape*> mShapes;
};

TEST_P(DriftZoneCounterTest, ScoresAPassAsTheRaceDoes) {
    const Case& c = GetParam();
    DriftZoneCounter counter(*mCar.Physics);
    for (const Step& step : c.Steps) {
        // Set before the trigger is raised, so that code reacting to the event already sees this
        // step's drift state.
        mCar.Controller->Drifting = step.Drifting;
        if (!step.Trigger.empty()) Enter(step.Trigger);
        if (step.Wall) ++mCar.Physics->WallHits;
        counter.Step();
    }
    EXPECT_EQ(counter.Completed, c.Completed);
    EXPECT_EQ(counter.Failed, c.Failed);
}

// In TwoZones the first and third passes drift from start to end and the second enters straight,
// giving 2 completed and 1 failed. WallOutsideDoesNotCount has a hit total of 1 before its zone
// starts and still completes, so the total alone must not fail a pass.
INSTANTIATE_TEST_SUITE_P(
    Passes, DriftZoneCounterTest,
    ::testing::Values(
        Case{"DriftedThrough", {{"DriftZoneStart"}, {""}, {"DriftZoneEnd"}}, 1, 0},
        Case{"EnteredStraight", {{"DriftZoneStart", false}, {""}, {"DriftZoneEnd"}}, 0, 1},
        Case{"LetGoInside", {{"DriftZoneStart"}, {"", false}, {"", true}, {"DriftZoneEnd"}}, 0, 1},
        Case{"WallInside", {{"DriftZoneStart"}, {"", true, true}, {"DriftZoneEnd"}}, 0, 1},
        Case{"WallOutsideDoesNotCount", {{"", true, true}, {"DriftZoneStart"}, {"DriftZoneEnd"}}, 1, 0},
        Case{"GateEndsTheZoneUncounted", {{"DriftZoneStart"}, {"SpeedBoostCharged"}, {"DriftZoneEnd"}}, 0, 0},
        Case{"EndWithoutStart", {{"DriftZoneEnd"}, {"SpeedBoostLow"}}, 0, 0},
        Case{"TwoZones",
             {{"DriftZoneStart"},
              {"DriftZoneEnd"},
              {"DriftZoneStart", false},
              {"DriftZoneEnd"},
              {"DriftZoneStart"},
              {"DriftZoneEnd"}},
             2,
             1}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Tandor::Tools
