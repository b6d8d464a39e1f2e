/// One car on a loaded track scene, raced on the game's own race hub without a window: what
/// `drive`, the bake and the benchmarks race with, so that they and the game run the same rules.
#pragma once

#include "race/ghosts/GhostRecorder.h"
#include "race/input/IInputBinding.h"
#include "tools/Autopilot.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class SceneObject;
class Spline;
} // namespace Engine

namespace Tandor {
class ControlScheme;
class RaceBehaviour;
class RaceComponents;
class Track;
class Vehicle;
class VehicleController;
} // namespace Tandor

namespace Tandor::Tools {

class DriveSession {
public:
    /// What the buttons do each step: the autopilot, or the binding left as the caller set it.
    bool UseAutopilot = true;
    /// Fixed steps from one of the autopilot's decisions to the next. A game at 60 frames a second
    /// reads its buttons once a frame, every second step.
    int StepsPerDecision = 1;

    /// Loads a baked scene file, or a layout's baked scene (building it first when missing), and
    /// wires a race on it with the content's hub and car. Nothing, with the reason in error, when
    /// the scene is missing, has no line or grid, or the race cannot be wired.
    static std::unique_ptr<DriveSession> Open(const std::string& scene, std::string& error);
    /// A track scene's tree, from a baked scene file or a layout's name (built first when its baked
    /// scene is missing); null when there is neither. `name` gets the track's name. Throws on a
    /// damaged file.
    static Engine::SceneObject* LoadTrackScene(const std::string& scene, std::string& name);
    ~DriveSession();
    DriveSession(const DriveSession&) = delete;
    DriveSession& operator=(const DriveSession&) = delete;

    /// Starts the race at once (no countdown) with the recording, for a player.
    /// `gridOffset` picks the grid slot, as a race configuration's StartGridOffset does.
    void StartRace(const std::string& playerId, const std::string& trackId, int gridOffset = 0);
    /// One fixed step: buttons merged, then a frame of the race that holds exactly that step.
    void Step();
    /// Holds the throttle on from now, as the race screen's touch controls do by default: the
    /// buttons the autopilot presses then steer and brake, and a brake held long enough still
    /// lets the throttle go, under the control scheme's own rules.
    void HoldThrottle();
    /// Back on the grid and racing again at once, inputs cleared.
    void ResetToGrid();
    /// Ends the race; a finished run keeps its recording.
    void FinishRace();

    const std::string& Name() const { return mName; }
    AIAgentInputBinding& Binding() { return mPilot->Binding; }
    Autopilot& Pilot() { return *mPilot; }
    /// The loaded track scene.
    Engine::SceneObject& Root() { return *mRoot; }
    const Engine::Spline& Line() const { return *mLine; }
    RaceComponents& Hub() { return *mHub; }
    Vehicle& Car() { return *mCar; }
    VehicleController& Controller();
    RaceBehaviour& Behaviour();
    GhostRecorder& Recorder();
    bool Finished() const;
    /// Milliseconds, to the hundredth below; -1 before the finish.
    int FinishTime() const;
    /// 0..1: the farthest point along the line the car has reached.
    double Progress() const { return mProgress; }
    /// Puts the car back on the line where it last was, as the race does when a car leaves the
    /// drivable volume. The run's statistics stay.
    void Respawn();

private:
    DriveSession() = default;

    std::string mName;
    Engine::SceneObject* mRoot = nullptr;
    Track* mTrack = nullptr;
    const Engine::Spline* mLine = nullptr;
    RaceComponents* mHub = nullptr;
    Vehicle* mCar = nullptr;
    ControlScheme* mScheme = nullptr;
    std::optional<Autopilot> mPilot;
    /// The throttle the touch controls hold on, once HoldThrottle is called.
    struct HeldThrottle : IInputBinding {
        bool AutoAccelerate() const override { return true; }
        float Steering() const override { return 0; }
        float Throttle() const override { return 1; }
        float Brake() const override { return 0; }
        bool Restart() const override { return false; }
    } mHeldThrottle;
    double mProgress = 0; ///< The farthest percent so far.
    long mSteps = 0;      ///< Steps since the session opened.
};

} // namespace Tandor::Tools
