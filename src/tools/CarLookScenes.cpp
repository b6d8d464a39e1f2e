/*
 * Stages a car on a real track and shows it through a chase camera, live in a window or as a
 * picture taken at a chosen moment. Each scene is a Shot; Make wraps it in a window function and a
 * screenshot function, which both call Fill to build the one CarStage held at file scope. The
 * stage drives through frame-loop hooks, so the car moves only while frames run. Screenshot runs
 * those frames itself until the shot's Ready test holds.
 */
#include "tools/CarLookScenes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "game/types/GameTypes.h"
#include "race/rules/RaceBehaviour.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "race/vehicle/effects/Skidmarks.h"
#include "race/vehicle/visuals/CarBody.h"
#include "race/vehicle/visuals/VehicleVisuals.h"
#include "tools/DriveSession.h"
#include "track/PerformanceTier.h"
#include "track/TrackLighting.h"

#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>

namespace Tandor::Tools {

namespace {

using Engine::SceneObject;
using Engine::Vector3;

/// The view's own sound, for scenes shown in a window.
std::unique_ptr<Engine::AudioSystem> sAudio;

/// A car with its looks on a real track, stepped by the autopilot, seen from behind.
class CarStage {
public:
    /// Sound on: a device is opened when there is none, and the car is heard from the camera.
    bool Audible = false;
    // Frame and PlaceCamera use this without a null test, so Open adds their hooks only after the
    // session is there.
    std::unique_ptr<DriveSession> Session;
    // Borrowed, like the pointers after it: the stage does not delete what they point to.
    CarBody* Body = nullptr;
    CarBody* GhostBody = nullptr;
    SceneObject* GhostCar = nullptr;
    Engine::Camera* Camera = nullptr;
    // Counts frames, while Steps counts fixed steps, two to a frame: at Frames 150, Steps is 300.
    // Going back to the grid resets neither.
    int Frames = 0;
    int Steps = 0;
    /// Runs before each fixed step; the scenes steer with it.
    std::function<void(CarStage&)> BeforeStep;

    // Hangs a copy of the template under the car, so the body moves with it. Null when the
    // template cannot be loaded, which is told on the error stream.
    static CarBody* Dress(SceneObject& car, const char* templateName) {
        const auto* look = Engine::Resources::Load<Engine::Template>(std::string("race/car/") + templateName);
        if (!look) {
            std::cerr << "view: no template race/car/" << templateName << "\n";
            return nullptr;
        }
        SceneObject& body = Engine::Instantiate(*look, &car);
        return body.GetComponent<CarBody>();
    }

    // After a false return the stage may be half built and must be dropped, as Fill does.
    bool Open(const std::string& track) {
        RegisterGameTypes();
        std::string error;
        Session = DriveSession::Open(track, error);
        if (!Session) {
            std::cerr << "view: " << error << "\n";
            return false;
        }
        Vehicle& car = Session->Car();
        Body = car.GetSceneObject().GetComponentInChildren<CarBody>(true);
        if (!Body) {
            std::cerr << "view: the car has no CarBody\n";
            return false;
        }
        // Smoke and skid marks are set to normal updates because they are what the drift scene is
        // there to show.
        PerformanceTier tier;
        tier.SmokeUpdateTier = tier.SkidUpdateTier = PerformanceTier::EffectUpdateTiers::UpdateNormal;
        car.ApplyPerformanceTier(tier);
        Session->StartRace("Look", "");

        SceneObject& eye = SceneObject::Create("ChaseCamera");
        Camera = &eye.AddComponent<Engine::Camera>();
        Camera->FieldOfView = 55;
        Camera->FarClipPlane = 4000;
        if (Audible) {
            // An audio system that is already running is used as it is. One made here is held at
            // file scope, so it outlives this stage and can serve the next.
            if (!Engine::AudioSystem::Current()) {
                sAudio = std::make_unique<Engine::AudioSystem>();
                sAudio->Initialise();
            }
            Engine::AudioSystem::Current()->LoadBank("In_Game");
            Engine::AddAudioFrameHooks();
            eye.AddComponent<Engine::AudioListener>();
            car.OnRaceResumed();
        }
        // The car is stepped in Update and the camera placed in LateUpdate, so the camera follows
        // where the car is now and not where it was a frame ago.
        mHooks[0] = Engine::FrameLoop::AddHook(Engine::FramePhase::Update, [this] { Frame(); });
        mHooks[1] = Engine::FrameLoop::AddHook(Engine::FramePhase::LateUpdate, [this] { PlaceCamera(); });
        // Placed once by hand, so the camera already looks at the car before the first frame has
        // run.
        PlaceCamera();
        return true;
    }

    /// Two fixed steps per 60 Hz frame; the race's hub updates the car's looks after each.
    void Frame() {
        for (int k = 0; k < 2; ++k) {
            // Called before Steps goes up, so the first call sees 0. At 120 steps a second, a
            // scene that waits for step 240 acts two seconds in.
            if (BeforeStep) BeforeStep(*this);
            Session->Step();
            ++Steps;
            // Starting over from the grid lets a scene run on for as long as its window is open.
            if (Session->Finished()) Session->ResetToGrid();
        }
        // The ghost is a body outside the race session, so its meshes are updated here, once a
        // frame after both steps.
        if (GhostBody && GhostBody->Visuals) GhostBody->Visuals->UpdateMeshes();
        ++Frames;
    }

    void PlaceCamera() {
        const Engine::Transform& car = Session->Car().GetTransform();
        // Flattened to the ground plane, so the camera keeps its distance and height when the car
        // pitches on a slope or a jump.
        const Vector3 forward = Vector3::ProjectOnPlane(car.Forward(), Vector3::Up()).Normalized();
        const Vector3 target = car.Position() + Vector3(0, 1.0f, 0) + forward * 3.0f;
        Engine::Transform& eye = Camera->GetTransform();
        if (const char* side = std::getenv("TANDOR_LOOK_ORBIT")) {
            // A look round the car from any side, for judging its shape: degrees from behind.
            const float degrees = static_cast<float>(std::atof(side));
            // The turn starts from straight behind: 0 looks at the tail and 180 at the nose. Text
            // that is not a number reads as 0 through atof.
            const Vector3 from = Engine::Quaternion::AngleAxis(degrees, Vector3::Up()) * -forward;
            eye.SetPosition(car.Position() + from * 5.5f + Vector3(0, 1.4f, 0));
            eye.LookAt(car.Position() + Vector3(0, 0.6f, 0), Vector3::Up());
            return;
        }
        // From 6.8 behind and 2.6 up to a point 3 ahead and 1 up, the view drops 1.6 over 9.8,
        // about 9 degrees downwards.
        eye.SetPosition(car.Position() - forward * 6.8f + Vector3(0, 2.6f, 0));
        eye.LookAt(target, Vector3::Up());
    }

    ~CarStage() {
        // The hooks hold this stage's address, so they must be gone before its memory is.
        for (Engine::FrameLoop::HookId hook : mHooks)
            Engine::FrameLoop::RemoveHook(hook);
    }

    /// The replay ghost on a car body of its own, moved along beside the player's car.
    void AddGhost() {
        // Not a child of the player's car, so it stays where it is put until something moves it.
        GhostCar = &SceneObject::Create("GhostCar");
        GhostBody = Dress(*GhostCar, "GhostCarBody");
    }

private:
    Engine::FrameLoop::HookId mHooks[2] = {0, 0};
};

// Kept at file scope because Fill hands back only the camera, while the hooks need the stage for
// as long as the scene is shown.
std::unique_ptr<CarStage> sStage;

/// What one scene does: its track, how it steers, and when its picture is taken.
struct Shot {
    std::string Name, Description, Track;
    // Runs once, after the track is open and before the first frame; an empty one is skipped.
    std::function<void(CarStage&)> Setup;
    // Asked before each frame of a screenshot run. With none given, the run goes on to MaxFrames.
    std::function<bool(const CarStage&)> Ready;
    // 1800 frames at 60 a second are 30 seconds of driving, or 3600 steps.
    int MaxFrames = 1800;
};

Engine::Camera* Fill(const Shot& shot, bool audible) {
    // The assignment destroys any earlier stage, taking its hooks out of the frame loop before
    // Open adds the new ones.
    sStage = std::make_unique<CarStage>();
    sStage->Audible = audible;
    const char* track = std::getenv("TANDOR_TRACK");
    // A track named in the environment replaces the shot's own; an empty value counts as none.
    if (!sStage->Open(track && *track ? track : shot.Track)) {
        sStage.reset();
        return nullptr;
    }
    if (shot.Setup) shot.Setup(*sStage);
    return sStage->Camera;
}

bool Screenshot(const Shot& shot, int width, int height, const std::string& path) {
    Engine::ManualClock clock;
    Engine::ScopedClock useClock(clock);
    Engine::FrameLoop::SetTargetFrameRate(60);
    Engine::Scene& target = Engine::SceneManager::CreateScene(shot.Name);
    Engine::SceneManager::SetActiveScene(target);
    Engine::Camera* camera = Fill(shot, false);
    // Leaves before the particle hook is added, so there is nothing to take out on this path.
    if (!camera) return false;
    // No renderer runs between the pictures, so the particles are moved on here instead.
    const auto particles = Engine::FrameLoop::AddHook(
        Engine::FramePhase::LateUpdate, [] { Engine::ParticleSystem::UpdateAll(Engine::Time::DeltaTime()); });
    int frames = 0;
    while (frames < shot.MaxFrames && !(shot.Ready && shot.Ready(*sStage))) {
        Engine::FrameLoop::RunFrame();
        ++frames;
    }
    // Running out of frames is only reported; the picture is still taken from wherever the car has
    // got to.
    if (frames >= shot.MaxFrames) std::cerr << "view: " << shot.Name << " never reached its moment\n";
    // Lamps glow only on what was drawn: draw once to learn what shows, then take the picture.
    Engine::RenderScreenshot(&target, *camera, width, height, path);
    // This frame also moves the car on by two steps, so the picture shows it one frame after the
    // moment Ready chose.
    Engine::FrameLoop::RunFrame();
    const bool written = Engine::RenderScreenshot(&target, *camera, width, height, path);
    Engine::FrameLoop::RemoveHook(particles);
    // Dropped only after the last draw, since the camera and the car's looks belong to the staged
    // drive.
    sStage.reset();
    return written;
}

DevelopmentScene Make(Shot shot) {
    // Both functions share one copy of the shot, which lives as long as either does. The window
    // opens with sound, the screenshot without.
    auto shared = std::make_shared<Shot>(std::move(shot));
    return {shared->Name, shared->Description, [shared](Engine::Scene&) { return Fill(*shared, true); },
            [shared](int width, int height, const std::string& path) {
                return Screenshot(*shared, width, height, path);
            }};
}

} // namespace

std::vector<DevelopmentScene> CarLookScenes() {
    std::vector<DevelopmentScene> scenes;
    scenes.push_back(Make({"car-chase",
                           "the car driven round a track by the autopilot, from behind",
                           "usa_easy_01",
                           {},
                           [](const CarStage& s) { return s.Frames >= 150; }}));
    scenes.push_back(Make(
        {"car-drift", "the car in a drift: smoke and skid marks", "usa_easy_01", {}, [](const CarStage& s) {
             static int drifting = 0;
             // Counts frames in a row: one frame without a drift starts again from 0. Forty frames
             // are about two thirds of a second, which gives smoke and marks time to build up.
             drifting = s.Session->Controller().Drifting ? drifting + 1 : 0;
             return drifting >= 40;
         }}));
    scenes.push_back(Make({"car-boost", "the car boosting: exhaust flames", "usa_easy_01",
                           [](CarStage& s) {
                               s.BeforeStep = [](CarStage& stage) {
                                   // The exact match starts the boost just once, two seconds in.
                                   // The picture follows from step 300, half a second later.
                                   if (stage.Steps == 240) stage.Session->Controller().StartBoost(40, 2);
                               };
                           },
                           [](const CarStage& s) { return s.Steps >= 300; }}));
    scenes.push_back(Make({"car-wall", "the car scraping a wall: sparks", "usa_easy_01",
                           [](CarStage& s) {
                               s.BeforeStep = [](CarStage& stage) {
                                   // After a short run up, steer hard right into the barrier.
                                   if (stage.Steps < 200) return;
                                   // The autopilot is switched off so that the values below are
                                   // what steers the car. They are set again before each step from
                                   // step 200 on.
                                   stage.Session->UseAutopilot = false;
                                   stage.Session->Binding().SteeringValue = 1;
                                   stage.Session->Binding().ThrottleValue = 1;
                                   stage.Session->Binding().BrakeValue = 0;
                               };
                           },
                           [](const CarStage& s) {
                               static int since = -1;
                               if (s.Session->Car().Behaviour() &&
                                   s.Session->Car().Behaviour()->NumCollisions > 0 && since < 0)
                                   since = s.Frames;
                               // Six frames are a tenth of a second: a first hit seen at frame 130
                               // gives a picture at frame 136, with the sparks in flight.
                               return since >= 0 && s.Frames - since >= 6;
                           }}));
    scenes.push_back(Make({"ghost-car", "the replay ghost beside the player's car", "usa_easy_01",
                           [](CarStage& s) { s.AddGhost(); },
                           [](const CarStage& s) {
                               if (s.GhostCar) {
                                   const Engine::Transform& car = s.Session->Car().GetTransform();
                                   // Set 3.2 to the right of the car and 4 ahead of it with the
                                   // same rotation, so the two bodies do not overlap in the
                                   // picture.
                                   s.GhostCar->GetTransform().SetPositionAndRotation(
                                       car.Position() + car.Right() * 3.2f + car.Forward() * 4.0f,
                                       car.Rotation());
                               }
                               return s.Frames >= 150;
                           }}));
    return scenes;
}

} // namespace Tandor::Tools
