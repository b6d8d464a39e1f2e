/*
 * Checks how a Vehicle passes race calls on to its controller, rules, effects and audio, and how a
 * VehicleManager passes them on to its cars. Cars start from BareCar, and a test attaches further
 * parts by setting the vehicle's fields before OnRaceLoaded. The logging parts append a line for
 * each call they receive, so comparing the log with an expected list checks both which calls
 * arrive and in what order. Each test destroys the objects it created before it ends.
 */
#include "race/vehicle/Vehicle.h"

#include "race/rules/RaceBehaviour.h"
#include "race/vehicle/VehicleController.h"
#include "race/vehicle/VehicleManager.h"
#include "track/PerformanceTier.h"

#include "engine/render/DebugDraw.h"
#include "engine/scene/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tandor {
namespace {

/// Effects and sound that write down what reaches them, into one shared log.
class LoggedEffects : public VehicleEffectsPart {
public:
    // Not owned, and used without a null check by the hooks: it has to be set before the vehicle
    // makes its first call, and the vector has to outlive those calls.
    std::vector<std::string>* Log = nullptr;
    // Optional: when null, a collision is only logged.
    RaceBehaviour* Rules = nullptr;
    // -1 means that no collision has been sampled yet, which keeps it apart from a real count of
    // 0.
    int WallHitsSeenByEffects = -1;
    void OnRaceLoaded(VehicleController&, VehicleVisualsPart*, Skidmarks*) override {
        Log->push_back("effects loaded");
    }
    void OnPause(bool paused) override { Log->push_back(paused ? "effects paused" : "effects resumed"); }
    void Reset() override { Log->push_back("effects reset"); }
    void PreTransformUpdateFixedUpdate() override { Log->push_back("effects pre"); }
    void ChassisRollPostTransformUpdateFixedUpdate() override { Log->push_back("roll post"); }
    void FrameUpdate() override { Log->push_back("effects frame"); }
    void OnCollisionStart(CollisionInfo info) override {
        // std::to_string writes six decimals, so a speed of 7 appears in the log as 7.000000.
        Log->push_back("effects hit " + std::to_string(info.CollisionSpeed));
        // Read inside the hook and not after the call: only here can the test tell whether the
        // rules counted the hit before the effects heard of it.
        if (Rules) WallHitsSeenByEffects = Rules->NumCollisions;
    }
    void OnColliding(CollisionInfo) override { Log->push_back("effects colliding"); }
    void OnTriggering(CollisionShape&) override { Log->push_back("effects triggering"); }
};

// Stop() is reached both by pausing and by finishing the race, so "audio stop" appears twice in a
// full run.
class LoggedAudio : public VehicleAudioPart {
public:
    std::vector<std::string>* Log = nullptr;
    void SetVehicleController(VehicleController*) override { Log->push_back("audio loaded"); }
    void Stop() override { Log->push_back("audio stop"); }
    void Resume() override { Log->push_back("audio resume"); }
    void FrameUpdate() override { Log->push_back("audio frame"); }
    void OnCollisionStart(CollisionInfo info) override {
        Log->push_back("audio hit " + std::to_string(info.CollisionSpeed));
    }
};

// The smallest car the tests use: a body, a controller and the vehicle, with no axles and no
// rules, effects or audio. The scene object owns the components, so the returned reference is
// valid only until the caller destroys that object.
Vehicle& BareCar(Engine::SceneObject& object) {
    object.AddComponent<Engine::RigidBody>().Mass = 1000;
    auto& controller = object.AddComponent<VehicleController>();
    auto& vehicle = object.AddComponent<Vehicle>();
    vehicle._controller = controller;
    return vehicle;
}

// With the optional parts absent, each call has to pass over them without failing. The order is
// that of a race: load, place, step, draw, collide, pause, resume, finish.
TEST(Vehicle, ACarWithOnlyItsControllerTakesEveryCall) {
    Engine::SceneObject& object = Engine::SceneObject::Create("Car");
    Vehicle& car = BareCar(object);
    car.OnRaceLoaded(nullptr);
    EXPECT_EQ(car.Controller().NavigationLine(), nullptr) << "no track, no line";
    car.ApplyPerformanceTier(PerformanceTier{});
    car.SnapTo({1, 2, 3}, Engine::Quaternion::Identity(), SpeedUnit(0));
    car.MoveTo({1, 2, 4}, Engine::Quaternion::Identity(), SpeedUnit(2));
    car.PreTransformUpdateFixedUpdate();
    car.PostTransformUpdateFixedUpdate();
    car.FrameUpdate();
    CollisionInfo info;
    info.PhysicsObjectType = PhysicsObjectTypes::Wall;
    car.OnCollisionStart(info);
    car.OnColliding(info);
    car.InternalOnTriggerEnter(object.GetTransform());
    car.OnRacePaused();
    car.OnRaceResumed();
    car.OnRaceFinished();
    EXPECT_EQ(car.TunnelLightingWeight(), 0);
    EXPECT_EQ(car.ContactShadow(), nullptr);
    // The test never steps the body itself, so the car must still be where the last MoveTo put it.
    EXPECT_EQ(object.GetTransform().Position(), Engine::Vector3(1, 2, 4));
    Engine::Object::DestroyImmediate(&object);
}

TEST(Vehicle, MagneticFieldLinesFollowTheCarsSwitchesAndReachTheDebugLines) {
    Engine::SceneObject& object = Engine::SceneObject::Create("Car");
    Vehicle& car = BareCar(object);
    car.OnRaceLoaded(nullptr);
    // The settings and the debug line are reached through the interface, the way a caller that
    // knows only IPhysicsVehicle would reach them.
    IPhysicsVehicle& simulated = car;
    // Switched on only after loading, so a value read once in OnRaceLoaded would not pass.
    // Swapping the two switches below also shows that an old one is turned off again.
    car.Controller().ShowMagneticForce = true;
    car.PreTransformUpdateFixedUpdate();
    EXPECT_TRUE(simulated.CollisionSettings().DrawMagneticForce);
    EXPECT_FALSE(simulated.CollisionSettings().DrawGravityDampForce);
    car.Controller().ShowMagneticForce = false;
    car.Controller().ShowGravityDampingForce = true;
    car.PreTransformUpdateFixedUpdate();
    EXPECT_FALSE(simulated.CollisionSettings().DrawMagneticForce) << "switched off during the race";
    EXPECT_TRUE(simulated.CollisionSettings().DrawGravityDampForce);

    // The line list is shared by the whole program. Clearing it first makes the count cover this
    // one line, and clearing it afterwards leaves nothing behind for other tests.
    Engine::DebugDraw::Clear();
    simulated.DrawDebugLine({0, 1, 0}, {0, 0, 0}, Engine::Color::Red());
    EXPECT_EQ(Engine::DebugDraw::LineCount(), 1u);
    Engine::DebugDraw::Clear();
    Engine::Object::DestroyImmediate(&object);
}

TEST(Vehicle, PartsHearTheCallsInOrderAndEachGetsTheSameCollision) {
    std::vector<std::string> log;
    Engine::SceneObject& object = Engine::SceneObject::Create("Car");
    Vehicle& car = BareCar(object);
    auto& rules = object.AddComponent<RaceBehaviour>();
    auto& effects = object.AddComponent<LoggedEffects>();
    auto& audio = object.AddComponent<LoggedAudio>();
    // Both parts write to the same vector, which is what makes the order between effects and audio
    // visible.
    effects.Log = audio.Log = &log;
    effects.Rules = &rules;
    car._behaviour = rules;
    car._effects = effects;
    car._audio = audio;

    car.OnRaceLoaded(nullptr);
    EXPECT_EQ(rules.Controller(), &car.Controller()) << "the rules were wired too";
    car.SnapTo({}, Engine::Quaternion::Identity(), SpeedUnit(0));
    car.PreTransformUpdateFixedUpdate();
    car.PostTransformUpdateFixedUpdate();
    car.FrameUpdate();
    CollisionInfo info;
    info.PhysicsObjectType = PhysicsObjectTypes::Wall;
    info.CollisionSpeed = 7;
    car.OnCollisionStart(info);
    car.OnColliding(info);
    car.OnRacePaused();
    car.OnRaceResumed();
    car.OnRaceFinished();
    // Loading, collisions, pausing and resuming reach the effects before the audio, but in
    // FrameUpdate the audio comes first. "effects reset" comes from SnapTo, and the final "audio
    // stop" from OnRaceFinished. Comparing whole vectors also catches a call that is missing,
    // doubled or extra.
    const std::vector<std::string> expected = {
        "effects loaded", "audio loaded",  "effects reset",        "effects pre",        "roll post",
        "audio frame",    "effects frame", "effects hit 7.000000", "audio hit 7.000000", "effects colliding",
        "effects paused", "audio stop",    "effects resumed",      "audio resume",       "audio stop"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(effects.WallHitsSeenByEffects, 1) << "the rules counted the wall before the effects saw it";
    Engine::Object::DestroyImmediate(&object);
}

TEST(VehicleManager, DisabledCarsAreLoadedButNotSteppedPausedOrFinished) {
    std::vector<std::string> live, idle;
    Engine::SceneObject& a = Engine::SceneObject::Create("Live");
    Engine::SceneObject& b = Engine::SceneObject::Create("Idle");
    Vehicle& first = BareCar(a);
    Vehicle& second = BareCar(b);
    auto& liveEffects = a.AddComponent<LoggedEffects>();
    auto& idleEffects = b.AddComponent<LoggedEffects>();
    liveEffects.Log = &live;
    idleEffects.Log = &idle;
    first._effects = liveEffects;
    second._effects = idleEffects;
    // Disabled before the manager sees it. It is still added and loaded, but the later calls have
    // to skip it.
    second.SetEnabled(false);

    VehicleManager manager;
    manager.AddVehicle(first);
    manager.AddVehicle(second);
    manager.OnRaceLoaded(nullptr);
    manager.ApplyPerformanceTier(PerformanceTier{});
    manager.OnRacePaused();
    manager.OnRaceResumed();
    manager.OnRaceFinished();
    manager.PreTransformUpdateFixedUpdate();
    manager.PostTransformUpdateFixedUpdate();
    EXPECT_EQ(idle, std::vector<std::string>{"effects loaded"});
    // ApplyPerformanceTier and OnRaceFinished leave no entry, because LoggedEffects records
    // neither and these cars have no audio part.
    EXPECT_EQ(live, (std::vector<std::string>{"effects loaded", "effects paused", "effects resumed",
                                              "effects pre", "roll post"}));
    Engine::Object::DestroyImmediate(&a);
    Engine::Object::DestroyImmediate(&b);
}

} // namespace
} // namespace Tandor
