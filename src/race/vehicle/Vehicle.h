/// The car as the physics simulation sees it: its body, chassis hull, wheels and contact settings,
/// with contacts passed on to the car model.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "physics/simulation/IPhysicsVehicle.h"

#include <vector>

namespace Tandor {

class VehicleController;

class Vehicle : public Engine::Component, public IPhysicsVehicle {
public:
    VehicleController* Controller = nullptr; ///< On the same object.
    ChassisShape* Chassis = nullptr;
    VehicleCollisionSettings Settings;
    /// Counted wall hits since the last reset, for tools and tests.
    int WallHits = 0;
    /// Trigger volumes as the car enters and leaves them, for the rules that score a race.
    Engine::Event<CollisionShape&> TriggerStarted;
    Engine::Event<CollisionShape&> TriggerEnded;

    /// Builds the axle and wheel lists from the controller's axles.
    void OnRaceLoaded();

    bool IsActiveAndEnabled() const override { return Component::IsActiveAndEnabled(); }
    void FrameUpdate() override {}
    Engine::RigidBody* Rigidbody() override;
    ChassisShape* ChassisCollider() override { return Chassis; }
    VehicleSimulationModes SimulationMode() const override;
    const VehicleCollisionSettings& CollisionSettings() const override { return Settings; }
    Engine::Vector3 Gravity() const override;
    void SetInMagneticField(bool inField) override;
    std::span<const PhysicsAxle> Axles() override { return mAxles; }
    std::span<IPhysicsWheel* const> Wheels() override { return mWheels; }

    void OnCollisionStart(const CollisionInfo& info) override;
    void OnColliding(const CollisionInfo&) override {}
    void OnCollisionEnd(const CollisionInfo&) override {}
    void OnTriggerStart(CollisionShape& trigger) override { TriggerStarted.Invoke(trigger); }
    void OnTriggering(CollisionShape&) override {}
    void OnTriggerEnd(CollisionShape& trigger) override { TriggerEnded.Invoke(trigger); }

private:
    std::vector<PhysicsAxle> mAxles;
    std::vector<IPhysicsWheel*> mWheels;
};

} // namespace Tandor
