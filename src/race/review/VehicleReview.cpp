#include "race/review/VehicleReview.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/render/DebugPanel.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "race/vehicle/Vehicle.h"

namespace Tandor {

namespace {

bool Has(const Engine::Template::Node& node, const std::string& type) {
    for (const Engine::Template::ComponentData& c : node.Components)
        if (c.Type && c.Type->Name == type) return true;
    for (const Engine::Template::Node& child : node.Children)
        if (Has(child, type)) return true;
    return false;
}

/// A car to look at has the car hub on its root and a body to see; a body or a bare chassis alone
/// is not one.
bool IsCar(const Engine::Template& t) {
    bool hub = false;
    for (const Engine::Template::ComponentData& c : t.Root.Components)
        if (c.Type && c.Type->Name == "Vehicle") hub = true;
    return hub && Has(t.Root, "CarBody");
}

} // namespace

void VehicleReview::Awake() {
    if (Engine::AudioSystem* audio = Engine::AudioSystem::Current()) audio->LoadBank("In_Game");
    for (const std::string& path : Engine::Resources::Locations<Engine::Template>(VehiclesFolder)) {
        // A template that does not load is left off the stand; the others still show.
        try {
            const auto* t = Engine::Resources::Load<Engine::Template>(path);
            if (t && IsCar(*t)) Vehicles.emplace(path.substr(path.find_last_of('/') + 1), t);
        } catch (const std::exception& e) {
            Engine::Log::Error("VehicleReview: " + path + ": " + e.what());
        }
    }
    if (!Vehicles.empty()) DebugLoadVehiclePreview(Vehicles.begin()->first);
}

void VehicleReview::OnDestroy() {
    if (Engine::AudioSystem* audio = Engine::AudioSystem::Current()) audio->UnloadBank("In_Game");
}

void VehicleReview::DebugLoadVehiclePreview(const std::string& name) {
    auto found = Vehicles.find(name);
    if (found == Vehicles.end() || !found->second) {
        Engine::Log::Error("VehicleReview: no car template named '" + name + "'");
        return;
    }
    if (Engine::SceneObject* old = mVehicle.TryGet()) Engine::Object::DestroyImmediate(old);
    mHub = nullptr;
    mVehicleId = name;
    Engine::Transform* spawn = SpawnPoint.TryGet();
    Engine::SceneObject* parent = spawn ? &spawn->GetSceneObject() : &GetSceneObject();
    Engine::SceneObject& instance = Engine::Instantiate(*found->second, parent);
    mVehicle = &instance;
    mHub = instance.GetComponent<Vehicle>();
    if (mHub) {
        // No track and no marks: the car stands on the stand with its looks and sound running.
        mHub->OnRaceLoaded(nullptr);
        mHub->OnRaceResumed();
    }
}

void VehicleReview::Update() {
    if (!mHub || !mVehicle) return;
    mHub->FrameTime = Engine::Time::DeltaTime();
    mHub->FrameUpdate();
}

void VehicleReview::OnGUI(Engine::QuadBatcher& batcher, Engine::DebugPanel& panel, int screenWidth,
                          int screenHeight) {
    const float sx = static_cast<float>(screenWidth) / 800.0f, sy = static_cast<float>(screenHeight) / 600.0f;
    panel.Scale = 2.0f * sy;
    panel.Begin(batcher, 10 * sx, static_cast<float>(screenHeight) - 10 * sy, 200 * sx, "Vehicles");
    std::string chosen;
    for (const auto& [name, templ] : Vehicles) {
        if (name == mVehicleId) {
            panel.Label("> " + name); // the current car: nothing to press
            continue;
        }
        if (panel.Button(name)) chosen = name;
    }
    panel.End();
    if (!chosen.empty()) DebugLoadVehiclePreview(chosen);
}

} // namespace Tandor
