// A clean engine per test, with builders for the small worlds the physics tests drive: flat
// ground meshes, walls of box hulls, and a test car that records its events.
#pragma once

#include "physics/baked/ConvexHullBVH.h"
#include "physics/baked/IndexedTriangleMeshBVH.h"
#include "physics/hull/HullShapes.h"
#include "physics/shapes/BoxShape.h"
#include "physics/shapes/BvhTriangleMeshShape.h"
#include "physics/shapes/ChassisShape.h"
#include "physics/shapes/CompositeConvexHullShape.h"
#include "physics/simulation/IPhysicsVehicle.h"
#include "physics/simulation/PhysicsSimulation.h"
#include "physics/solver/RigidbodyExtensionsMethods.h"

#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tandor::Testing {

using Engine::Quaternion;
using Engine::Vector3;

// GoogleTest builds a new fixture object for each test, so Errors and Assets start empty. The
// scene lives outside the object, which is why SetUp and TearDown both reset it: a test then
// starts clean even if an earlier one left objects behind.
class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        mLogId = Engine::Log::AddCallback([this](const Engine::LogEntry& e) {
            if (e.Type >= Engine::LogType::Error) Errors.emplace_back(e.Message);
        });
    }
    void TearDown() override {
        // The callback goes first, so messages logged by the reset are not recorded. Assets is a
        // member and is destroyed after TearDown, so the baked data outlives this reset of the
        // scene that refers to it.
        Engine::Log::RemoveCallback(mLogId);
        Engine::FrameLoop::Reset();
    }

    /// A flat square of `cells` × `cells` quads (two triangles each, facing up) at height y.
    static std::pair<std::vector<Vector3>, std::vector<int>> Grid(float size, int cells, float y = 0) {
        std::vector<Vector3> vertices;
        std::vector<int> triangles;
        // cells must be at least 1. With size 40 and 8 cells the step is 5 and the corners run
        // from -20 to 20: 9 × 9 = 81 vertices and 8 × 8 × 2 = 128 triangles.
        const float step = size / static_cast<float>(cells);
        for (int i = 0; i <= cells; ++i)
            for (int j = 0; j <= cells; ++j)
                vertices.push_back(
                    {-size / 2 + step * static_cast<float>(i), y, -size / 2 + step * static_cast<float>(j)});
        // Vertices were pushed with j running fastest, so the row stride is cells + 1, not cells.
        // With 8 cells, at(1, 0) is 9.
        auto at = [cells](int i, int j) { return i * (cells + 1) + j; };
        // In a quad's first triangle one edge runs along +z and the next corner lies along +x+z;
        // their cross product points to +y. Swapping two indices would turn the face down.
        for (int i = 0; i < cells; ++i)
            for (int j = 0; j < cells; ++j)
                triangles.insert(triangles.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j),
                                                   at(i + 1, j + 1), at(i + 1, j)});
        return {vertices, triangles};
    }

    BvhTriangleMeshShape& Ground(std::span<const Vector3> vertices, std::span<const int> triangles,
                                 Vector3 position = {}, const char* name = "ground") {
        auto& object = Engine::SceneObject::Create(name);
        object.GetTransform().SetPosition(position);
        auto& shape = object.AddComponent<BvhTriangleMeshShape>();
        shape.BVH = Keep(IndexedTriangleMeshBVHBuilder().Create(vertices, triangles));
        return shape;
    }
    BvhTriangleMeshShape& FlatGround(float size = 40, int cells = 8, float y = 0) {
        auto [v, t] = Grid(size, cells, y);
        return Ground(v, t);
    }

    /// A wall of box hulls, given by centre and half extents in the shape's space.
    CompositeConvexHullShape&
    Wall(const std::vector<std::pair<Vector3, Vector3>>& boxes,
         ConvexHullBVH::CollisionModes mode = ConvexHullBVH::CollisionModes::FacesAndEdges,
         std::optional<std::vector<ConvexHullBVH::InternalFaceIdCollection>> internal = {}) {
        std::vector<HalfEdgeMesh> hulls;
        for (auto [centre, half] : boxes) {
            HalfEdgeMesh hull = *HullShapes::Box(half);
            for (auto& v : hull.Vertices)
                v.Position += centre;
            // The plane holds the points p with Normal · p = D, so moving the box by centre
            // changes D by Normal · centre. For a centre at x = 1.85, D grows by 1.85 on the +x
            // face and shrinks by 1.85 on the -x face.
            for (auto& f : hull.Faces)
                f.Plane.D += Vector3::Dot(f.Plane.Normal, centre);
            hull.RecalculateBounds();
            hulls.push_back(std::move(hull));
        }
        auto& shape = Engine::SceneObject::Create("wall").AddComponent<CompositeConvexHullShape>();
        // hulls and internal are moved in and must not be used afterwards. A refused bake yields
        // null, which Keep passes on without storing.
        shape.Initialise(Keep(ConvexHullBVHBuilder().Create(std::move(hulls), mode, std::move(internal))));
        return shape;
    }

    BoxShape& Box(Vector3 position, Vector3 scale, bool trigger) {
        auto& object = Engine::SceneObject::Create(trigger ? "trigger" : "box");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(scale);
        auto& box = object.AddComponent<BoxShape>();
        box.Trigger = trigger;
        box.Reset();
        return box;
    }

    /// Keeps baked data alive for the test; shapes only refer to it.
    template <typename T>
    T* Keep(std::unique_ptr<T> asset) {
        // Read before the move, which leaves asset null. T must derive from Engine::Asset, as
        // Assets stores base pointers, while the caller still gets the derived type back. A null
        // asset is returned as null and not stored.
        T* raw = asset.get();
        if (asset) Assets.push_back(std::move(asset));
        return raw;
    }

    std::vector<std::string> Errors;
    std::vector<std::unique_ptr<Engine::Asset>> Assets;

private:
    Engine::Log::CallbackId mLogId = 0;
};

/// A wheel reduced to what the bump stops read: a fixed spot under the car casting straight down.
class TestWheel final : public IPhysicsWheel {
public:
    Engine::Transform* Body = nullptr;
    Vector3 LocalPosition;
    float SpringLength = 0.3f; ///< Metres of ray below the wheel centre before bottoming.
    float Radius = 0.3f;
    WheelRaycastCallback Raycast;
    WheelBumpStop Bump;
    bool Grounded = false, BottomedOut = false;
    RaycastResult Hit;
    float Overlap = 0;

    void SetRaycastCallback(WheelRaycastCallback callback, const uint64_t*) override {
        Raycast = std::move(callback);
    }
    void SyncToTransform() override {}
    // Casts from the wheel centre over the length of spring plus tyre. With a spring of 0.2, a
    // radius of 0.3 and the road 0.3 below, reach is 0.5, Overlap is 0.2 and the suspension length
    // is 0.2 - 0.2 = 0, which is bottomed out.
    void HitUpdate() override {
        Grounded = false;
        Overlap = 0;
        // No callback is installed in EngineColliders mode. Returning here, after the two resets,
        // leaves an airborne wheel with its spring at full length.
        if (!Raycast) return;
        const float reach = SpringLength + Radius;
        Grounded = Raycast(WorldPosition(), -Up(), reach, Hit);
        if (Grounded) Overlap = reach - Hit.Distance;
    }
    bool IsGrounded() const override { return Grounded; }
    // Works out to the hit distance minus Radius when grounded, and to SpringLength when not. A
    // negative value means that the road is closer to the wheel centre than the radius.
    float CalculateSuspensionLength() const override { return SpringLength - Overlap; }
    Vector3 WorldPosition() const override { return Body->TransformPoint(LocalPosition); }
    Vector3 Up() const override { return Body->Up(); }
    // Points to the car's centre line: a wheel at positive x looks towards -Right. A wheel at
    // exactly x = 0 counts as a left wheel.
    Vector3 Inside() const override { return Body->Right() * (LocalPosition.x > 0 ? -1.0f : 1.0f); }
    float RimOffset() const override { return 0; }
    float TireRadius() const override { return Radius; }
    Vector3 HitPoint() const override { return Hit.Point; }
    Vector3 HitNormal() const override { return Hit.Normal; }
    void SetBottomedOut() override { BottomedOut = true; }
    WheelBumpStop& BumpStop() override { return Bump; }
};

/// A car body with a chassis hull, optional wheels, gravity applied in the pre-step, and a
/// journal of its events.
class TestCar final : public Engine::Component, public IPhysicsVehicle {
public:
    Engine::RigidBody* Body = nullptr;
    ChassisShape* Chassis = nullptr;
    VehicleCollisionSettings Settings;
    VehicleSimulationModes Mode = VehicleSimulationModes::Physics;
    Vector3 GravityVector{0, -9.81f, 0};
    bool InField = false;
    // The car does not own its wheels. Fill both lists before AddVehicle, because the ray
    // callbacks are installed by the time that call returns.
    std::vector<PhysicsAxle> AxleList;
    std::vector<IPhysicsWheel*> WheelList;
    // Entries look like "Start:Ground" or "TriggerStart:gate". Infos and NormalImpulses grow only
    // on collisions, so their indexes match the ones here only while no trigger event has been
    // recorded.
    std::vector<std::string> Events;
    std::vector<CollisionInfo> Infos;  ///< The manifold and solver views are only valid in the call.
    std::vector<float> NormalImpulses; ///< Sum of the contacts' impulses, read during each event.
    int FrameUpdates = 0;
    struct Line {
        Vector3 From, To;
        Engine::Color Color;
    };
    std::vector<Line> DebugLines; ///< The simulation's debugging lines, in the order drawn.
    bool Record = true;           ///< Off, events are only counted: recording allocates.
    int EventCount = 0;

    /// 1200 kg, 1.8 × 0.6 × 4.2 m body with a roof.
    static TestCar& Create(Vector3 position, Quaternion rotation = Quaternion::Identity()) {
        auto& object = Engine::SceneObject::Create("car");
        object.GetTransform().SetPositionAndRotation(position, rotation);
        auto& car = object.AddComponent<TestCar>();
        car.Body = &object.AddComponent<Engine::RigidBody>();
        const Vector3 size{1.8f, 0.6f, 4.2f};
        car.Body->Mass = 1200;
        // A solid box: mass / 12 × the sum of the squares of the two other sides, in body axes.
        // That is 100 × 18 = 1800 about x, 2088 about y and 360 about z.
        car.Body->InertiaTensor = {1200.0f / 12 * (size.y * size.y + size.z * size.z),
                                   1200.0f / 12 * (size.x * size.x + size.z * size.z),
                                   1200.0f / 12 * (size.x * size.x + size.y * size.y)};
        auto& chassis = object.AddComponent<ChassisShape>();
        chassis.ChassisSize = size;
        chassis.RoofSize = {1.4f, 2.0f};
        chassis.RoofCenter = {0, 0.7f, -0.2f};
        chassis.RefreshConvexHull();
        car.Chassis = &chassis;
        car.Settings.GroundChassisRestitution = 0.1f;
        car.Settings.WallChassisRestitution = 0.2f;
        car.Settings.ChassisBottomGroundFrictionCoefficient = 0.5f;
        car.Settings.ChassisSideGroundFrictionCoefficient = 0.6f;
        car.Settings.RoofGroundFrictionCoefficient = 0.7f;
        car.Settings.WallFrictionCoefficient = 0.3f;
        car.Settings.MaximumWallFrictionImpulse = 2000;
        return car;
    }

    /// Adds the gravity handler to a simulation's pre-step.
    void ApplyGravityIn(PhysicsSimulation& simulation) {
        // The handler keeps this, so the car has to live as long as the simulation steps.
        // GravityVector is read at each step and may change in between; a second call would add
        // gravity twice.
        simulation.PreTransformUpdateEventHandlers.Add(
            [this] { RigidbodyExtensionsMethods::AddAccelerationInstantly(*Body, GravityVector); });
    }

    int Count(const std::string& event) const {
        return static_cast<int>(std::count(Events.begin(), Events.end(), event));
    }

    // Both bases declare this. The qualified call reaches the component's own answer, so
    // SetEnabled(false) is visible to the simulation, and it keeps the method from calling itself.
    bool IsActiveAndEnabled() const override { return Component::IsActiveAndEnabled(); }
    void FrameUpdate() override { ++FrameUpdates; }
    Engine::RigidBody* Rigidbody() override { return Body; }
    ChassisShape* ChassisCollider() override { return Chassis; }
    VehicleSimulationModes SimulationMode() const override { return Mode; }
    const VehicleCollisionSettings& CollisionSettings() const override { return Settings; }
    Vector3 Gravity() const override { return GravityVector; }
    void SetInMagneticField(bool inField) override { InField = inField; }
    void DrawDebugLine(Vector3 from, Vector3 to, Engine::Color color) override {
        DebugLines.push_back({from, to, color});
    }
    std::span<const PhysicsAxle> Axles() override { return AxleList; }
    std::span<IPhysicsWheel* const> Wheels() override { return WheelList; }

    void OnCollisionStart(const CollisionInfo& info) override { Note("Start", info); }
    void OnColliding(const CollisionInfo& info) override { Note("Colliding", info); }
    void OnCollisionEnd(const CollisionInfo& info) override { Note("End", info); }
    void OnTriggerStart(CollisionShape& t) override { NoteTrigger("TriggerStart:", t); }
    void OnTriggering(CollisionShape& t) override { NoteTrigger("Triggering:", t); }
    void OnTriggerEnd(CollisionShape& t) override { NoteTrigger("TriggerEnd:", t); }

private:
    void NoteTrigger(const char* what, CollisionShape& t) {
        ++EventCount;
        if (Record) Events.push_back(what + t.GetSceneObject().Name);
    }
    void Note(const char* what, const CollisionInfo& info) {
        ++EventCount;
        if (!Record) return;
        // Indexed by the enum's value, so the names must stay in its order, and a new kind needs a
        // name here or the index runs past the end.
        static const char* sKinds[] = {"Ground", "Wall", "BumpStop"};
        Events.push_back(std::string(what) + ":" + sKinds[static_cast<int>(info.PhysicsObjectType)]);
        Infos.push_back(info);
        float sum = 0;
        for (const auto& k : info.SolverInfo)
            sum += k.TotalVelocityCorrectionImpulse;
        NormalImpulses.push_back(sum);
    }
};

} // namespace Tandor::Testing
