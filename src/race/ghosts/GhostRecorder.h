/// Records the local car's run as a ghost, one frame per fixed step of the race, and replays one
/// ghost on a second car, either by placing it on the recorded poses or by feeding it the recorded
/// inputs.
#pragma once

#include "race/Player.h"
#include "race/RaceConfig.h"
#include "race/RaceStage.h"
#include "race/ghosts/format/Ghost.h"

#include "engine/scene/Handle.h"
#include "engine/scene/Template.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace Tandor {

class Skidmarks;
class Vehicle;
class VehicleController;

class GhostRecorder {
public:
    enum class PlaybackMode { Frame = 0, Input = 1 };

    /// The car a ghost replays on, made once per race at race load.
    Engine::Handle<Engine::Template> GhostCarPrefab;
    PlaybackMode Mode = PlaybackMode::Frame;
    bool CacheRecordings = false;
    float PlaybackOffsetDuration = 3; ///< Seconds after the countdown starts that replay begins.
    int PreallocationSeconds = 90;    ///< Frames reserved up front, in seconds of race.
    std::vector<Ghost> CachedRecordings;
    /// The ghost car; borrowed. Hidden and shown through the visibility callback below.
    VehicleController* ReplayTarget = nullptr;
    /// Shows or hides the ghost car and its racing line together.
    std::function<void(bool)> SetReplayTargetVisible = [](bool) {};

    const std::optional<Ghost>& ReplayGhost() const { return mReplayGhost; }
    const std::optional<Ghost>& RecordedGhost() const { return mRecordedGhost; }
    bool IsRecording() const { return mIsRecording; }
    bool IsReplaying() const { return mIsReplaying; }
    const Ghost* RecordingInProgress() const { return mRecordingGhost ? &*mRecordingGhost : nullptr; }
    int ScaledReplayFrameIndex() const { return mScaledReplayFrameIndex; }
    float ReplayTimeScale() const { return mReplayTimeScale; }

    /// Milliseconds into the ghost of the frame last replayed.
    int PlaybackTime() const;

    /// racingLine is the mesh the replayed ghost's line is drawn on; none draws no line.
    void OnRaceLoaded(const RaceConfig& config, Player* player, Skidmarks* racingLine = nullptr);
    /// Makes the ghost car from GhostCarPrefab, hidden: every race has one, shown only while a
    /// ghost replays. Null, with the reason logged, without a template or when it makes no car.
    Vehicle* InstantiateGhostCar();
    /// A ghost that cannot be replayed (fewer than two frames, no time, a non-finite pose) is
    /// refused with a log line and leaves no replay ghost. time above 0 scales the replay to take it.
    /// The racing line is drawn anew for the ghost. A replay under way stops, its car hidden.
    void SetReplayGhost(std::optional<Ghost> ghost, int time = 0);

    void OnResetRace();
    void OnStartRace();
    void OnRaceFinished();
    void StartRecording();
    void StopRecording() { mIsRecording = false; }
    void StartPlayback();
    void StopPlayback();

    void PreTransformUpdateFixedUpdate_Start(RaceStage stage);
    void PreTransformUpdateFixedUpdate_End(RaceStage stage);
    void PostTransformUpdateFixedUpdate(RaceStage stage);

    static float GetTimeScale(int originalTime, int targetTime) {
        return static_cast<float>(originalTime) / static_cast<float>(targetTime);
    }
    /// True when the ghost has the frames, time and finite values a replay needs.
    static bool IsReplayable(const Ghost& ghost, std::string* reason = nullptr);

    /// Clears the racing-line mesh and draws the replay ghost's line on it: dashes of three marks
    /// five frames apart, nine frames between dashes, broken wherever the ghost was airborne.
    void DrawRacingLine();

private:
    void SaveGhost();
    void DoFrame(RaceStage stage);
    /// Frame mode: puts the ghost car on frame index, blended toward the next by fraction.
    void ReplayFrame(int index, float fraction);
    /// Input mode: gives the ghost car frame index's inputs, blended toward the next by fraction.
    void ReplayInput(int index, float fraction);
    void Replay(int index, float fraction);
    void RecordFrame();

    std::optional<Ghost> mReplayGhost;
    std::optional<Ghost> mRecordedGhost;
    std::optional<Ghost> mRecordingGhost;
    Player* mRecordPlayer = nullptr;
    Skidmarks* mRacingLine = nullptr;
    RaceConfig mRaceConfig; ///< The race's; its track and race type go into the ghost's header.
    bool mIsRecording = false;
    bool mIsReplaying = false;
    int mScaledReplayFrameIndex = 0;
    float mReplayTimeScale = 1;
    float mPlaybackOffsetTimer = 0; ///< Seconds.
    float mPlaybackTime = 0;        ///< Seconds of race since replay began.
};

} // namespace Tandor
