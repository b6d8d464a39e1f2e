/// Plays one timeline on one object: time, wrap mode, track bindings, named references and marker delivery.
#pragma once

#include "engine/timeline/PlayableGraph.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class INotificationReceiver;
class Marker;
class Object;
class TimelineAsset;
class TrackAsset;

/// What happens at the end of the timeline. Stored in data as an integer.
enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };

/// Which clock advances the director.
enum class DirectorUpdateMode { GameTime = 0, UnscaledGameTime = 1, Manual = 2 };

class PlayableDirector {
public:
    explicit PlayableDirector(Object* owner = nullptr);
    ~PlayableDirector();
    PlayableDirector(const PlayableDirector&) = delete;
    PlayableDirector& operator=(const PlayableDirector&) = delete;

    bool PlayOnAwake = true;
    DirectorWrapMode WrapMode = DirectorWrapMode::Hold;
    DirectorUpdateMode UpdateMode = DirectorUpdateMode::GameTime;

    /// Plays the asset from startTime, replacing the graph when the asset differs from the current one.
    /// Markers exactly at startTime fire on the first advance.
    void Play(std::shared_ptr<TimelineAsset> asset, DirectorWrapMode wrapMode, double startTime);
    /// Resumes the current asset from where it is.
    void Play();
    void Resume() { Play(); }
    /// Holds the current time; the graph and its pose stay.
    void Pause();
    /// Ends playback: time returns to 0 and the graph is stopped and dropped.
    void Stop();
    /// Paused and stopped both count as not playing.
    bool IsPlaying() const { return mPlaying; }

    /// Seeks, in seconds. Fires no marker; markers at the new time fire when playback next advances.
    void SetTime(double time);
    double GetTime() const { return mTime; }
    /// Evaluates the graph once at the current time, without markers, playing or not.
    void Evaluate();
    /// Seconds of the current asset; 0 without one.
    double Duration() const;

    const std::shared_ptr<TimelineAsset>& GetAsset() const { return mAsset; }
    /// Replaces the asset without playing it; the old graph is dropped.
    void SetAsset(std::shared_ptr<TimelineAsset> asset);
    PlayableGraph* Graph() const { return mGraph.get(); }
    /// Builds the graph of the current asset now rather than at the next evaluation.
    void RebuildGraph();

    /// Advances time by deltaTime seconds while playing, evaluates, then delivers the markers passed.
    void Tick(double deltaTime);

    /// The object a track drives; null when unset.
    void SetBinding(const TrackAsset* track, Object* target);
    Object* GetBinding(const TrackAsset* track) const;
    /// Named object references that clips resolve while the graph is built.
    void SetReferenceValue(std::string_view name, Object* value);
    void ClearReferenceValue(std::string_view name);
    Object* GetReferenceValue(std::string_view name) const;

    /// Receivers are borrowed; remove one before it goes. Safe during delivery.
    void AddReceiver(INotificationReceiver& receiver);
    void RemoveReceiver(INotificationReceiver& receiver);

    Object* GetOwner() const { return mOwner; }

private:
    struct Window {
        double From = 0, To = 0;
        bool IncludeFrom = false;
    };

    void EnsureGraph();
    void DropGraph();
    void CollectMarkers();
    void Deliver(const Window* windows, int count);
    void Notify(const Marker& marker);

    Object* mOwner = nullptr;
    std::shared_ptr<TimelineAsset> mAsset;
    std::unique_ptr<PlayableGraph> mGraph;
    std::vector<const Marker*> mMarkers; ///< Every marker of the asset, by time, ties in authored order.
    std::vector<INotificationReceiver*> mReceivers;
    std::map<const TrackAsset*, Object*> mBindings;
    std::map<std::string, Object*, std::less<>> mReferences;
    double mTime = 0;
    bool mPlaying = false;
    bool mIncludeStart = true; ///< Markers at the current time have not fired yet.
    bool mSeeked = true;
    int mNotifyDepth = 0;
    unsigned mSeekCount = 0; ///< Bumped by every seek and asset change, to notice them during delivery.
};

} // namespace Engine
