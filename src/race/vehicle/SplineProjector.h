/// Finds where the track's navigation line runs under a point: the car carries one on a child
/// object of its own, moves it where it wants the next answer from, and reads the projected
/// point's frame and the road's width.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Spline.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"

namespace Tandor {

class SplineComponent;

/// The line under the projector at its last projection.
struct TrackProjection {
    Engine::Vector3 Position, Direction, Normal, Right;
    float Width = 0; ///< Metres, edge to edge.
};

class SplineProjector : public Engine::Component {
public:
    /// How far the search reaches from the last answer, back and ahead along the line: near
    /// enough that a line passing close to itself (a hairpin, a bridge over the road) cannot pull
    /// the answer across, far enough for a step at any speed.
    float SearchBehind = 10; ///< Metres.
    float SearchAhead = 25;  ///< Metres.

    /// The line to project onto; none leaves the projector without a result.
    void SetSpline(const SplineComponent* spline);
    const SplineComponent* Spline() const { return mSpline; }

    /// Projects the projector's own position now. The first projection after a new line or a
    /// Restart looks along the whole line.
    void Project();
    /// The next projection looks along the whole line (after a teleport).
    void Restart() { mSearchAll = true; }
    /// Puts the projector at a world point for its next projection.
    void MoveTo(Engine::Vector3 worldPosition);

    bool HasResult() const { return mHasResult; }
    const TrackProjection& Result() const { return mResult; }
    /// 0..1 along the line, where the last projection landed.
    double Percent() const { return mPercent; }

    static void Describe(Engine::FieldTable<SplineProjector>& fields) {
        fields.Add("SearchBehind", &SplineProjector::SearchBehind);
        fields.Add("SearchAhead", &SplineProjector::SearchAhead);
    }

private:
    const SplineComponent* mSpline = nullptr;
    double mMetre = 0; ///< One metre as a share of the line's length.
    double mPercent = 0;
    bool mSearchAll = true;
    bool mHasResult = false;
    TrackProjection mResult;
    /// The window moves a little each step: its ends are looked up from where they last were.
    Engine::Spline::WindowHint mHint;
};

} // namespace Tandor
