/*
 * Records one car's run frame by frame and replays a stored ghost on a second car. Starting the
 * race begins both; in each fixed step a pre-transform hook calls DoFrame to advance playback, and
 * the post-transform hook ends a playback that has run out and appends a recorded frame. Finishing
 * the race hands the recording to SaveGhost. Mode decides whether playback places the car from
 * recorded positions or feeds it recorded controls. While mIsReplaying is set, a replay ghost and
 * a ReplayTarget must exist, since playback dereferences both unchecked.
 */
#include "race/ghosts/GhostRecorder.h"

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "framework/SpeedUnit.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "race/vehicle/effects/Skidmarks.h"
#include "track/SplineComponent.h"

#include <fmt/format.h>

#include <cmath>

namespace Tandor {

using namespace Engine;

namespace {

int WholeStepsPerSecond() {
    return static_cast<int>(1.0f / Time::FixedDeltaTime());
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

} // namespace

bool GhostRecorder::IsReplayable(const Ghost& ghost, std::string* reason) {
    auto fail = [&](const char* why) {
        if (reason) *reason = why;
        return false;
    };
    // The frame interval is Time / (Length − 1): both must leave it positive and finite.
    if (ghost.Frames.size() < 2) return fail("fewer than two frames");
    if (ghost.Time <= 0) return fail("no time");
    // Playback uses Length as the bound when it indexes Frames, so a mismatch could read past the
    // end.
    if (ghost.Length != static_cast<int>(ghost.Frames.size()))
        return fail("frame count disagrees with its length");
    for (const GhostFrame& frame : ghost.Frames)
        if (!Finite(frame.Position) || !Finite(frame.Rotation) || !std::isfinite(frame.Speed))
            return fail("a frame holds a value that is not finite");
    return true;
}

// Milliseconds of recorded time at the current whole frame: a Time of 60000 over 3001 frames gives
// 20 ms each, so index 150 yields 3000. Without a usable ghost it is 0.
int GhostRecorder::PlaybackTime() const {
    if (!mReplayGhost || mReplayGhost->Length < 2) return 0;
    double interval = static_cast<double>(mReplayGhost->Time) / (mReplayGhost->Length - 1);
    return static_cast<int>(interval * mScaledReplayFrameIndex);
}

void GhostRecorder::OnRaceLoaded(const RaceConfig& config, Player* player, Skidmarks* racingLine) {
    mRecordPlayer = player;
    mRacingLine = racingLine;
    mRaceConfig = config;
    PlaybackOffsetDuration = config.RaceStartDuration;
    SetReplayTargetVisible(false);
}

void GhostRecorder::SetReplayGhost(std::optional<Ghost> ghost, int time) {
    std::string reason;
    if (ghost && !IsReplayable(*ghost, &reason)) {
        Log::Error(
            fmt::format("ghost of '{}' on '{}' cannot be replayed: {}", ghost->Name, ghost->TrackId, reason));
        ghost.reset();
    }
    // A replay under way reads its ghost's frames every step: it ends with the ghost it plays.
    if (mIsReplaying) StopPlayback();
    mReplayGhost = std::move(ghost);
    if (mReplayGhost && time > 0) mReplayTimeScale = GetTimeScale(mReplayGhost->Time, time);
    DrawRacingLine();
}

void GhostRecorder::OnResetRace() {
    StopRecording();
    if (mIsReplaying) StopPlayback();
}

void GhostRecorder::OnStartRace() {
    StartRecording();
    StartPlayback();
}

void GhostRecorder::OnRaceFinished() {
    // SaveGhost empties mRecordingGhost, which RecordFrame dereferences while mIsRecording is set,
    // so recording has to end first.
    StopRecording();
    if (mIsReplaying) StopPlayback();
    SaveGhost();
}

void GhostRecorder::StartRecording() {
    if (mRecordPlayer == nullptr || mRecordPlayer->Controller() == nullptr) return;
    mIsRecording = true;
    // Replaces whatever an earlier start left behind, so the frames of two runs cannot mix.
    mRecordingGhost.emplace(PreallocationSeconds * WholeStepsPerSecond());
}

void GhostRecorder::StopPlayback() {
    mIsReplaying = false;
    SetReplayTargetVisible(false);
}

void GhostRecorder::StartPlayback() {
    if (!mReplayGhost || ReplayTarget == nullptr) return;
    SetReplayTargetVisible(true);
    ReplayTarget->SimulationMode = Mode == PlaybackMode::Frame ? VehicleController::SimulationModes::Ghost
                                                               : VehicleController::SimulationModes::Physics;
    mIsReplaying = true;
    mScaledReplayFrameIndex = 0;
    mPlaybackOffsetTimer = PlaybackOffsetDuration;
    mPlaybackTime = 0;
    // Shows the first frame at once, so the ghost is put at its start position before the offset
    // timer runs.
    Replay(0, 0);
}

// DoFrame advances the playback clock, so it must run once per step: this hook serves input
// playback and the end hook serves frame playback.
void GhostRecorder::PreTransformUpdateFixedUpdate_Start(RaceStage stage) {
    if (Mode == PlaybackMode::Input) DoFrame(stage);
}

void GhostRecorder::PreTransformUpdateFixedUpdate_End(RaceStage stage) {
    if (Mode == PlaybackMode::Frame) DoFrame(stage);
}

void GhostRecorder::PostTransformUpdateFixedUpdate(RaceStage stage) {
    // A ghost of 100 frames counts as played out at index 98, the last frame that still has a
    // successor to blend with.
    if (mIsReplaying && stage != RaceStage::GameOver && mScaledReplayFrameIndex >= mReplayGhost->Length - 2) {
        // Out of frames: the ghost car brakes to a stop under its own simulation, still shown.
        mIsReplaying = false;
        ReplayTarget->SimulationMode = VehicleController::SimulationModes::Physics;
        ReplayTarget->Brake = 2;
    }
    if (stage == RaceStage::Race && mIsRecording) RecordFrame();
}

void GhostRecorder::RecordFrame() {
    const VehicleController& car = *mRecordPlayer->Controller();
    Vector3 position = car.GetTransform().Position();
    Ghost& ghost = *mRecordingGhost;
    if (ghost.Frames.size() >= 2) {
        // The limit is two steps' travel at top speed: 180 km/h is 50 m/s, so a 0.02 s step covers
        // 1 m and a jump of more than 2 m ends the recording.
        float stepAtTopSpeed = SpeedUnit::KPHtoMPS(car.Power.MaximumSpeed()) * Time::FixedDeltaTime();
        if (Vector3::Distance(ghost.Frames.back().Position, position) > 2 * stepAtTopSpeed) {
            // A respawn or a teleport: the run no longer replays as driven.
            mIsRecording = false;
            mRecordingGhost.reset();
            return;
        }
    }
    GhostFrame frame;
    frame.Position = position;
    frame.Rotation = car.GetTransform().Rotation();
    frame.Speed = car.Speed;
    frame.Throttle = Ghost::ToSByte(car.Throttle);
    frame.Brake = Ghost::ToSByte(car.Brake);
    frame.SteeringAngle = Ghost::ToSByte(car.SteeringAngle);
    frame.SetDrifting(car.Drifting);
    frame.SetGrounded(car.IsGrounded());
    frame.SetBoosting(car.Boosting);
    ghost.AppendFrame(frame);
}

void GhostRecorder::SaveGhost() {
    if (!mRecordingGhost) return;
    const int r = WholeStepsPerSecond();
    const int finishTime = mRecordPlayer ? mRecordPlayer->FinishTime : -1;
    Ghost& ghost = *mRecordingGhost;
    // Complete when at most two seconds' worth of frames are missing.
    bool complete = static_cast<double>(r) / 1000.0 * finishTime - 2.0 * r <= ghost.Length;
    // For example, 50 steps a second and a finish time of 60000 ms ask for at least 3000 - 100 =
    // 2900 frames.
    if (complete) {
        ghost.SetMetadata(mRecordPlayer->Id, mRecordPlayer->Name, mRaceConfig.TrackId, mRaceConfig.RaceType,
                          finishTime, r, mRecordPlayer->Finished);
        // The copy has to come before the move below, which gives the recording away. An
        // unfinished run can reach the cache but does not replace mRecordedGhost.
        if (CacheRecordings) CachedRecordings.push_back(ghost);
        if (mRecordPlayer->Finished) mRecordedGhost = std::move(ghost);
    }
    mRecordingGhost.reset();
}

void GhostRecorder::DoFrame(RaceStage stage) {
    if (!mIsReplaying || stage == RaceStage::GameOver) return;
    const float dt = Time::FixedDeltaTime();
    // The step that uses up the offset also plays: 0.05 s at 0.02 s a step skips two steps and
    // starts on the third.
    if (mPlaybackOffsetTimer > 0) {
        mPlaybackOffsetTimer -= dt;
        if (mPlaybackOffsetTimer > 0) return;
    }
    const Ghost& ghost = *mReplayGhost;
    double interval = static_cast<double>(ghost.Time) / (ghost.Length - 1);
    // Position counted in frames: with 20 ms frames, 1.03 s of playback gives 51.5, that is frame
    // 51 blended halfway to 52.
    double p = mPlaybackTime * 1000.0 / interval;
    double whole = std::floor(p);
    // Held at the last frame when time runs past the end. The fraction may still be above zero
    // then, but the replay methods ignore it where no next frame exists.
    int target = static_cast<int>(std::fmin(whole, static_cast<double>(ghost.Length - 1)));
    float fraction = static_cast<float>(p - whole);
    // Playback can advance several frames in one step, so those between are replayed first: going
    // from 10 to 13 plays 11 and 12, then 13 with its fraction.
    for (int i = mScaledReplayFrameIndex + 1; i < target; ++i)
        Replay(i, 0);
    Replay(target, fraction);
    mScaledReplayFrameIndex = target;
    mPlaybackTime += dt * mReplayTimeScale;
}

void GhostRecorder::Replay(int index, float fraction) {
    if (Mode == PlaybackMode::Frame)
        ReplayFrame(index, fraction);
    else
        ReplayInput(index, fraction);
}

void GhostRecorder::ReplayFrame(int index, float fraction) {
    const Ghost& ghost = *mReplayGhost;
    VehicleController& car = *ReplayTarget;
    const GhostFrame& frame = ghost.Frames[static_cast<size_t>(index)];
    // With no later frame, next is the frame itself and blending changes nothing, so the end of
    // the array is not crossed.
    const bool hasNext = fraction > 0 && index + 1 < ghost.Length;
    const GhostFrame& next = hasNext ? ghost.Frames[static_cast<size_t>(index) + 1] : frame;
    // Frame 0 snaps, since the car may be coming from anywhere; later frames move it on from where
    // it is.
    if (index == 0) {
        car.SnapTo(frame.Position, frame.Rotation, frame.Speed, frame.Drifting(), frame.Brake > 0,
                   frame.Boosting(), false);
    } else if (hasNext) {
        // Position, rotation and speed are blended, but the flags come from the earlier frame.
        // Interpolating components can shorten a quaternion, hence the normalizing.
        car.MoveTo(Vector3::Lerp(frame.Position, next.Position, fraction),
                   Quaternion::Lerp(frame.Rotation, next.Rotation, fraction).Normalized(),
                   frame.Speed + (next.Speed - frame.Speed) * fraction, frame.Drifting(), frame.Brake > 0,
                   frame.Boosting());
    } else {
        car.MoveTo(frame.Position, frame.Rotation, frame.Speed, frame.Drifting(), frame.Brake > 0,
                   frame.Boosting());
    }
}

void GhostRecorder::ReplayInput(int index, float fraction) {
    const Ghost& ghost = *mReplayGhost;
    VehicleController& car = *ReplayTarget;
    const GhostFrame& frame = ghost.Frames[static_cast<size_t>(index)];
    const bool hasNext = fraction > 0 && index + 1 < ghost.Length;
    const GhostFrame& next = hasNext ? ghost.Frames[static_cast<size_t>(index) + 1] : frame;
    // Only frame 0 sets the position. After it the car goes where its own simulation takes the
    // recorded controls, so its path can differ from the recorded one.
    if (index == 0)
        car.SnapTo(frame.Position, frame.Rotation, frame.Speed, frame.Drifting(), frame.Brake > 0,
                   frame.Boosting(), false);
    auto input = [&](std::int8_t a, std::int8_t b) {
        return (static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * fraction) / 127.0f;
    };
    car.Throttle = input(frame.Throttle, next.Throttle);
    car.Brake = input(frame.Brake, next.Brake);
    car.SteeringAngle = input(frame.SteeringAngle, next.SteeringAngle);
}

// Returns the new car inactive, or null when there is no template or the template lacks a vehicle
// with a controller; in the latter case the instance is destroyed again.
Vehicle* GhostRecorder::InstantiateGhostCar() {
    if (!GhostCarPrefab) return nullptr;
    Engine::SceneObject& object = Engine::Instantiate(*GhostCarPrefab);
    Vehicle* car = object.GetComponent<Vehicle>();
    if (car == nullptr || !car->_controller) {
        Log::Error("The ghost car template has no vehicle.");
        Engine::Object::Destroy(&object);
        return nullptr;
    }
    object.SetActive(false);
    return car;
}

void GhostRecorder::DrawRacingLine() {
    if (mRacingLine == nullptr) return;
    mRacingLine->Clear();
    if (!mReplayGhost || mReplayGhost->Length < 2) return;
    const Ghost& ghost = *mReplayGhost;
    const float interval = static_cast<float>(ghost.Time) / static_cast<float>(ghost.Length - 1) / 1000.0f;
    if (!(interval > 0)) return;
    const float maxSpeed = ReplayTarget ? ReplayTarget->Power.MaximumSpeed() / 3.6f : 0.0f;
    const SplineComponent* line = ReplayTarget ? ReplayTarget->NavigationLine() : nullptr;
    const Spline* world = nullptr;
    Spline worldSpline;
    if (line != nullptr) {
        worldSpline = line->WorldSpline();
        world = &worldSpline;
    }
    constexpr int kStep = 5, kGap = 9, kDashLength = 3;
    int last = -1;
    int inDash = 0;
    float previousSpeed = 0;
    for (int i = 0; i < ghost.Length - 5;) {
        const GhostFrame& frame = ghost.Frames[static_cast<size_t>(i)];
        const float speed = std::fabs(frame.Speed);
        const float normalized = maxSpeed > 0 ? std::clamp(speed / maxSpeed, 0.0f, 1.0f) : 0.0f;
        // Ghosts of version 9 or lower are drawn throughout, whatever their grounded flag says.
        if (frame.Grounded() || ghost.Version <= 9) {
            Vector3 up = frame.Rotation * Vector3::Up();
            if (world != nullptr && world->PointCount() >= 2) {
                const SplineSample at = world->Project(frame.Position);
                up = at.Normal;
            }
            last = mRacingLine->AddSkidMark(frame.Position, up, normalized,
                                            (frame.Speed - previousSpeed) / interval, SurfaceTypes::Asphalt,
                                            last);
        } else {
            // Breaking the chain keeps the line from being drawn across a jump.
            last = -1;
        }
        previousSpeed = frame.Speed;
        // Three marks make a dash: frames 0, 5 and 10, then after the gap 19, 24 and 29. Setting
        // last to -1 keeps the gap open.
        if (++inDash == kDashLength) {
            inDash = 0;
            last = -1;
            i += kGap;
        } else {
            i += kStep;
        }
    }
}

} // namespace Tandor
