/*
 * Exercises the race rules of one car: leaving the track, drift zones, charged gates and boosts,
 * finish and event triggers, reversing, and being put back on the road. Some tests call the rules
 * directly with triggers and controller values made by hand, so no physics step comes between
 * cause and result. Others start the race and step frames, because the car has to fall, settle or
 * be projected onto the line first. The rules read the car's state from the controller and write
 * their decisions back to it.
 */
#include "race/rules/RaceBehaviour.h"

#include "race/hub/RaceFixture.h"
#include "race/input/ControlScheme.h"
#include "track/ChargedGate.h"

#include "engine/scene/Transform.h"

#include <cmath>

namespace Tandor {
namespace {

/// The rules of the content's car on a real track, fed triggers made here.
class RaceBehaviourTest : public Testing::RaceFixture {
protected:
    void TearDown() override {
        // The triggers are created by the tests and not by the base fixture, so they are destroyed
        // here, before it takes down the race.
        for (Engine::SceneObject* trigger : mTriggers)
            Engine::Object::DestroyImmediate(trigger);
        RaceFixture::TearDown();
    }
    Engine::Component& Trigger(const std::string& tag, const std::string& name = "Trigger") {
        Engine::SceneObject& object = Engine::SceneObject::Create(name);
        object.Tag = tag;
        mTriggers.push_back(&object);
        // The rules are handed a component of the entered object and the transform serves for
        // that, so a trigger made here needs no collider.
        return object.GetTransform();
    }
    void Enter(const std::string& tag) { Rules().OnTriggerEnter(Trigger(tag)); }
    void WallHit() {
        // The hit is reported to the car and not to the rules, so the collision counts checked
        // later also show that the car passes it on.
        CollisionInfo info;
        info.PhysicsObjectType = PhysicsObjectTypes::Wall;
        Car().OnCollisionStart(info);
    }
    int RunningBoosts() {
        int count = 0;
        // An entry in the list need not be running, so only the active ones are counted.
        for (const BoostTracker::Entry& boost : Controller().Boosts().Boosts)
            count += boost.Active() ? 1 : 0;
        return count;
    }
    std::vector<Engine::SceneObject*> mTriggers;
};

TEST_F(RaceBehaviourTest, OffTrackAtTheThresholdsAndGraceTime) {
    struct Case {
        float Offset, Height;
        bool Off;
    };
    // The limits themselves still count as on the track: an offset of 1 or a height of -1 is
    // allowed, and only a value beyond them is off. The side limit is tried in both directions,
    // the height only downwards.
    for (const Case& c : {Case{1, 0, false}, Case{1.0001f, 0, true}, Case{-1.0001f, 0, true},
                          Case{0, -1, false}, Case{0, -1.01f, true}}) {
        Controller().NormalizedTrackOffset = c.Offset;
        Controller().TrackOffset.y = c.Height;
        Rules().PreTransformUpdateFixedUpdate();
        EXPECT_EQ(Rules().IsOffTrack, c.Off) << c.Offset << ", " << c.Height;
        // Clears the flag and the grace time used so far, so that no case inherits them from the
        // one before.
        Rules().Reset();
    }
    Controller().TrackOffset.y = 0;
    Controller().NormalizedTrackOffset = 2;
    Rules().PreTransformUpdateFixedUpdate();
    Rules().PreTransformUpdateFixedUpdate();
    EXPECT_NEAR(Rules().OffTrackTimeRemaining(), 1.5f - 2 * kStep, 1e-5f)
        << "one step per step inside the volume";
    Controller().NormalizedTrackOffset = 0;
    Rules().PreTransformUpdateFixedUpdate();
    EXPECT_FLOAT_EQ(Rules().OffTrackTimeRemaining(), 1.5f) << "back on the road, the grace is whole again";

    Controller().NormalizedTrackOffset = 2;
    // A small box a thousand units below leaves the car outside the volume. One step then uses up
    // the grace that would otherwise last 1.5 s.
    Rules().TrackBounds = Engine::Bounds({0, -1000, 0}, {1, 1, 1});
    Rules().PreTransformUpdateFixedUpdate();
    EXPECT_LE(Rules().OffTrackTimeRemaining(), 0) << "a car outside the reset volume has no grace left";
}

TEST_F(RaceBehaviourTest, ACarLyingOnItsSideCountsAsOffTheTrackOnceItIsStill) {
    // Laid on its side in the middle of the road, it falls, settles and stays there: on the road,
    // yet unable to drive on.
    const Engine::Transform& car = Car().GetTransform();
    // The car is rolled 90 degrees about the forward axis and lifted by 1.2 so that it starts
    // clear of the road, then falls from rest.
    Car().SnapTo(car.Position() + Engine::Vector3(0, 1.2f, 0),
                 car.Rotation() * Engine::Quaternion::AngleAxis(90, Engine::Vector3::Forward()),
                 SpeedUnit(0));
    mHub->StartRace();
    Frames(60, kStep); // half a second: still falling or rocking
    // Lying on its side is not enough by itself; the car also has to be still before it counts as
    // off the track.
    EXPECT_FALSE(Rules().IsOffTrack);
    EXPECT_LT(std::fabs(Controller().NormalizedTrackOffset), 0.5f);
    // Another 300 steps are 2.5 s, long enough for the car to come to rest and then run through
    // the 1.5 s of grace.
    Frames(300, kStep);
    EXPECT_FALSE(Controller().IsGrounded());
    EXPECT_TRUE(Rules().IsCapsized());
    EXPECT_LE(Rules().OffTrackTimeRemaining(), 0) << "the grace time ran out, so the race puts it back";

    // The car is turned upright on the spot where it lies, so the cleared flag comes from its
    // attitude and not from a new place.
    Car().SnapTo(car.Position(), Engine::Quaternion::Identity(), SpeedUnit(0));
    Frames(2, kStep);
    EXPECT_FALSE(Rules().IsCapsized()) << "on its wheels again";
}

TEST_F(RaceBehaviourTest, TheCarsProjectorIsAChildOfItsOwnKeptOnTheLinesCentre) {
    const SplineProjector* projector = Controller().Spline.TryGet();
    ASSERT_NE(projector, nullptr);
    EXPECT_EQ(projector->GetSceneObject().Parent(), &Car().GetSceneObject()) << "on its own child object";
    // Two metres further right than its grid slot: the projector stays on the line under it.
    const Engine::Transform& car = Car().GetTransform();
    // The grid slot may itself lie off the centre line, so the shift of 2 is measured from here
    // and not from 0.
    const float gridOffset = Controller().TrackOffset.x;
    Car().SnapTo(car.Position() + car.Right() * 2, car.Rotation(), SpeedUnit(0));
    mHub->StartRace();
    Frames(30, kStep);
    ASSERT_TRUE(projector->HasResult());
    const TrackProjection& line = projector->Result();
    EXPECT_NEAR(Controller().TrackOffset.x - gridOffset, 2, 0.05f);
    // This is the projector's distance from the centre, measured along the line's right vector. It
    // has to stay near 0 although its parent, the car, has moved 2 sideways.
    EXPECT_NEAR(Engine::Vector3::Dot(projector->GetTransform().Position() - line.Position, line.Right), 0,
                1e-3f);
}

TEST_F(RaceBehaviourTest, DriftZonesCountCompletionsAndOneFailureEach) {
    Controller().Drifting = false;
    // The zone fails on entry and stays failed until it ends, so neither the wall hit nor the end
    // trigger gives it a second result.
    Enter("DriftZoneStart");
    EXPECT_EQ(Rules().FailedDriftZonesStartedLate, 1) << "entered without drifting";
    WallHit();
    EXPECT_EQ(Rules().FailedDriftZonesCollision, 0) << "a failed zone fails once";
    EXPECT_EQ(Rules().NumCollisions, 1) << "but the wall hit still counts";
    Enter("DriftZoneEnd");
    EXPECT_EQ(Rules().DriftZones, 0);

    Controller().Drifting = true;
    Enter("DriftZoneStart");
    Rules().FrameUpdate();
    Enter("DriftZoneEnd");
    EXPECT_EQ(Rules().DriftZones, 1) << "entered and left drifting";

    Enter("DriftZoneStart");
    Controller().Drifting = false;
    // A frame passes with the drift lost while the zone is still open, so the zone counts as
    // stopped early and not as completed.
    Rules().FrameUpdate();
    Enter("DriftZoneEnd");
    EXPECT_EQ(Rules().FailedDriftZonesStoppedEarly, 1);
    // One late start and one early stop make two; the wall hit in the failed zone added none.
    EXPECT_EQ(Rules().FailedDriftZones(), 2);
    EXPECT_EQ(Rules().DriftZones, 1);

    Rules().Reset();
    EXPECT_EQ(Rules().DriftZones + Rules().FailedDriftZones() + Rules().NumCollisions, 0);
}

TEST_F(RaceBehaviourTest, AChargedGateFiresWhatTheDriftChargedAndPadsBoost) {
    Engine::SceneObject& gateObject = Engine::SceneObject::Create("Gate");
    // This object was not made by Trigger, so it is added by hand for TearDown to destroy.
    mTriggers.push_back(&gateObject);
    ChargedGate& gate = gateObject.AddComponent<ChargedGate>();
    gate.MinChargeBoostKPH = 20;
    gate.FullChargeBoostKPH = 60;
    gate.ChargeType = ChargedGate::ChargeTypes::ChargeDistance;
    Engine::Component& start = Trigger("DriftZoneStart");
    // The start trigger carries the reference to its gate, and entering that trigger while
    // drifting is what arms the gate.
    start.GetSceneObject().AddComponent<ChargedGateRef>().Gate = gate;

    Enter("SpeedBoostCharged");
    EXPECT_EQ(RunningBoosts(), 0) << "no armed gate, no boost";

    Controller().Drifting = true;
    Rules().OnTriggerEnter(start);
    ASSERT_TRUE(Rules().HasActiveChargedGate());
    Engine::Transform& car = Car().GetTransform();
    car.SetPosition(car.Position() + car.Forward() * 3);
    // The 3 metres moved since the zone was entered go into the charge in this update, so it has
    // to run before the boost trigger.
    Rules().FrameUpdate();
    EXPECT_NEAR(gate.Charge(), 3, 1e-3f) << "the metres drifted charge the gate";
    Enter("SpeedBoostCharged");
    EXPECT_EQ(RunningBoosts(), 1);
    // Firing uses the gate up: it is no longer armed and its charge is back at 0, so another pass
    // would give no boost.
    EXPECT_FALSE(Rules().HasActiveChargedGate());
    EXPECT_EQ(gate.Charge(), 0);
    Enter("DriftZoneEnd");
    EXPECT_EQ(Rules().DriftZones, 0) << "the gate ended the zone without counting it";

    for (const char* pad : {"SpeedBoostLow", "SpeedBoostMed", "SpeedBoostHigh"})
        Enter(pad);
    // One boost comes from the gate and one from each of the three pads; they run side by side and
    // do not replace each other.
    EXPECT_EQ(RunningBoosts(), 4);
}

TEST_F(RaceBehaviourTest, TheFinishAndRaceEventsAreRaisedOnEveryEntry) {
    int finishes = 0;
    std::vector<std::string> events;
    Rules().OnFinished = [&](RaceBehaviour&) { ++finishes; };
    Rules().OnRaceEventTrigger = [&](const std::string& name) { events.push_back(name); };
    Enter("FinishLine");
    // The rules do not remember an earlier crossing, so it is up to the listener to decide which
    // one counts.
    Enter("FinishLine");
    // A race event passes on the name of the trigger object, not its tag, so one tag can serve
    // many different events.
    Rules().OnTriggerEnter(Trigger("RaceEvent", "Brake_Here"));
    EXPECT_EQ(finishes, 2);
    EXPECT_EQ(events, std::vector<std::string>{"Brake_Here"});
}

TEST_F(RaceBehaviourTest, TheBrakeReversesAtLowSpeedAndTheThrottleGoesForwardAgain) {
    ControlScheme& scheme = *Rules().ControlScheme;
    Rules().EnableInput();
    scheme.Throttle = 0;
    scheme.Brake = 1;
    // The car is standing still, so the brake selects reverse and the pedals swap: brake 1 in the
    // scheme arrives as throttle 1 in the controller.
    Rules().ApplyInputs();
    EXPECT_TRUE(Controller().Power.InReverse());
    EXPECT_EQ(Controller().Throttle, 1) << "in reverse the brake drives";
    EXPECT_EQ(Controller().Brake, 0);
    scheme.Throttle = 1;
    scheme.Brake = 0;
    Rules().ApplyInputs();
    EXPECT_EQ(Controller().Power.CurrentGear(), 1);
    EXPECT_EQ(Controller().Throttle, 1);

    // The scheme still asks for full throttle here, but with input disabled this way the car is
    // held on the brake instead.
    Rules().DisableInput(true);
    EXPECT_EQ(Controller().Throttle, 0);
    EXPECT_EQ(Controller().Brake, 1);
}

TEST_F(RaceBehaviourTest, SnappingToTheTrackKeepsTheCarOnTheRoadFacingAlongIt) {
    const Engine::Spline& line = mTrack->NavigationSpline->Spline;
    const Engine::SplineSample at = line.Evaluate(0.3);
    // Far off to the side and high above: the car comes back within the road.
    Rules().SnapToTrackAtPosition(at.Position + at.Right * 50 + Engine::Vector3::Up() * 20, false);
    const Engine::Vector3 p = Car().GetTransform().Position();
    // The car is projected onto the line again because it may come down at a slightly different
    // point along it than the one asked for.
    const Engine::SplineSample back = line.Project(p);
    EXPECT_LT(std::fabs(Engine::Vector3::Dot(p - back.Position, back.Right)), back.Width / 2);
    // A dot product above 0.95 keeps the heading within about 18 degrees of the line's direction.
    EXPECT_GT(Engine::Vector3::Dot(Car().GetTransform().Forward(), back.Direction), 0.95f);
    EXPECT_EQ(Controller().Speed, 0);
}

TEST_F(RaceBehaviourTest, ARespawnLandsOnTheRoadAheadOfWhereTheCarWas) {
    mHub->StartRace();
    Frames(2, kStep);
    const double before = Controller().TrackPercent;
    const float length = mTrack->NavigationSpline->Spline.CalculateLength();
    Rules().Respawn();
    Frames(1, kStep);
    // TrackPercent is a fraction of the whole line here, so the difference times the length is a
    // distance: 0.01 on a line of 2500 would be 25.
    const double ahead = (Controller().TrackPercent - before) * length;
    EXPECT_GT(ahead, 20);
    EXPECT_LT(ahead, 30);
    EXPECT_LT(std::fabs(Controller().NormalizedTrackOffset), 1);
    EXPECT_LT(std::fabs(Controller().TrackOffset.y), 1.5f) << "on the road, not above or under it";

    Rules().TrackRaycast = nullptr;
    // No frame runs between this reading and the comparison, so the positions can be compared
    // exactly.
    const Engine::Vector3 at = Car().GetTransform().Position();
    Rules().Respawn();
    EXPECT_EQ(Car().GetTransform().Position(), at) << "without a way to find the road the car stays";
}

} // namespace
} // namespace Tandor
