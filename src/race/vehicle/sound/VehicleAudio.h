/// The car's voice: keeps the engine note and wind going while the race runs, feeds the engine
/// parameters every frame, starts and stops the boost and tyre loops on the car's state changes,
/// and plays an impact sound graded by how hard the car hit.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "physics/simulation/CollisionInfo.h"
#include "race/vehicle/VehicleParts.h"

namespace Engine {
class AudioEmitter;
}

namespace Tandor {

class Vehicle;
class VehicleController;

class VehicleAudio : public VehicleAudioPart {
public:
    /// Impact thresholds as shares of the car's top speed; a hit must be above one to sound.
    float _lightCollisionThreshold = 0;
    float _mediumCollisionThreshold = 0.15f;
    float _heavyCollisionThreshold = 0.45f;
    float _collisionCooldownTime = 0.35f; ///< Seconds.

    VehicleController* Controller = nullptr;

    /// Keeps the car and gives this object its voice now rather than at the first sound.
    void OnRaceLoaded(VehicleController* controller);
    void SetVehicleController(VehicleController* controller) override { OnRaceLoaded(controller); }
    /// The race starts or resumes.
    void Resume() override;
    /// Pause and finish: everything on the car stops.
    void Stop() override;
    /// Once per rendered frame, after the race steps.
    void FrameUpdate() override;
    void OnCollisionStart(CollisionInfo info) override;

    bool IsPlaying() const { return mIsPlaying; }
    bool PlayingDriftSound() const { return mPlayingDriftSound; }
    bool PlayingNitroSound() const { return mPlayingNitroSound; }
    float CollisionCooldownTimer() const { return mCollisionCooldownTimer; }

    static void Describe(Engine::FieldTable<VehicleAudio>& fields);

private:
    Engine::AudioEmitter& Emitter();

    bool mIsPlaying = false;
    bool mPlayingDriftSound = false, mPlayingNitroSound = false;
    float mCollisionCooldownTimer = -1; ///< Seconds left; negative means none.
    Engine::AudioEmitter* mEmitter = nullptr;
    /// The car's hub, found once at race load: its frame time paces the cool-down.
    Engine::Handle<Vehicle> mHub;
};

} // namespace Tandor
