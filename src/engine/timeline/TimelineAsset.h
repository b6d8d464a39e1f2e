/// A timeline: tracks of clips and a track of markers, played by a director on one object.
#pragma once

#include "engine/scene/Asset.h"
#include "engine/timeline/TrackAsset.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class PlayableGraph;

class TimelineAsset : public Asset {
public:
    explicit TimelineAsset(std::string name = "Timeline") : Asset(std::move(name)) {}
    /// Tears down the graphs still playing it first, while their behaviours can still reach the tracks.
    ~TimelineAsset() override;

    double FixedDuration = -1; ///< Seconds; negative ends the timeline with its last clip or marker.
    std::vector<std::unique_ptr<TrackAsset>> Tracks;
    std::vector<std::unique_ptr<Marker>> Markers; ///< The timeline's own marker track, in authored order.

    /// Seconds from 0 to the end of playback.
    double Duration() const;
    bool HasMarkerTrack() const { return !Markers.empty(); }

    static void Describe(FieldTable<TimelineAsset>& fields);

    template <typename T = TrackAsset>
    // The name is moved in; clang-tidy misses moves into a member of the template's type.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    T& AddTrack(std::string name = {}) {
        auto track = std::make_unique<T>();
        track->Name = std::move(name);
        T& ref = *track;
        Tracks.push_back(std::move(track));
        return ref;
    }

    template <typename T>
    T& AddMarker(double time) {
        auto marker = std::make_unique<T>();
        marker->Time = time;
        T& ref = *marker;
        Markers.push_back(std::move(marker));
        return ref;
    }

private:
    friend class PlayableGraph;
    std::vector<PlayableGraph*> mGraphs; ///< Live graphs built from this asset.
};

} // namespace Engine
