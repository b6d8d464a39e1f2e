/*
 * Passes the race's calls on to the cars, in list order. Loading and the performance tier reach
 * cars that are switched off too, while pausing, resuming, finishing and both step phases go
 * through one shared filter.
 */
#include "race/vehicle/VehicleManager.h"

#include "race/vehicle/Vehicle.h"

namespace Tandor {

namespace {

// The active state is read just before each car's own call, so an earlier car's call can still
// change it. The call must not add cars, since growing the vector would invalidate this loop.
template <class Call>
void ForLiveCars(const std::vector<Vehicle*>& cars, Call call) {
    for (Vehicle* car : cars)
        if (car->IsActiveAndEnabled()) call(*car);
}

} // namespace

void VehicleManager::OnRaceLoaded(Track* track, Skidmarks* skidmarks) {
    for (Vehicle* car : mVehicles)
        car->OnRaceLoaded(track, skidmarks);
}

void VehicleManager::ApplyPerformanceTier(const PerformanceTier& tier) {
    for (Vehicle* car : mVehicles)
        car->ApplyPerformanceTier(tier);
}

void VehicleManager::OnRacePaused() {
    ForLiveCars(mVehicles, [](Vehicle& car) { car.OnRacePaused(); });
}

void VehicleManager::OnRaceResumed() {
    ForLiveCars(mVehicles, [](Vehicle& car) { car.OnRaceResumed(); });
}

void VehicleManager::OnRaceFinished() {
    ForLiveCars(mVehicles, [](Vehicle& car) { car.OnRaceFinished(); });
}

void VehicleManager::PreTransformUpdateFixedUpdate() {
    ForLiveCars(mVehicles, [](Vehicle& car) { car.PreTransformUpdateFixedUpdate(); });
}

void VehicleManager::PostTransformUpdateFixedUpdate() {
    ForLiveCars(mVehicles, [](Vehicle& car) { car.PostTransformUpdateFixedUpdate(); });
}

} // namespace Tandor
