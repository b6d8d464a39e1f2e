/// One car on a loaded track scene, stepped by the race's own simulation without a window: what
/// `drive`, the bake and the benchmarks race with.
#pragma once

#include "physics/simulation/PhysicsSimulation.h"
#include "race/ghosts/GhostRecorder.h"
#include "race/input/ControlScheme.h"
#include "race/vehicle/MuscleCar.h"
#include "tools/Autopilot.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class SceneObject;
class Spline;
} // namespace Engine

namespace Tandor {
class Track;
}

namespace Tandor::Tools {

class DriveSession {
public:
    /// What the buttons do each step: the autopilot, or the binding left as the caller set it.
    bool UseAutopilot = true;

    /// Loads a baked scene file, or a layout's baked scene (building it first when missing).
    /// Nothing, with the reason in error, when the scene is missing or has no line or grid.
    static std::unique_ptr<DriveSession> Open(const std::string& scene, std::string& error);
    ~DriveSession();
    DriveSession(const DriveSession&) = delete;
    DriveSession& operator=(const DriveSession&) = delete;

    /// Starts the clock and the recording for a player.
    void StartRace(const std::string& playerId, const std::string& trackId);
    /// One fixed step: buttons, car pre-step, bodies and contacts, car post-step, recording.
    void Step();
    /// Back on the grid, standing, inputs cleared.
    void ResetToGrid();
    /// Records the finish (or the lack of one) and keeps a complete recording.
    void FinishRace(bool finished, int timeMs);

    const std::string& Name() const { return mName; }
    AIAgentInputBinding& Binding() { return mPilot->Binding; }
    Autopilot& Pilot() { return *mPilot; }
    /// The loaded track scene.
    Engine::SceneObject& Root() { return *mRoot; }
    const Engine::Spline& Line() const { return *mLine; }
    VehicleController& Controller() { return *mCar.Controller; }
    const MuscleCar& Car() const { return mCar; }
    GhostRecorder& Recorder() { return mRecorder; }
    /// 0..1: the farthest point along the line the car has reached.
    double Progress() const { return mProgress; }
    bool AtFinish() const { return mProgress >= 1.0 - 0.5 / std::max(mLineLength, 1.0f); }
    /// Puts the car back on the line where it last was, as the race does when a car leaves the
    /// drivable volume.
    void Respawn();

private:
    DriveSession() = default;

    std::string mName;
    Engine::SceneObject* mRoot = nullptr;
    Track* mTrack = nullptr;
    const Engine::Spline* mLine = nullptr;
    float mLineLength = 0;
    PhysicsSimulation mSimulation;
    MuscleCar mCar;
    ControlScheme* mScheme = nullptr;
    ControlSchemeCommonSettings mSettings;
    std::optional<Autopilot> mPilot;
    RaceConfig mConfig;
    Player mPlayer;
    GhostRecorder mRecorder;
    double mPercent = 0;  ///< Where the car projects now; follows it backwards too.
    double mProgress = 0; ///< The farthest mPercent so far.
};

} // namespace Tandor::Tools
