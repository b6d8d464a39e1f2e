/*
 * Copies this component's fields into the shared current render settings, then makes a directional
 * light as a child object. The settings are rewritten on each call, while the light is made only
 * when no child is named "Sun". `Describe` ties each field to the name it is stored under.
 */
#include "track/TrackLook.h"

#include "engine/render/RenderSettings.h"
#include "engine/render/components/Light.h"
#include "engine/scene/SceneObject.h"

namespace Tandor {

void TrackLook::Apply() {
    Engine::RenderSettings& look = Engine::RenderSettings::Current();
    // The reset comes first, so a setting not assigned below does not keep what an earlier scene
    // left in it.
    look.Reset();
    look.Sky.Zenith = Zenith;
    look.Sky.Horizon = Horizon;
    look.Sky.Ground = Ground;
    look.Sky.HorizonSharpness = HorizonSharpness;
    look.Sky.SunColor = SunColor;
    look.Sky.SunSize = SunSize;
    look.Sky.SunGlow = SunGlow;
    look.Fog.Tint = FogTint;
    look.Fog.HorizonBlend = FogHorizonBlend;
    look.Fog.Density = FogDensity;
    look.Fog.StartDistance = FogStartDistance;
    look.Fog.HeightFalloff = FogHeightFalloff;
    look.Fog.MaxOpacity = FogMaxOpacity;
    // The ambient is derived from the sky, so the sky colours must be set before this call. The
    // intensity follows it, so the field's value is the one that stands.
    look.AmbientFromSky(1.0f);
    look.AmbientIntensity = AmbientIntensity;

    // Only direct children are looked at, and only by name. A sun that is found keeps its own
    // angles, colour and strength, even if the fields here have changed since.
    Engine::SceneObject& self = GetSceneObject();
    for (size_t i = 0; i < self.ChildCount(); ++i)
        if (self.GetChild(i)->Name == "Sun") return;
    Engine::SceneObject& sunObject = Engine::SceneObject::Create("Sun", &self);
    sunObject.GetTransform().SetEulerAngles(SunEuler);
    auto& sun = sunObject.AddComponent<Engine::Light>();
    sun.Type = Engine::Light::Types::Directional;
    sun.Tint = SunColor;
    sun.Intensity = SunIntensity;
    sun.Shadows = Engine::Light::ShadowModes::Soft;
    sun.ShadowStrength = ShadowStrength;
}

void TrackLook::Describe(Engine::FieldTable<TrackLook>& fields) {
    fields.Add("Zenith", &TrackLook::Zenith);
    fields.Add("Horizon", &TrackLook::Horizon);
    fields.Add("Ground", &TrackLook::Ground);
    fields.Add("HorizonSharpness", &TrackLook::HorizonSharpness);
    fields.Add("SunColor", &TrackLook::SunColor);
    fields.Add("SunSize", &TrackLook::SunSize);
    fields.Add("SunGlow", &TrackLook::SunGlow);
    fields.Add("SunEuler", &TrackLook::SunEuler);
    fields.Add("SunIntensity", &TrackLook::SunIntensity);
    fields.Add("ShadowStrength", &TrackLook::ShadowStrength);
    fields.Add("FogTint", &TrackLook::FogTint);
    fields.Add("FogHorizonBlend", &TrackLook::FogHorizonBlend);
    fields.Add("FogDensity", &TrackLook::FogDensity);
    fields.Add("FogStartDistance", &TrackLook::FogStartDistance);
    fields.Add("FogHeightFalloff", &TrackLook::FogHeightFalloff);
    fields.Add("FogMaxOpacity", &TrackLook::FogMaxOpacity);
    fields.Add("AmbientIntensity", &TrackLook::AmbientIntensity);
}

} // namespace Tandor
