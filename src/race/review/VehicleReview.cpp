#include "race/review/VehicleReview.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/render/DebugPanel.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "race/vehicle/MuscleCar.h"
#include "race/vehicle/VehicleController.h"
#include "race/vehicle/sound/VehicleAudio.h"
#include "race/vehicle/visuals/CarBody.h"

namespace Tandor {

void VehicleReview::Awake() {
    if (Engine::AudioSystem* audio = Engine::AudioSystem::Current()) audio->LoadBank("In_Game");
    for (const std::string& path : Engine::Resources::Locations<Engine::Template>(VehiclesFolder)) {
        // A template that does not load is left off the stand; the others still show.
        try {
            if (const auto* t = Engine::Resources::Load<Engine::Template>(path))
                Vehicles.emplace(path.substr(path.find_last_of('/') + 1), t);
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
    mBody = nullptr;
    mVehicleId = name;
    Engine::Transform* spawn = SpawnPoint.TryGet();
    Engine::SceneObject* parent = spawn ? &spawn->GetSceneObject() : &GetSceneObject();
    Engine::SceneObject& instance = Engine::Instantiate(*found->second, parent);
    if (instance.GetComponentInChildren<VehicleController>(true)) {
        mVehicle = &instance;
    } else {
        // A body alone: stand it on the game's car so its parts find a car model to read.
        MuscleCar car =
            MuscleCar::Create(parent->GetTransform().Position(), parent->GetTransform().Rotation());
        car.Object->GetTransform().SetParent(&parent->GetTransform(), true);
        instance.GetTransform().SetParent(&car.Object->GetTransform(), false);
        mVehicle = car.Object;
    }
    mBody = mVehicle->GetComponentInChildren<CarBody>(true);
    if (mBody) {
        mBody->OnRaceLoaded(nullptr);
        mBody->OnRaceResumed();
    }
}

void VehicleReview::Update() {
    if (mBody && mVehicle) mBody->FrameUpdate();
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
