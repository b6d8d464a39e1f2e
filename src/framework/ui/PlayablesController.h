/// Plays the animations of one piece of UI: cuts the timelines it is given into named segments at
/// their segment markers, plays a segment by name on the director of its object, obeys the command
/// markers (play another, pause, stop or loop) and hands the other markers to listeners registered
/// by marker type. Times are seconds on the playing timeline, compared within 0.0001 s.
#pragma once
#include "engine/scene/Component.h"
#include "engine/timeline/INotificationReceiver.h"
#include "engine/timeline/PlayableDirector.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIView.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {
class RectTransform;
class TimelineAsset;
} // namespace Engine

namespace Vantle {

class PlayablesController : public Engine::Component,
                            public IUIViewComponent,
                            public IUIPreloadViewComponent,
                            public Engine::INotificationReceiver,
                            public IContentSource {
public:
    struct PlayableContainer {
        std::string Name;
        /// Used only for the whole-asset segment of the container.
        Engine::DirectorWrapMode WrapMode = Engine::DirectorWrapMode::None;
        Engine::Handle<Engine::TimelineAsset> Asset;
        static void Describe(Engine::FieldTable<PlayableContainer>& fields);
    };

    class IPlayablesClip {
    public:
        virtual ~IPlayablesClip() = default;
        virtual const std::string& Name() const = 0;
        virtual double Duration() const = 0;
    };

    class TimelineSegment final : public IPlayablesClip {
    public:
        std::string SegmentName;
        double StartTime = 0; ///< Seconds.
        double EndTime = 0;   ///< Seconds.
        Engine::DirectorWrapMode WrapMode = Engine::DirectorWrapMode::None;
        Engine::TimelineAsset* Asset = nullptr;
        const std::string& Name() const override { return SegmentName; }
        double Duration() const override { return EndTime - StartTime; }
    };

    std::string _playOnAwake;
    Engine::RectTransform* _rebuildLayoutTarget = nullptr;
    std::vector<PlayableContainer> _playables;

    Engine::PlayableDirector& Director();
    bool Initialized() const { return mInitialized; }
    bool IsFinished() { return !Director().IsPlaying(); }
    bool Playing() { return Director().IsPlaying(); }
    const IPlayablesClip* ActiveClip() const { return mActiveSegment; }
    std::string ActiveClipName() const {
        return mActiveSegment ? mActiveSegment->SegmentName : std::string();
    }
    size_t ClipCount() const { return mPlayableSegments.size(); }
    const TimelineSegment* FindSegment(const std::string& name);
    double CommandTime() const { return mCommandTime; }

    bool ComponentEnabled() const override { return Enabled(); }
    void EnableComponent() override { SetEnabled(true); }
    void DisableComponent() override { SetEnabled(false); }
    void Load() override;

    void Play(const std::string& name) { TryPlay(name); }
    bool TryPlay(const std::string& name);
    /// Shows the first frame of a segment.
    void Set(const std::string& name);
    void Stop();
    void Pause();
    void Resume();
    /// From the active segment's start, clamped to it; absolute without one.
    void SetTime(double time);
    bool HasPlayable(const std::string& name) const;

    /// One listener per owner and marker type; the owner is the listener's identity.
    template <class T>
    void AddListener(const void* owner, std::function<void(const T&)> callback) {
        auto& list = mMarkerEventActions[typeid(T)];
        for (const Listener& l : list)
            if (l.Owner == owner) return;
        list.push_back({owner, [callback = std::move(callback)](const Engine::Marker& m) {
                            callback(static_cast<const T&>(m));
                        }});
    }
    template <class T>
    void RemoveListener(const void* owner) {
        auto at = mMarkerEventActions.find(typeid(T));
        if (at == mMarkerEventActions.end()) return;
        auto& list = at->second;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->Owner == owner) {
                list.erase(it);
                return;
            }
    }
    template <class T>
    bool HasMarkerOfType() const {
        auto at = mMarkerCache.find(typeid(T));
        return at != mMarkerCache.end() && !at->second.empty();
    }

    void OnNotify(Engine::PlayableDirector& origin, const Engine::Marker& marker) override;
    /// Its segments (a looping one as such) and the names of its event markers, for the content check.
    void OfferContent(ContentOffer& offer) const override;

    static void Describe(Engine::FieldTable<PlayablesController>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Listener {
        const void* Owner;
        std::function<void(const Engine::Marker&)> Call;
    };

    void BuildSegments();
    void StartSegment(TimelineSegment& segment, double commandTime);
    void StopAt(double time);
    void PauseAt(double time);
    void SnapTo(double time);
    int Compare(double a, double b) const;

    bool mInitialized = false;
    Engine::Handle<Engine::PlayableDirector> mDirector;
    std::vector<std::unique_ptr<TimelineSegment>> mPlayableSegments; ///< In insertion order.
    std::map<std::type_index, std::vector<const Engine::Marker*>> mMarkerCache;
    std::map<std::type_index, std::vector<Listener>> mMarkerEventActions;
    TimelineSegment* mActiveSegment = nullptr;
    double mCommandTime = 0;
    double mPrecision = 0.0001;
};

} // namespace Vantle
