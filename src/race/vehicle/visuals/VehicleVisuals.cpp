/*
 * Each frame turns the car's brake, speed, boost and magnetic state into emission colours and a
 * choice of wheel meshes. Two smoothed values, brake heat and boost heat, advance first, and the
 * lamp loop then reads them. The wheel meshes are touched only when the choice differs from the
 * one remembered, and OnRaceLoaded forgets it so that the first frame with a new car applies it
 * afresh.
 */
#include "race/vehicle/visuals/VehicleVisuals.h"
#include "race/vehicle/visuals/ShowObject.h"

#include "engine/core/Mathf.h"
#include "engine/render/PropertySheet.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "race/vehicle/WheelController.h"
#include "race/vehicle/effects/ContactShadow.h"

namespace Tandor {

using Engine::Color;

// A new role needs a name here and a case in UpdateMeshes; without the case it stays at 0, which
// is black.
void DescribeEnum(Engine::EnumTable<VehicleVisuals::MeshRoles>& values) {
    using R = VehicleVisuals::MeshRoles;
    values.Add("DrivingLights", R::DrivingLights);
    values.Add("BrakeLights", R::BrakeLights);
    values.Add("BrakeDisk", R::BrakeDisk);
    values.Add("ExhaustGlow", R::ExhaustGlow);
    values.Add("MagneticLights", R::MagneticLights);
}

void VehicleVisuals::MeshRef::Describe(Engine::FieldTable<MeshRef>& fields) {
    fields.Add("Role", &MeshRef::Role);
    fields.Add("Renderers", &MeshRef::Renderers);
    fields.Add("Glow", &MeshRef::Glow);
}

void VehicleVisuals::WheelsGroupRef::Describe(Engine::FieldTable<WheelsGroupRef>& fields) {
    fields.Add("WheelRoot", &WheelsGroupRef::WheelRoot);
    fields.Add("WheelsStatic", &WheelsGroupRef::WheelsStatic);
    fields.Add("WheelsMoving", &WheelsGroupRef::WheelsMoving);
}

void VehicleVisuals::Describe(Engine::FieldTable<VehicleVisuals>& fields) {
    fields.Add("Meshes", &VehicleVisuals::Meshes);
    fields.Add("BrakeHeatSpeedAKph", &VehicleVisuals::BrakeHeatSpeedAKph);
    fields.Add("BrakeHeatTimeA", &VehicleVisuals::BrakeHeatTimeA);
    fields.Add("BrakeHeatSpeedBKph", &VehicleVisuals::BrakeHeatSpeedBKph);
    fields.Add("BrakeHeatTimeB", &VehicleVisuals::BrakeHeatTimeB);
    fields.Add("BrakeHeatCoolTime", &VehicleVisuals::BrakeHeatCoolTime);
    fields.Add("BoostGlowRiseTime", &VehicleVisuals::BoostGlowRiseTime);
    fields.Add("BoostGlowCoolTime", &VehicleVisuals::BoostGlowCoolTime);
    fields.Add("WheelsStaticSpeedKph", &VehicleVisuals::WheelsStaticSpeedKph);
    fields.Add("WheelsMovingSpeedKph", &VehicleVisuals::WheelsMovingSpeedKph);
    fields.Add("WheelGroups", &VehicleVisuals::WheelGroups);
    fields.Add("DrivingLightsOn", &VehicleVisuals::DrivingLightsOn);
}

// Axle k takes groups 2k and 2k + 1, so the second axle gets groups 2 and 3. A short group list or
// an empty wheel slot is skipped, and that wheel's visual is left as it was.
void VehicleVisuals::OnRaceLoaded(VehicleController* controller) {
    Controller = controller;
    mHub = controller ? controller->GetComponent<Vehicle>() : nullptr;
    m_ShownSharp.reset();
    m_ShownBlurred.reset();
    if (!controller) return;
    for (size_t k = 0; k < controller->Axles.size(); ++k) {
        const Axle& axle = controller->Axles[k];
        if (2 * k < WheelGroups.size() && axle.LeftWheel)
            axle.LeftWheel->wheel.visual = WheelGroups[2 * k].WheelRoot;
        if (2 * k + 1 < WheelGroups.size() && axle.RightWheel)
            axle.RightWheel->wheel.visual = WheelGroups[2 * k + 1].WheelRoot;
    }
}

// The search happens once and a miss is remembered too, so a shadow component added after the
// first call is not picked up. The class name is qualified because this method hides it.
IContactShadow* VehicleVisuals::ContactShadow() {
    if (!m_ShadowFound) {
        m_Shadow = GetComponent<Tandor::ContactShadow>();
        m_ShadowFound = true;
    }
    Tandor::ContactShadow* shadow = m_Shadow.TryGet();
    return shadow && shadow->Shadow ? &shadow->Lighting() : nullptr;
}

// The wheel swap has to stay last: it returns early on frames without a change, and anything
// placed after it would be skipped then.
void VehicleVisuals::UpdateMeshes() {
    if (!Controller) return;
    const VehicleController& car = *Controller;
    const float speedKph = car.Speed * 3.6f;
    const float dt = mHub ? mHub->FrameTime : Engine::Time::DeltaTime();

    // Faster braking heats sooner: with the defaults, 137.5 km/h gives t = 0.5 and a rise time of
    // 1.125 s. At or below 75 km/h the disc cools even with the brake held.
    const float t = Engine::Mathf::InverseLerp(BrakeHeatSpeedAKph, BrakeHeatSpeedBKph, speedKph);
    if (car.Brake > 0.01f && t > 0.01f)
        m_BrakeHeat.SetTargetWithDesiredTime(1, Engine::Mathf::Lerp(BrakeHeatTimeA, BrakeHeatTimeB, t));
    else
        m_BrakeHeat.SetTargetWithDesiredTime(0, BrakeHeatCoolTime);
    m_BrakeHeat.Step(dt);

    // A change of direction starts from the glow's current value with no speed carried over.
    const std::optional<float> carried =
        car.Boosting != m_WasBoosting ? std::optional<float>(0.0f) : std::nullopt;
    if (car.Boosting)
        m_BoostHeat.SetTargetWithDesiredTime(1, BoostGlowRiseTime, carried);
    else
        m_BoostHeat.SetTargetWithDesiredTime(0, BoostGlowCoolTime, carried);
    m_BoostHeat.Step(dt);
    // Updated after the comparison above, so the zero speed is passed only on the frame where
    // boosting flips; on other frames the glow keeps its momentum.
    m_WasBoosting = car.Boosting;

    for (const MeshRef& entry : Meshes) {
        float on = 0;
        switch (entry.Role) {
        case MeshRoles::DrivingLights:
            on = DrivingLightsOn ? 1.0f : 0.0f;
            break;
        case MeshRoles::BrakeLights:
            on = car.Brake > 0.01f ? 1.0f : 0.0f;
            break;
        case MeshRoles::BrakeDisk:
            on = BrakeHeat();
            break;
        case MeshRoles::ExhaustGlow:
            on = BoostHeat();
            break;
        case MeshRoles::MagneticLights:
            on = car.InMagneticField ? 1.0f : 0.0f;
            break;
        }
        // A heat of 0.25 gives a quarter of the glow colour; 0 gives black, which adds no light.
        const Color glow = Color::Lerp(Color::Black(), entry.Glow, on);
        for (const auto& handle : entry.Renderers) {
            Engine::MeshRenderer* renderer = handle.TryGet();
            // A renderer out of view can be passed over because the colour is set again on each
            // frame it is visible. The shared material is checked before GetMaterial gives the
            // renderer one of its own, which keeps the glow off other users of the shared one.
            if (!renderer || !renderer->SharedMaterial() || !renderer->IsVisible()) continue;
            renderer->GetMaterial()->SetColor(Engine::ShaderProperty::EmissionColor, glow);
        }
    }

    // The wheel meshes swap only when the speed crosses a threshold: walking their renderers
    // every frame would cost more than the rest of the car's looks together.
    const bool sharp = speedKph < WheelsStaticSpeedKph;
    // With the defaults the ranges overlap: below 45 km/h only the sharp wheels show, from 45 to
    // just under 65 both do, and from 65 only the blurred ones. The moving threshold must not
    // exceed the static one, or the speeds between them would show no wheels.
    const bool blurred = speedKph >= WheelsMovingSpeedKph;
    // An empty optional equals neither true nor false, so the first pass after a race load goes
    // through.
    if (m_ShownSharp == sharp && m_ShownBlurred == blurred) return;
    m_ShownSharp = sharp;
    m_ShownBlurred = blurred;
    for (const WheelsGroupRef& group : WheelGroups) {
        for (const auto& wheel : group.WheelsStatic)
            if (Engine::SceneObject* o = wheel.TryGet()) ShowObject(*o, sharp);
        for (const auto& wheel : group.WheelsMoving)
            if (Engine::SceneObject* o = wheel.TryGet()) ShowObject(*o, blurred);
    }
}

} // namespace Tandor
