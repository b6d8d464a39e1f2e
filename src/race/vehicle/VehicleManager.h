/// The race's list of cars, in the order the race registers them (players, then the ghost car);
/// it fans the race's lifecycle calls and the two step phases out to every car.
#pragma once

#include <vector>

namespace Tandor {

class Skidmarks;
class Track;
class Vehicle;
struct PerformanceTier;

class VehicleManager {
public:
    /// Never removed; a car added twice is called twice.
    void AddVehicle(Vehicle& vehicle) { mVehicles.push_back(&vehicle); }
    const std::vector<Vehicle*>& Vehicles() const { return mVehicles; }

    // Every car in the list.
    void OnRaceLoaded(Track* track, Skidmarks* skidmarks = nullptr);
    void ApplyPerformanceTier(const PerformanceTier& tier);
    // Cars that are active and enabled.
    void OnRacePaused();
    void OnRaceResumed();
    void OnRaceFinished();
    void PreTransformUpdateFixedUpdate();
    void PostTransformUpdateFixedUpdate();

private:
    std::vector<Vehicle*> mVehicles;
};

} // namespace Tandor
