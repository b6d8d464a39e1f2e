/// A stand for looking at each car template with its visuals and sound running: one button per
/// template swaps the car on the stand. A development scene of its own; no game screen leads here.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {
class DebugPanel;
class QuadBatcher;
class Template;
} // namespace Engine

namespace Tandor {

class Vehicle;

class VehicleReview : public Engine::Component {
public:
    /// Where the car templates are looked for, sub-folders included.
    std::string VehiclesFolder = "race/car";

    Engine::Handle<Engine::Transform> SpawnPoint;
    /// By template name, which is also the order of the buttons.
    std::map<std::string, const Engine::Template*> Vehicles;

    /// Puts the named template on the stand in place of the current car; unknown names are logged.
    void DebugLoadVehiclePreview(const std::string& name);
    /// The buttons, scaled to the screen as if it were 800 × 600; a press previews that car.
    void OnGUI(Engine::QuadBatcher& batcher, Engine::DebugPanel& panel, int screenWidth, int screenHeight);

    const std::string& CurrentVehicle() const { return mVehicleId; }
    Engine::SceneObject* Preview() const { return mVehicle.TryGet(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Handle<Engine::SceneObject> mVehicle;
    std::string mVehicleId;
    Vehicle* mHub = nullptr;
};

} // namespace Tandor
