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

/// A car template has the car hub on its root; bodies and parts alone do not.
bool IsCar(const Engine::Template& t) {
    for (const Engine::Template::ComponentData& c : t.Root.Components)
        if (c.Type && c.Type->Name == "Vehicle") return true;
    return false;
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
