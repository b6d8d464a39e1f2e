#include "engine/timeline/PlayableDirector.h"

#include "engine/timeline/INotificationReceiver.h"
#include "engine/timeline/TimelineAsset.h"

#include <cmath>

namespace Engine {

PlayableDirector::PlayableDirector(Object* owner) : mOwner(owner) {}

PlayableDirector::~PlayableDirector() {
    DropGraph();
}

void PlayableDirector::Play(std::shared_ptr<TimelineAsset> asset, DirectorWrapMode wrapMode,
                            double startTime) {
    if (asset != mAsset) SetAsset(std::move(asset));
    WrapMode = wrapMode;
    SetTime(startTime);
    Play();
}

void PlayableDirector::Play() {
    if (!mAsset) return;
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
    SetTime(0);
}

void PlayableDirector::SetTime(double time) {
    mTime = std::isfinite(time) ? time : 0;
    mIncludeStart = true;
    mSeeked = true;
    ++mSeekCount;
}

void PlayableDirector::Evaluate() {
    if (!mAsset) return;
    EnsureGraph();
    mGraph->Evaluate(mTime, FrameInfo{0, 1, mSeeked, FrameInfo::EvaluationKind::Evaluate});
    mSeeked = false;
}

double PlayableDirector::Duration() const {
    return mAsset ? mAsset->Duration() : 0;
}

void PlayableDirector::SetAsset(std::shared_ptr<TimelineAsset> asset) {
    if (mGraph) mGraph->Stop();
    DropGraph();
    mAsset = std::move(asset);
    mPlaying = mPlaying && mAsset;
    CollectMarkers();
    ++mSeekCount;
    mSeeked = true;
}

void PlayableDirector::RebuildGraph() {
    DropGraph();
    EnsureGraph();
}

void PlayableDirector::EnsureGraph() {
    if (!mGraph && mAsset) mGraph = std::make_unique<PlayableGraph>(*this, *mAsset);
}

void PlayableDirector::DropGraph() {
    // Released before destruction so that behaviours tearing down cannot reach a half-dead graph.
    std::unique_ptr<PlayableGraph> graph = std::move(mGraph);
}

void PlayableDirector::CollectMarkers() {
    mMarkers.clear();
    if (!mAsset) return;
    for (const auto& marker : mAsset->Markers)
        if (marker) mMarkers.push_back(marker.get());
    for (const auto& track : mAsset->Tracks)
        if (track && !track->Muted)
            for (const auto& marker : track->Markers)
                if (marker) mMarkers.push_back(marker.get());
    std::stable_sort(mMarkers.begin(), mMarkers.end(),
                     [](const Marker* a, const Marker* b) { return a->Time < b->Time; });
}

void PlayableDirector::Tick(double deltaTime) {
    if (!mPlaying || !mAsset) return;
    EnsureGraph();
    const double duration = Duration();
    const double from = mTime;
    double to = from + (std::isfinite(deltaTime) ? std::max(0.0, deltaTime) : 0);
    bool finished = false;

    Window windows[3];
    int count = 0;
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
        if (WrapMode == DirectorWrapMode::Loop && duration <= 0) to = from;
        if (WrapMode != DirectorWrapMode::Loop && to >= duration) {
            to = std::max(from, duration);
            finished = WrapMode == DirectorWrapMode::None;
        }
        windows[count++] = {from, to, mIncludeStart};
    }

    mTime = to;
    mIncludeStart = false;
    const FrameInfo frame{deltaTime, 1, mSeeked, FrameInfo::EvaluationKind::Playback};
    mSeeked = false;
    mGraph->Evaluate(to, frame);

    const unsigned seeks = mSeekCount;
    const TimelineAsset* asset = mAsset.get();
    Deliver(windows, count);
    if (finished && mPlaying && seeks == mSeekCount && asset == mAsset.get()) {
        mPlaying = false;
        if (mGraph) mGraph->Stop();
    }
}

// Delivery stops when a receiver moves playback elsewhere: the markers left in the window were not reached
// on the new course. A seek onto the very time being delivered (pausing on a marker) still delivers the other
// markers at that instant, and leaves them all delivered, so that resuming does not repeat them.
void PlayableDirector::Deliver(const Window* windows, int count) {
    if (mMarkers.empty()) return;
    const std::shared_ptr<TimelineAsset> keep = mAsset;
    unsigned seeks = mSeekCount;
    bool onlyThisInstant = false;
    double instant = 0;
    for (int w = 0; w < count; ++w) {
        const Window& window = windows[w];
        for (size_t i = 0; i < mMarkers.size(); ++i) {
            const Marker& marker = *mMarkers[i];
            const double t = marker.Time;
            const bool inside = (window.IncludeFrom ? t >= window.From : t > window.From) && t <= window.To;
            if (!inside) continue;
            if (onlyThisInstant && t != instant) return;
            Notify(marker);
            if (mAsset != keep) return;
            if (mSeekCount != seeks) {
                seeks = mSeekCount;
                if (mTime != t) return;
                onlyThisInstant = true;
                instant = t;
                mIncludeStart = false;
            }
        }
    }
}

void PlayableDirector::Notify(const Marker& marker) {
    // Receivers added during delivery hear from the next marker on; removed ones are skipped at once.
    const size_t count = mReceivers.size();
    ++mNotifyDepth;
    for (size_t i = 0; i < count && i < mReceivers.size(); ++i)
        if (INotificationReceiver* receiver = mReceivers[i]) receiver->OnNotify(*this, marker);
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
    auto found = mBindings.find(track);
    return found == mBindings.end() ? nullptr : found->second;
}

void PlayableDirector::SetReferenceValue(std::string_view name, Object* value) {
    mReferences[std::string(name)] = value;
}

void PlayableDirector::ClearReferenceValue(std::string_view name) {
    auto found = mReferences.find(name);
    if (found != mReferences.end()) mReferences.erase(found);
}

Object* PlayableDirector::GetReferenceValue(std::string_view name) const {
    auto found = mReferences.find(name);
    return found == mReferences.end() ? nullptr : found->second;
}

void PlayableDirector::AddReceiver(INotificationReceiver& receiver) {
    if (std::find(mReceivers.begin(), mReceivers.end(), &receiver) == mReceivers.end())
        mReceivers.push_back(&receiver);
}

void PlayableDirector::RemoveReceiver(INotificationReceiver& receiver) {
    auto found = std::find(mReceivers.begin(), mReceivers.end(), &receiver);
    if (found == mReceivers.end()) return;
    if (mNotifyDepth > 0)
        *found = nullptr;
    else
        mReceivers.erase(found);
}

} // namespace Engine
