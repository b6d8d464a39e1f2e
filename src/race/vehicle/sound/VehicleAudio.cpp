/*
 * Voices one car through its audio emitter. Each frame the driving state is sent as parameters,
 * while nitro and tyre screech are started and stopped only when the car's state differs from what
 * is already playing. Those two wait for Resume and end with Stop, whereas the parameters need
 * only a controller. Impacts arrive separately and are graded by speed relative to the car's top
 * speed, with a cool-down shared between the collision handler and the frame update.
 */
#include "race/vehicle/sound/VehicleAudio.h"

#include "engine/audio/AudioEmitter.h"
#include "engine/scene/Time.h"
#include "framework/SpeedUnit.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"

namespace Tandor {

void VehicleAudio::Describe(Engine::FieldTable<VehicleAudio>& fields) {
    fields.Add("_lightCollisionThreshold", &VehicleAudio::_lightCollisionThreshold);
    fields.Add("_mediumCollisionThreshold", &VehicleAudio::_mediumCollisionThreshold);
    fields.Add("_heavyCollisionThreshold", &VehicleAudio::_heavyCollisionThreshold);
    fields.Add("_collisionCooldownTime", &VehicleAudio::_collisionCooldownTime);
}

Engine::AudioEmitter& VehicleAudio::Emitter() {
    if (!mEmitter) mEmitter = &Engine::AudioEmitter::Of(GetSceneObject());
    return *mEmitter;
}

void VehicleAudio::OnRaceLoaded(VehicleController* controller) {
    Controller = controller;
    // Without a controller there is no hub either, and the cool-down then runs on the engine's
    // frame time.
    mHub = controller ? controller->GetComponent<Vehicle>() : nullptr;
    Emitter();
}

void VehicleAudio::Resume() {
    mIsPlaying = true;
    Emitter().PostEvent("Play_Muscle_Engine");
    Emitter().PostEvent("Play_Wind");
}

void VehicleAudio::Stop() {
    Emitter().StopAll();
    Emitter().PostEvent("Reset_Car");
    // Clearing the flags along with the sounds lets a car that is still drifting or boosting after
    // the next Resume start its loops again in FrameUpdate.
    mIsPlaying = mPlayingDriftSound = mPlayingNitroSound = false;
    mCollisionCooldownTimer = -1;
}

void VehicleAudio::FrameUpdate() {
    // Runs before the controller check, so the cool-down passes even without a car. It stops once
    // below zero: 0.01 s left minus a 0.016 s frame gives -0.006, which is then left alone.
    if (mCollisionCooldownTimer >= 0)
        mCollisionCooldownTimer -= mHub ? mHub->FrameTime : Engine::Time::DeltaTime();
    if (!Controller) return;
    const VehicleController& car = *Controller;
    Engine::AudioEmitter& emitter = Emitter();
    emitter.SetParameter("RPM", car.Power.NormalisedRPM() * 100);
    emitter.SetParameter("Gear", static_cast<float>(car.Power.CurrentGear()));
    emitter.SetParameter("Throttle", car.Throttle * 100);
    emitter.SetParameter("Speed", car.NormalizedSpeed() * 100);
    if (!mIsPlaying) return;
    // Compares with what was last posted, so a boost held for 100 frames posts one start and, when
    // it ends, one stop.
    if (car.Boosting != mPlayingNitroSound) {
        emitter.PostEvent(car.Boosting ? "Play_Nitro" : "Stop_Nitro");
        mPlayingNitroSound = car.Boosting;
    }
    if (car.Drifting != mPlayingDriftSound) {
        emitter.PostEvent(car.Drifting ? "Play_Tire_Screech" : "Stop_Tire_Screech");
        mPlayingDriftSound = car.Drifting;
    }
}

void VehicleAudio::OnCollisionStart(CollisionInfo info) {
    // A knock inside the cool-down stays silent but starts the cool-down again, so a car scraping
    // along a wall does not rattle out a sound every few frames.
    if (mCollisionCooldownTimer > 0) {
        mCollisionCooldownTimer = _collisionCooldownTime;
        return;
    }
    const float top = Controller ? Controller->Power.MaximumSpeed() : 0.0f;
    // Without a top speed there is no scale to grade by: the hit counts as the lightest.
    const float x = top > 0 ? SpeedUnit::MPStoKPH(info.CollisionSpeed) / top : 0.0f;
    // Tested from heaviest down, so a hit posts one sound at most. For example, 20 m/s is 72 km/h,
    // and with a top speed of 240 x is 0.3: heavy if that threshold is below 0.3, otherwise the
    // next grade is tried.
    if (x > _heavyCollisionThreshold)
        Emitter().PostEvent("Play_Impact_Heavy");
    else if (x > _mediumCollisionThreshold)
        Emitter().PostEvent("Play_Impact_Medium");
    else if (x > _lightCollisionThreshold)
        Emitter().PostEvent("Play_Impact_Light");
    // Also starts after a hit too soft for any sound.
    mCollisionCooldownTimer = _collisionCooldownTime;
}

} // namespace Tandor
