/*
 * Runs a timeline: it keeps the time, builds the graph on demand, evaluates it and reports the
 * markers passed. TickAll drives the enabled directors by their update mode; Tick turns a time
 * step into windows, evaluates the graph at the new time, then delivers the markers inside those
 * windows. Receivers may call back into the director, so the seek count and the asset are compared
 * around delivery to notice a change of course. Lists that may be in the middle of a walk have
 * entries emptied rather than erased.
 */
#include "engine/timeline/PlayableDirector.h"

#include "engine/scene/LogException.h"
#include "engine/timeline/INotificationReceiver.h"
#include "engine/timeline/TimelineAsset.h"

#include <array>
#include <cmath>

namespace Engine {

namespace {

std::vector<PlayableDirector*> sLive;
int sTickDepth = 0;

} // namespace

void DescribeEnum(EnumTable<DirectorWrapMode>& values) {
    values.Add("Hold", DirectorWrapMode::Hold);
    values.Add("Loop", DirectorWrapMode::Loop);
    values.Add("None", DirectorWrapMode::None);
}

void DescribeEnum(EnumTable<DirectorUpdateMode>& values) {
    values.Add("GameTime", DirectorUpdateMode::GameTime);
    values.Add("UnscaledGameTime", DirectorUpdateMode::UnscaledGameTime);
    values.Add("Manual", DirectorUpdateMode::Manual);
}

void PlayableDirector::TrackBinding::Describe(FieldTable<TrackBinding>& fields) {
    fields.Add("Track", &TrackBinding::Track);
    if constexpr (FieldDetail::WeakHandle<Handle<Object>>) fields.Add("Target", &TrackBinding::Target);
}

void PlayableDirector::Describe(FieldTable<PlayableDirector>& fields) {
    fields.Add("PlayOnAwake", &PlayableDirector::PlayOnAwake);
    fields.Add("WrapMode", &PlayableDirector::WrapMode);
    fields.Add("UpdateMode", &PlayableDirector::UpdateMode);
    // References become content once handles are field types.
    if constexpr (FieldDetail::WeakHandle<Handle<TimelineAsset>>) {
        fields.Add("Asset", &PlayableDirector::_playableAsset);
        fields.Add("Bindings", &PlayableDirector::Bindings);
    }
}

void PlayableDirector::Awake() {
    if (PlayOnAwake && GetAsset()) Play(GetAsset(), WrapMode, 0);
}

void PlayableDirector::OnEnable() {
    sLive.push_back(this);
}

void PlayableDirector::OnDisable() {
    auto found = std::find(sLive.begin(), sLive.end(), this);
    if (found == sLive.end()) return;
    // Erasing during TickAll would shift later directors down a slot and make the walk miss one.
    if (sTickDepth > 0)
        *found = nullptr;
    else
        sLive.erase(found);
}

void PlayableDirector::OnDestroy() {
    // Drops the graph first if the asset is already gone, so that Stop below runs only on a graph
    // whose asset still exists.
    AssetAlive();
    mPlaying = false;
    if (mGraph) mGraph->Stop();
    DropGraph();
}

void PlayableDirector::TickAll(double scaledDeltaTime, double unscaledDeltaTime) {
    ++sTickDepth;
    // Directors enabled during the phase start ticking next frame; disabled ones are skipped at once.
    const size_t count = sLive.size();
    // Walks by index because a director enabled by a callback may make the list reallocate.
    for (size_t i = 0; i < count && i < sLive.size(); ++i) {
        PlayableDirector* director = sLive[i];
        if (!director || director->IsDestroyed()) continue;
        try {
            // Manual matches neither branch, so such a director moves only when code drives it.
            if (director->UpdateMode == DirectorUpdateMode::GameTime)
                director->Tick(scaledDeltaTime);
            else if (director->UpdateMode == DirectorUpdateMode::UnscaledGameTime)
                director->Tick(unscaledDeltaTime);
        } catch (...) {
            detail::LogException("playing the timeline of '" + director->GetSceneObject().Name + "'",
                                 std::current_exception());
        }
    }
    if (--sTickDepth == 0) std::erase(sLive, nullptr);
}

TimelineAsset* PlayableDirector::GetAsset() const {
    return _playableAsset.TryGet();
}

void PlayableDirector::OnAssetDestroyed() {
    // The markers are raw pointers into the asset, so they go before the graph is torn down. The
    // graph is dropped without a Stop here.
    mMarkers.clear();
    mPlaying = false;
    DropGraph();
}

bool PlayableDirector::AssetAlive() {
    // Also false when no asset is set, in which case the steps below leave the director idle.
    if (_playableAsset) return true;
    // The asset was destroyed under us; its markers went with it. The graph's behaviours belong to the
    // graph and are still whole, so they are torn down as usual.
    mMarkers.clear();
    mPlaying = false;
    DropGraph();
    return false;
}

void PlayableDirector::Play(TimelineAsset* asset, DirectorWrapMode wrapMode, double startTime) {
    // Replaying the current asset keeps its graph and only seeks; a different one tears the graph
    // down.
    if (asset != GetAsset()) SetAsset(asset);
    WrapMode = wrapMode;
    SetTime(startTime);
    Play();
}

void PlayableDirector::Play() {
    // Without a living asset the call leaves the director not playing. Otherwise play goes on from
    // the current time, and nothing is evaluated until the next Tick or Evaluate.
    if (!AssetAlive()) return;
    EnsureGraph();
    mPlaying = true;
}

void PlayableDirector::Pause() {
    mPlaying = false;
}

void PlayableDirector::Stop() {
    mPlaying = false;
    if (mGraph) mGraph->Stop();
    DropGraph();
    // Counts as a seek, so a receiver that calls Stop ends the delivery under way, except for
    // further markers at time 0 when its own marker is there.
    SetTime(0);
}

void PlayableDirector::SetTime(double time) {
    mTime = std::isfinite(time) ? time : 0;
    // Lets the next Tick deliver a marker lying exactly on the new time, which a running window
    // leaves out at its start.
    mIncludeStart = true;
    mSeeked = true;
    // Counted even when the time is unchanged, so Deliver can tell a seek onto the same instant
    // from no seek.
    ++mSeekCount;
}

void PlayableDirector::Evaluate() {
    if (!AssetAlive()) return;
    EnsureGraph();
    // Neither moves the time nor delivers markers. The start flag is left alone, so a marker at
    // the sought time still fires on the next Tick.
    mGraph->Evaluate(mTime, FrameInfo{0, 1, mSeeked, FrameInfo::EvaluationKind::Evaluate});
    mSeeked = false;
}

double PlayableDirector::Duration() const {
    return GetAsset() ? GetAsset()->Duration() : 0;
}

void PlayableDirector::SetAsset(TimelineAsset* asset) {
    AssetAlive();
    if (mGraph) mGraph->Stop();
    DropGraph();
    _playableAsset = asset;
    // Play carries on from the current time with the new asset, whereas a null asset ends it.
    // EnsureGraph gathers the new markers when it next builds a graph.
    mPlaying = mPlaying && asset;
    mMarkers.clear();
    ++mSeekCount;
    mSeeked = true;
}

void PlayableDirector::RebuildGraph() {
    // Time and play state are kept; the new graph also picks up markers added to the asset since
    // the last one was built.
    DropGraph();
    EnsureGraph();
}

void PlayableDirector::EnsureGraph() {
    // Markers are gathered with the graph, so an asset filled in after it was set is seen whole.
    if (mGraph || !GetAsset()) return;
    mGraph = std::make_unique<PlayableGraph>(*this, *GetAsset());
    CollectMarkers();
}

void PlayableDirector::DropGraph() {
    // Released before destruction so that behaviours tearing down cannot reach a half-dead graph.
    std::unique_ptr<PlayableGraph> graph = std::move(mGraph);
}

void PlayableDirector::CollectMarkers() {
    mMarkers.clear();
    TimelineAsset* asset = GetAsset();
    if (!asset) return;
    for (const auto& marker : asset->Markers)
        if (marker) mMarkers.push_back(marker.get());
    for (const auto& top : asset->Tracks)
        if (top)
            top->Visit([&](TrackAsset& track) {
                // Muting counts at every level: a muted parent silences the markers of a child
                // that is not muted itself.
                for (const TrackAsset* up = &track; up; up = up->Parent())
                    if (up->Muted) return;
                for (const auto& marker : track.Markers)
                    if (marker) mMarkers.push_back(marker.get());
            });
    // Stable, so markers at equal times keep the order they were gathered in: the asset's own
    // before those of its tracks.
    std::stable_sort(mMarkers.begin(), mMarkers.end(),
                     [](const Marker* a, const Marker* b) { return a->Time < b->Time; });
}

void PlayableDirector::Tick(double deltaTime) {
    if (!mPlaying || !AssetAlive()) return;
    EnsureGraph();
    const double duration = Duration();
    const double from = mTime;
    double to = from + (std::isfinite(deltaTime) ? std::max(0.0, deltaTime) : 0);
    bool finished = false;

    // Three is the most one step needs: the rest of the current pass, one full pass and the part
    // of the pass it ends in.
    Window windows[3];
    int count = 0;
    // With a duration of 10 and a time of 9, a step of 3 gives the windows 9 to 10 and 0 to 2 and
    // ends at 2. A step of 15 leaves 14, so it gives 9 to 10, 0 to 10 and 0 to 4 and ends at 4.
    // Landing exactly on 10 stays there until the next step.
    if (WrapMode == DirectorWrapMode::Loop && duration > 0 && to > duration) {
        windows[count++] = {from, duration, mIncludeStart};
        double rest = to - duration;
        if (rest > duration) {
            // A frame longer than the whole loop reports one full pass, not every pass it skipped.
            windows[count++] = {0, duration, true};
            rest = std::fmod(rest, duration);
        }
        windows[count++] = {0, rest, true};
        to = rest;
    } else {
        // A loop with no length has nowhere to go, and this also keeps fmod from ever seeing a
        // zero duration.
        if (WrapMode == DirectorWrapMode::Loop && duration <= 0) to = from;
        if (WrapMode != DirectorWrapMode::Loop && to >= duration) {
            // A time already sought past the end is kept: from 12 in a 10-second timeline it stays
            // 12. Hold goes on playing at that time; only None finishes.
            to = std::max(from, duration);
            finished = WrapMode == DirectorWrapMode::None;
        }
        windows[count++] = {from, to, mIncludeStart};
    }

    // Time and flags are settled before any behaviour or receiver runs, so a seek made from one of
    // them is not overwritten afterwards.
    mTime = to;
    mIncludeStart = false;
    const FrameInfo frame{deltaTime, 1, mSeeked, FrameInfo::EvaluationKind::Playback};
    mSeeked = false;
    mGraph->Evaluate(to, frame);

    // Taken after the evaluation, so only what receivers do counts. If one pauses, seeks or swaps
    // the asset, the end reached in this step no longer applies.
    const unsigned seeks = mSeekCount;
    const TimelineAsset* asset = GetAsset();
    Deliver(windows, count);
    if (finished && mPlaying && seeks == mSeekCount && asset == GetAsset()) {
        mPlaying = false;
        // Unlike Stop(), this keeps the graph object and leaves the time at the end.
        if (mGraph) mGraph->Stop();
    }
}

// Delivery stops when a receiver moves playback elsewhere: the markers left in the window were not reached
// on the new course. A seek onto the very time being delivered (pausing on a marker) still delivers the other
// markers at that instant, and leaves them all delivered, so that resuming does not repeat them.
void PlayableDirector::Deliver(const Window* windows, int count) {
    if (mMarkers.empty()) return;
    const TimelineAsset* keep = GetAsset();
    unsigned seeks = mSeekCount;
    bool onlyThisInstant = false;
    double instant = 0;
    for (int w = 0; w < count; ++w) {
        const Window& window = windows[w];
        for (size_t i = 0; i < mMarkers.size(); ++i) {
            const Marker& marker = *mMarkers[i];
            const double t = marker.Time;
            // A window normally leaves out its start and includes its end, so a marker at 1 fires
            // in the step from 0 to 1 and not again in the step from 1 to 2.
            const bool inside = (window.IncludeFrom ? t >= window.From : t > window.From) && t <= window.To;
            if (!inside) continue;
            if (onlyThisInstant && t != instant) return;
            Notify(marker);
            // Tested before the seek, because after a swap the marker list no longer belongs to
            // the timeline being delivered.
            if (GetAsset() != keep) return;
            if (mSeekCount != seeks) {
                seeks = mSeekCount;
                // For example, in a window from 4 to 6, a receiver seeking to 5 from a marker at 5
                // still lets the others at 5 through, and one at 5.5 ends the delivery.
                if (mTime != t) return;
                onlyThisInstant = true;
                instant = t;
                // SetTime has just raised this flag; left up, it would fire this instant's markers
                // again on the next Tick.
                mIncludeStart = false;
            }
        }
    }
}

void PlayableDirector::Notify(const Marker& marker) {
    // The object's own receivers first, in component order; each is checked again just before its call,
    // since an earlier one may have destroyed or disabled it.
    // Markers fire during play, so the list of receivers stays on the stack while it is short.
    constexpr size_t kInline = 8;
    std::array<Handle<Component>, kInline> inlineReceivers;
    std::vector<Handle<Component>> moreReceivers;
    size_t found = 0;
    const SceneObject& object = GetSceneObject();
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        if (!dynamic_cast<INotificationReceiver*>(component)) continue;
        if (found < kInline)
            inlineReceivers[found] = Handle<Component>(component);
        else
            moreReceivers.emplace_back(component);
        ++found;
    }
    for (size_t i = 0; i < found; ++i) {
        // The ninth receiver, index 8, is the first entry of the overflow list.
        const Handle<Component>& handle = i < kInline ? inlineReceivers[i] : moreReceivers[i - kInline];
        if (Component* component = handle.TryGet(); component && component->Enabled())
            dynamic_cast<INotificationReceiver*>(component)->OnNotify(*this, marker);
    }

    // Receivers added during delivery hear from the next marker on; removed ones are skipped at once.
    const size_t count = mReceivers.size();
    ++mNotifyDepth;
    // The size is read again on each pass and entries are reached by index, since a receiver may
    // add others and make the list reallocate.
    for (size_t i = 0; i < count && i < mReceivers.size(); ++i)
        if (INotificationReceiver* receiver = mReceivers[i]) receiver->OnNotify(*this, marker);
    // Only the outermost delivery sweeps the emptied slots, as an outer walk may still be using
    // their indexes.
    if (--mNotifyDepth == 0) std::erase(mReceivers, nullptr);
}

void PlayableDirector::SetBinding(const TrackAsset* track, Object* target) {
    if (!track) return;
    if (target)
        mBindings[track] = target;
    else
        mBindings.erase(track);
}

Object* PlayableDirector::GetBinding(const TrackAsset* track) const {
    if (!track) return nullptr;
    auto found = mBindings.find(track);
    // The first match wins: bindings set by code, then those listed by track name, then the
    // track's own path. An entry whose object has died answers null and does not fall through to
    // the next source.
    if (found != mBindings.end()) return found->second.TryGet();
    for (const TrackBinding& binding : Bindings)
        if (binding.Track == track->Name) return binding.Target.TryGet();
    // A track without a path inherits its parent's binding, found by the same full search one
    // level up.
    if (track->BindingPath.empty()) return track->Parent() ? GetBinding(track->Parent()) : nullptr;
    if (track->BindingPath == ".") return &GetSceneObject();
    return GetSceneObject().Find(track->BindingPath);
}

void PlayableDirector::SetReferenceValue(std::string_view name, Object* value) {
    // A null value stays as an entry and reads back as null, just like a missing name.
    mReferences[std::string(name)] = value;
}

void PlayableDirector::ClearReferenceValue(std::string_view name) {
    auto found = mReferences.find(name);
    if (found != mReferences.end()) mReferences.erase(found);
}

Object* PlayableDirector::GetReferenceValue(std::string_view name) const {
    auto found = mReferences.find(name);
    return found == mReferences.end() ? nullptr : found->second.TryGet();
}

void PlayableDirector::AddReceiver(INotificationReceiver& receiver) {
    // A second add is ignored, so a receiver hears each marker once. The list holds plain
    // pointers, so a receiver must be removed before it is destroyed.
    if (std::find(mReceivers.begin(), mReceivers.end(), &receiver) == mReceivers.end())
        mReceivers.push_back(&receiver);
}

void PlayableDirector::RemoveReceiver(INotificationReceiver& receiver) {
    auto found = std::find(mReceivers.begin(), mReceivers.end(), &receiver);
    if (found == mReceivers.end()) return;
    // Emptying the slot keeps a delivery under way on course; Notify sweeps it later.
    if (mNotifyDepth > 0)
        *found = nullptr;
    else
        mReceivers.erase(found);
}

} // namespace Engine
