/// Plays one timeline on its scene object: time, wrap mode, track bindings, named references and marker
/// delivery to the object's receivers.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/timeline/PlayableGraph.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class INotificationReceiver;
class Marker;
class TimelineAsset;
class TrackAsset;

/// What happens at the end of the timeline. Stored in data as an integer.
enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };
void DescribeEnum(EnumTable<DirectorWrapMode>& values);

/// Which clock advances the director: the game's scaled time, real time, or nothing but explicit ticks.
enum class DirectorUpdateMode { GameTime = 0, UnscaledGameTime = 1, Manual = 2 };
void DescribeEnum(EnumTable<DirectorUpdateMode>& values);

class PlayableDirector : public Component {
public:
    /// A track bound by name, as content writes it.
    struct TrackBinding {
        std::string Track;
        Handle<Object> Target;

        static void Describe(FieldTable<TrackBinding>& fields);
    };

    bool PlayOnAwake = true; ///< Plays the asset from time 0 when the component wakes.
    DirectorWrapMode WrapMode = DirectorWrapMode::Hold;
    DirectorUpdateMode UpdateMode = DirectorUpdateMode::GameTime;

    /// Plays the asset from startTime, replacing the graph when the asset differs from the current one.
    /// Markers exactly at startTime fire on the first advance.
    void Play(TimelineAsset* asset, DirectorWrapMode wrapMode, double startTime);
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

    /// Null when unset or destroyed.
    TimelineAsset* GetAsset() const;
    /// Replaces the asset without playing it; the old graph is dropped.
    void SetAsset(TimelineAsset* asset);
    PlayableGraph* Graph() const { return mGraph.get(); }
    /// Builds the graph of the current asset now rather than at the next evaluation; needed after the
    /// asset's tracks or markers change while it plays.
    void RebuildGraph();

    /// Advances time by deltaTime seconds while playing, evaluates, then delivers the markers passed.
    void Tick(double deltaTime);
    /// The frame loop's timeline phase: ticks every enabled director by the clock its mode names.
    static void TickAll(double scaledDeltaTime, double unscaledDeltaTime);

    /// What a track drives: a binding set here, else one of `Bindings` naming the track, else the track's
    /// binding path under this object. Null when none of them gives a live object.
    void SetBinding(const TrackAsset* track, Object* target);
    Object* GetBinding(const TrackAsset* track) const;
    std::vector<TrackBinding> Bindings;

    /// Named object references that clips resolve while the graph is built.
    void SetReferenceValue(std::string_view name, Object* value);
    void ClearReferenceValue(std::string_view name);
    Object* GetReferenceValue(std::string_view name) const;

    /// Extra receivers besides the components of this object that implement INotificationReceiver.
    /// Borrowed: remove one before it goes. Safe during delivery.
    void AddReceiver(INotificationReceiver& receiver);
    void RemoveReceiver(INotificationReceiver& receiver);

    static void Describe(FieldTable<PlayableDirector>& fields);

    /// Called by an asset that is going while this director still plays it.
    void OnAssetDestroyed();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Window {
        double From = 0, To = 0;
        bool IncludeFrom = false;
    };

    /// False, with the graph dropped, when the asset has gone.
    bool AssetAlive();
    void EnsureGraph();
    void DropGraph();
    void CollectMarkers();
    void Deliver(const Window* windows, int count);
    void Notify(const Marker& marker);

    Handle<TimelineAsset> _playableAsset;
    std::unique_ptr<PlayableGraph> mGraph;
    std::vector<const Marker*> mMarkers; ///< Every marker of the asset, by time, ties in authored order.
    std::vector<INotificationReceiver*> mReceivers;
    std::map<const TrackAsset*, Handle<Object>> mBindings;
    std::map<std::string, Handle<Object>, std::less<>> mReferences;
    double mTime = 0;
    bool mPlaying = false;
    bool mIncludeStart = true; ///< Markers at the current time have not fired yet.
    bool mSeeked = true;
    int mNotifyDepth = 0;
    unsigned mSeekCount = 0; ///< Bumped by every seek and asset change, to notice them during delivery.
};

} // namespace Engine
