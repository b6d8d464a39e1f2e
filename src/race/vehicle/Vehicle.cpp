#include "race/vehicle/Vehicle.h"

#include "race/vehicle/VehicleController.h"
#include "race/vehicle/WheelController.h"

namespace Tandor {

void Vehicle::OnRaceLoaded() {
    mAxles.clear();
    mWheels.clear();
    if (Controller == nullptr) return;
    for (const Axle& axle : Controller->Axles) {
        mAxles.push_back({axle.LeftWheel, axle.RightWheel});
        if (axle.LeftWheel) mWheels.push_back(axle.LeftWheel);
        if (axle.RightWheel) mWheels.push_back(axle.RightWheel);
    }
}

Engine::RigidBody* Vehicle::Rigidbody() {
    return Controller ? Controller->Rigidbody : nullptr;
}

VehicleSimulationModes Vehicle::SimulationMode() const {
    return Controller && Controller->SimulationMode == VehicleController::SimulationModes::Ghost
               ? VehicleSimulationModes::Ghost
               : VehicleSimulationModes::Physics;
}

Engine::Vector3 Vehicle::Gravity() const {
    return Controller ? Controller->Gravity : Engine::Vector3{0, -9.81f, 0};
}

void Vehicle::SetInMagneticField(bool inField) {
    if (Controller) Controller->InMagneticField = inField;
}

void Vehicle::OnCollisionStart(const CollisionInfo& info) {
    if (info.PhysicsObjectType == PhysicsObjectTypes::Wall) ++WallHits;
    if (Controller) Controller->OnCollisionStart(info);
    if (ContactListener) ContactListener->OnCollisionStart(info);
}

} // namespace Tandor
