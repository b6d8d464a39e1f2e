/// Makes the car's lamps and hot parts glow from its driving state and swaps its wheels between
/// sharp and motion-blurred meshes by speed. It only reads the car model, never feeds it.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/FloatSmoothDampFilter.h"
#include "race/vehicle/VehicleParts.h"

#include <optional>
#include <vector>

namespace Engine {
class MeshRenderer;
}

namespace Tandor {

class ContactShadow;
class Vehicle;
class VehicleController;

class VehicleVisuals : public VehicleVisualsPart {
public:
    enum class MeshRoles {
        DrivingLights = 0,
        BrakeLights = 1,
        BrakeDisk = 2,
        ExhaustGlow = 3,
        MagneticLights = 4
    };

    struct MeshRef {
        MeshRoles Role = MeshRoles::DrivingLights;
        std::vector<Engine::Handle<Engine::MeshRenderer>> Renderers;
        /// What "fully on" adds as emission (linear); white unless the lamp has a colour of its own.
        Engine::Color Glow = Engine::Color::White();

        static void Describe(Engine::FieldTable<MeshRef>& fields);
    };

    struct WheelsGroupRef {
        Engine::Handle<Engine::SceneObject> WheelRoot;
        std::vector<Engine::Handle<Engine::SceneObject>> WheelsStatic, WheelsMoving;

        static void Describe(Engine::FieldTable<WheelsGroupRef>& fields);
    };

    std::vector<MeshRef> Meshes;
    float BrakeHeatSpeedAKph = 75;
    float BrakeHeatTimeA = 2; ///< Seconds.
    float BrakeHeatSpeedBKph = 200;
    float BrakeHeatTimeB = 0.25f;   ///< Seconds.
    float BrakeHeatCoolTime = 1;    ///< Seconds.
    float BoostGlowRiseTime = 0.1f; ///< Seconds.
    float BoostGlowCoolTime = 0.1f; ///< Seconds.
    float WheelsStaticSpeedKph = 65;
    float WheelsMovingSpeedKph = 45;
    /// Two per axle, left then right.
    std::vector<WheelsGroupRef> WheelGroups;
    bool DrivingLightsOn = false; ///< Set by the track lighting.

    VehicleController* Controller = nullptr;

    float BrakeHeat() const { return m_BrakeHeat.Value(); } ///< 0..1.
    float BoostHeat() const { return m_BoostHeat.Value(); } ///< 0..1.

    /// Keeps the car and hands each wheel group's root to its wheel to place every step.
    void OnRaceLoaded(VehicleController* controller);
    void OnRaceLoaded(VehicleController& controller) override { OnRaceLoaded(&controller); }
    /// Once per rendered frame; allocates nothing once every renderer has its own material.
    void UpdateMeshes() override;
    void SetDrivingLightsOn(bool on) override { DrivingLightsOn = on; }
    /// The blob shadow beside the visuals, for the track lighting to lay down.
    IContactShadow* ContactShadow() override;

    static void Describe(Engine::FieldTable<VehicleVisuals>& fields);

private:
    FloatSmoothDampFilter m_BrakeHeat, m_BoostHeat;
    bool m_WasBoosting = false;
    const Vehicle* mHub = nullptr;                    ///< Found at race load: its frame time paces the glows.
    std::optional<bool> m_ShownSharp, m_ShownBlurred; ///< What the wheel meshes show now.
    Engine::Handle<Tandor::ContactShadow> m_Shadow;
    bool m_ShadowFound = false;
};

void DescribeEnum(Engine::EnumTable<VehicleVisuals::MeshRoles>& values);

} // namespace Tandor
