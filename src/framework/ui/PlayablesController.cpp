/*
 * Flattens the listed timelines into one list of named segments and runs them all on a single
 * director. Playing looks a segment up by name, makes it active and starts the director at its
 * start; from then on the markers the director reports decide whether it pauses, stops, loops or
 * hands over to another segment. Jumps and resumes record a command time, which lets the marker
 * handler tell what lies ahead from what playback has already been placed on or past. The list is
 * built once, on loading or on the first play, and the active segment points into it.
 */
#include "framework/ui/PlayablesController.h"

#include "engine/scene/SceneObject.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/RectTransform.h"
#include "framework/Logger.h"
#include "framework/MathUtil.h"
#include "framework/ui/PlayablesMarkers.h"

#include <typeinfo>

namespace Vantle {

namespace {
// Walks up the parents, putting each name in front: `Button` in `Panel` under `Root` gives
// `Root/Panel/Button`.
std::string PathOf(const Engine::SceneObject& object) {
    std::string path = object.Name;
    for (const Engine::SceneObject* p = object.Parent(); p; p = p->Parent())
        path.insert(0, p->Name + "/");
    return path;
}
} // namespace

void PlayablesController::PlayableContainer::Describe(Engine::FieldTable<PlayableContainer>& fields) {
    fields.Add("Name", &PlayableContainer::Name);
    fields.Add("WrapMode", &PlayableContainer::WrapMode);
    fields.Add("Asset", &PlayableContainer::Asset);
}

void PlayablesController::Describe(Engine::FieldTable<PlayablesController>& fields) {
    fields.Add("_playOnAwake", &PlayablesController::_playOnAwake);
    fields.Add("_playables", &PlayablesController::_playables);
}

int PlayablesController::Compare(double a, double b) const {
    return MathUtil::CompareTo(a, b, mPrecision);
}

// Found or added on first use and then kept by the handle, so a layout target assigned after that
// does not reach the director.
Engine::PlayableDirector& PlayablesController::Director() {
    if (!mDirector) {
        Engine::SceneObject& object = GetSceneObject();
        Engine::PlayableDirector* director = object.GetComponent<Engine::PlayableDirector>();
        if (!director) {
            director = &object.AddComponent<Engine::PlayableDirector>();
        }
        director->PlayOnAwake = false;
        if (_rebuildLayoutTarget) {
            director->ClearReferenceValue("RebuildLayoutTarget");
            director->SetReferenceValue("RebuildLayoutTarget", _rebuildLayoutTarget);
        }
        mDirector = director;
    }
    return mDirector.Get();
}

void PlayablesController::BuildSegments() {
    mPlayableSegments.clear();
    mMarkerCache.clear();
    // The active segment pointed into the list just cleared.
    mActiveSegment = nullptr;
    for (const PlayableContainer& container : _playables) {
        if (container.Name.empty()) continue;
        Engine::TimelineAsset* asset = container.Asset.TryGet();
        bool added = false;
        if (asset && asset->HasMarkerTrack()) {
            for (const auto& marker : asset->Markers) {
                if (!marker) continue;
                const auto& kind = *marker;
                // typeid of the dereferenced marker gives its concrete class, so a lookup by a
                // base class finds nothing. The null check above has to come first.
                mMarkerCache[typeid(kind)].push_back(marker.get());
                auto* segment = dynamic_cast<const TimelineSegmentMarker*>(marker.get());
                // The first segment of a name wins, across all containers.
                if (segment && !segment->Name.empty() && !FindSegment(segment->Name)) {
                    auto made = std::make_unique<TimelineSegment>();
                    made->SegmentName = segment->Name;
                    made->Asset = asset;
                    made->StartTime = segment->Time;
                    // Provisional: the next pass cuts it at the first play or stop marker.
                    made->EndTime = asset->Duration();
                    made->WrapMode = segment->WrapMode;
                    mPlayableSegments.push_back(std::move(made));
                    added = true;
                }
            }
            // A second pass, because the segments must all exist before they are cut. In a 10 s
            // asset, a segment from 1 s with a stop at 3 s and a play at 5 s ends at 3 s,
            // whichever marker comes first in the list. Pause markers and the starts of other
            // segments cut nothing.
            for (const auto& marker : asset->Markers) {
                if (!dynamic_cast<const PlayCommandMarker*>(marker.get()) &&
                    !dynamic_cast<const StopCommandMarker*>(marker.get()))
                    continue;
                const double t = marker->Time;
                for (auto& segment : mPlayableSegments)
                    if (segment->Asset == asset && Compare(segment->StartTime, t) <= 0 &&
                        Compare(segment->EndTime, t) > 0)
                        segment->EndTime = t;
            }
        }
        // An asset that yielded no segment becomes one whole segment under the container's name.
        // Without an asset the segment has no length, and TryPlay refuses it.
        if (!added && !FindSegment(container.Name)) {
            auto made = std::make_unique<TimelineSegment>();
            made->SegmentName = container.Name;
            made->Asset = asset;
            made->StartTime = 0;
            made->EndTime = asset ? asset->Duration() : 0;
            made->WrapMode = container.WrapMode;
            mPlayableSegments.push_back(std::move(made));
        }
    }
    mInitialized = true;
}

const PlayablesController::TimelineSegment* PlayablesController::FindSegment(const std::string& name) {
    for (auto& segment : mPlayableSegments)
        if (segment->SegmentName == name) return segment.get();
    return nullptr;
}

void PlayablesController::Load() {
    // A play before loading has already built the segments, and must not be interrupted by the
    // rewind below.
    if (mInitialized) return;
    BuildSegments();
    TimelineSegment* first = nullptr;
    // On equal start times the later segment in the list is taken.
    for (auto& segment : mPlayableSegments)
        if (!first || Compare(segment->StartTime, first->StartTime) <= 0) first = segment.get();
    if (first && first->Asset) Director().Play(first->Asset, Engine::DirectorWrapMode::None, 0);
    StopAt(0);
}

// The test is exact rather than within mPrecision, so the smallest move is still evaluated; the
// command time is set even when nothing moves.
void PlayablesController::SnapTo(double time) {
    Engine::PlayableDirector& director = Director();
    if (director.GetTime() != time) {
        director.SetTime(time);
        director.Evaluate();
    }
    mCommandTime = time;
}

void PlayablesController::StopAt(double time) {
    Director().Pause();
    SnapTo(time);
}

// A negative time means no jump: it pauses where the director stands and records that as the
// command time.
void PlayablesController::PauseAt(double time) {
    Engine::PlayableDirector& director = Director();
    mCommandTime = director.GetTime();
    director.Pause();
    if (Compare(time, 0) >= 0) SnapTo(time);
}

void PlayablesController::StartSegment(TimelineSegment& segment, double commandTime) {
    Engine::PlayableDirector& director = Director();
    // `segment` may be the active one; clearing the pointer leaves the reference valid, as the
    // list owns the object.
    mActiveSegment = nullptr;
    if (segment.Asset != director.GetAsset())
        StopAt(commandTime);
    else
        PauseAt(commandTime);
    mActiveSegment = &segment;
    // The pause above left the command time at the old position. When a stop at 5 s loops to a
    // start at 2 s, it must go back to 2, or OnNotify would drop the markers between them on the
    // next pass.
    mCommandTime = segment.StartTime;
    if (director.GetAsset() != segment.Asset) {
        director.Play(segment.Asset, Engine::DirectorWrapMode::None, segment.StartTime);
    } else {
        director.SetTime(segment.StartTime);
        director.Play();
    }
}

bool PlayablesController::TryPlay(const std::string& name) {
    if (!Enabled()) {
        Logger::LogError("Attempting to play animation {0} whilst disabled. \nat {1}", name,
                         PathOf(GetSceneObject()));
        return false;
    }
    if (!mInitialized) BuildSegments();
    for (auto& segment : mPlayableSegments)
        if (segment->SegmentName == name) {
            if (!segment->Asset) return false;
            // Passing the director's own time pauses the old segment where it is, without a jump.
            StartSegment(*segment, Director().GetTime());
            return true;
        }
    return false;
}

// If Play refuses the name, whatever the director holds is paused and evaluated where it stands.
void PlayablesController::Set(const std::string& name) {
    Play(name);
    Director().Pause();
    Director().Evaluate();
}

void PlayablesController::Stop() {
    // The segment stays active, so a later SetTime still counts from its start.
    StopAt(mActiveSegment ? mActiveSegment->EndTime : 0);
}

void PlayablesController::Pause() {
    Director().Pause();
}

void PlayablesController::Resume() {
    // Commands at or before the resumed position are thereby not carried out again.
    mCommandTime = Director().GetTime();
    Director().Resume();
}

void PlayablesController::SetTime(double time) {
    if (mActiveSegment) {
        // In a segment from 2 to 5 s, a time of 10 is clamped to 3 and lands on 5, and -1 lands on
        // 2.
        PauseAt(mActiveSegment->StartTime + MathUtil::Clamp(time, 0.0, mActiveSegment->Duration()));
    } else {
        PauseAt(time);
    }
}

// Looks at container names only, so it needs no built segments and does not find names given by
// segment markers.
bool PlayablesController::HasPlayable(const std::string& name) const {
    for (const PlayableContainer& container : _playables)
        if (container.Name == name) return true;
    return false;
}

void PlayablesController::OnNotify(Engine::PlayableDirector& origin, const Engine::Marker& marker) {
    const double t = marker.Time;
    // Drops markers that a jump has left behind and those the director has not reached.
    if (Compare(t, mCommandTime) < 0 || Compare(t, origin.GetTime()) > 0) return;
    // The match is on the exact class, which is what makes the static_cast in AddListener valid.
    auto listeners = mMarkerEventActions.find(typeid(marker));
    if (listeners != mMarkerEventActions.end()) {
        // A listener may add or remove listeners: call over a copy.
        std::vector<Listener> calls = listeners->second;
        for (const Listener& l : calls)
            l.Call(marker);
    }
    // A marker right at the command time reaches listeners but gives no command: a pause at 4 s,
    // reported again on resuming from 4, does not pause again. The time is read afresh here, so a
    // listener that has moved it to or past this marker also cancels the command.
    if (Compare(t, mCommandTime) <= 0) return;
    if (auto* play = dynamic_cast<const PlayCommandMarker*>(&marker)) {
        Play(play->Name);
    } else if (dynamic_cast<const PauseCommandMarker*>(&marker)) {
        PauseAt(t);
    } else if (dynamic_cast<const StopCommandMarker*>(&marker)) {
        // None rewinds to the start of the whole timeline, not of the segment; Hold stays on the
        // marker.
        if (!mActiveSegment || mActiveSegment->WrapMode == Engine::DirectorWrapMode::None)
            StopAt(0);
        else if (mActiveSegment->WrapMode == Engine::DirectorWrapMode::Loop)
            StartSegment(*mActiveSegment, t);
        else if (mActiveSegment->WrapMode == Engine::DirectorWrapMode::Hold)
            StopAt(t);
    }
}

void PlayablesController::OfferContent(ContentOffer& offer) const {
    for (const PlayableContainer& container : _playables) {
        if (container.Name.empty()) continue;
        const Engine::TimelineAsset* asset = container.Asset.TryGet();
        bool segments = false;
        if (asset)
            for (const auto& marker : asset->Markers) {
                // dynamic_cast of a null pointer gives null, so empty marker entries fall through
                // both tests.
                if (auto* segment = dynamic_cast<const TimelineSegmentMarker*>(marker.get());
                    segment && !segment->Name.empty()) {
                    offer.Clip(segment->Name, segment->WrapMode == Engine::DirectorWrapMode::Loop);
                    segments = true;
                } else if (auto* event = dynamic_cast<const TimelineEventMarker*>(marker.get())) {
                    offer.Marker(event->Name);
                }
            }
        // Mirrors the whole-asset segment that BuildSegments falls back to.
        if (!segments) offer.Clip(container.Name, container.WrapMode == Engine::DirectorWrapMode::Loop);
    }
}

void PlayablesController::OnEnable() {
    // Must precede Play, which sets the command time to the segment's start.
    mCommandTime = 0;
    if (!_playOnAwake.empty()) Play(_playOnAwake);
}

void PlayablesController::OnDisable() {
    // Uses the handle directly, since Director() would add a component to an object being
    // disabled.
    if (!mDirector) return;
    if (mDirector.Get().IsPlaying())
        PauseAt(-1);
    else
        mDirector.Get().Pause();
}

void TimelineSegmentMarker::Describe(Engine::FieldTable<TimelineSegmentMarker>& fields) {
    fields.Base<Engine::Marker>();
    fields.Add("Name", &TimelineSegmentMarker::Name);
    fields.Add("WrapMode", &TimelineSegmentMarker::WrapMode);
}
void PlayCommandMarker::Describe(Engine::FieldTable<PlayCommandMarker>& fields) {
    fields.Base<Engine::Marker>();
    fields.Add("Name", &PlayCommandMarker::Name);
}
// Has no field of its own: its type alone tells OnNotify what to do.
void PauseCommandMarker::Describe(Engine::FieldTable<PauseCommandMarker>& fields) {
    fields.Base<Engine::Marker>();
}
void StopCommandMarker::Describe(Engine::FieldTable<StopCommandMarker>& fields) {
    fields.Base<Engine::Marker>();
}
void TimelineEventMarker::Describe(Engine::FieldTable<TimelineEventMarker>& fields) {
    fields.Base<Engine::Marker>();
    fields.Add("Name", &TimelineEventMarker::Name);
}
// OnNotify attaches no command to this type; it only goes to listeners registered for it.
void AudioEventMarker::Describe(Engine::FieldTable<AudioEventMarker>& fields) {
    fields.Base<Engine::Marker>();
    fields.Add("AudioClipName", &AudioEventMarker::AudioClipName);
}

} // namespace Vantle
