/// A cubic Bézier spline through control points, parameterised by arc length: percent 0 is the
/// first point, 1 the last (or the first again when closed), and equal steps of percent are equal
/// distances along the curve. It is what roads, the navigation line and followers run on.
#pragma once

#include "engine/core/SplinePoint.h"
#include "engine/core/SplineSample.h"

#include <vector>

namespace Engine {

class Spline {
public:
    enum class Directions { Forward = 1, Backward = -1 };

    Spline() = default;
    explicit Spline(std::vector<SplinePoint> points, bool closed = false);

    /// Replaces all points and rebuilds the distance table (cost grows with the curve's length).
    void SetPoints(std::vector<SplinePoint> points);
    const std::vector<SplinePoint>& GetPoints() const { return mPoints; }
    /// Throws std::out_of_range on a bad index.
    void SetPoint(int index, const SplinePoint& point);
    int PointCount() const { return static_cast<int>(mPoints.size()); }
    /// A closed spline has a last segment from the last point back to the first.
    bool IsClosed() const { return mClosed; }
    void SetClosed(bool closed);
    int SegmentCount() const { return static_cast<int>(mSegments.size()); }
    /// The same spline carried by a transform: positions and handles as points, normals as
    /// directions; widths stay as they are.
    Spline Transformed(const Matrix4x4& transform) const;

    /// Percent is clamped to [0, 1]. At 0 and 1 the position is exactly the end point's and the
    /// direction exactly that of its handle. Without points: the origin looking along +z.
    SplineSample Evaluate(double percent) const;
    Vector3 EvaluatePosition(double percent) const;
    /// Percent at a control point (1 for the first point of a closed spline is never returned).
    double GetPointPercent(int index) const;

    /// The whole length in world units.
    float Length() const { return static_cast<float>(mLength); }
    /// Distance along the curve between two percents (clamped), in either order.
    float CalculateLength(double from = 0.0, double to = 1.0) const;
    /// The percent reached by going `distance` along the curve from `from`; it stops at exactly 0
    /// or 1 and never wraps, even on a closed spline. A negative distance goes the other way.
    double Travel(double from, float distance, Directions direction = Directions::Forward) const;

    /// The point of the curve nearest to `point`, searched between two percents. The search is
    /// exact to float precision and visits only the segments whose hull could hold a nearer point.
    /// Without points it gives the default sample.
    /// Where a windowed projection found its window's ends, for the next one near it to look
    /// from. Any hint gives the same answer: one that no longer fits is not used.
    struct WindowHint {
        int LoSegment = -1, HiSegment = -1, LoInterval = -1, HiInterval = -1;
    };
    SplineSample Project(Vector3 point, double from = 0.0, double to = 1.0, WindowHint* hint = nullptr) const;
    double ProjectPercent(Vector3 point, double from = 0.0, double to = 1.0) const;

    /// Stored as its points and the closed flag; the table is rebuilt after reading.
    static void Describe(FieldTable<Spline>& fields);
    void OnAfterDeserialize() { Rebuild(); }

private:
    struct Segment {
        Vector3 P0, P1, P2, P3;
        /// The control points' first and second differences, as the derivatives take them.
        Vector3 D0, D1, D2, E0, E1;
        int StartPoint = 0, EndPoint = 0;
        double StartDistance = 0; ///< From the spline's start to this segment's start.
        double Length = 0;
        int FirstEntry = 0; ///< Into mEntries; the segment has Intervals + 1 entries.
        int Intervals = 0;
        /// Box of the four control points: it holds the whole segment.
        Vector3 HullMin, HullMax;
        float Sag = 0; ///< Largest gap between the curve and its table's chords.
        /// The ends' up directions (their points' normals, or world up where a normal is zero) and
        /// the turn from one to the other: fixed by the points, and wanted by every sample.
        Vector3 Up0, Up1;
        Quaternion UpTurn;
    };
    struct Entry {
        float T = 0;
        Vector3 Position;
        double Distance = 0; ///< From the segment's start.
        /// Box holding the curve from this entry to the next, with room for rounding.
        Vector3 BoxMin, BoxMax;
        /// From this entry's point to the next one's, and its squared length.
        Vector3 Chord;
        float ChordSqr = 0;
    };
    struct Location {
        int Segment = 0;
        float T = 0;
    };

    void Rebuild();
    Location Locate(double percent) const;
    /// The table interval (as an entry index within the segment) that Locate's search for
    /// `percent` stays inside, with the distance into the segment; -1 where Locate answers without
    /// a search (an end, or a spline of no length).
    int LocateInterval(int segment, double percent, double& local, int* hint = nullptr) const;
    /// The table interval of a segment holding a distance into it, by a binary search.
    int SearchInterval(const Segment& s, double local) const;
    /// The segment Locate would give, without searching it for the parameter.
    /// A hint, when given, is tried first (and its next segment), and set to the answer.
    int LocateSegment(double percent, int* hint = nullptr) const;
    double PercentAt(int segment, float t) const;
    double DistanceWithin(const Segment& s, float t) const;
    SplineSample SampleAt(Location where, double percent) const;
    // Inlined: a projection evaluates these a few dozen times.
    [[gnu::always_inline]] static Vector3 Position(const Segment& s, float t);
    [[gnu::always_inline]] static Vector3 Derivative(const Segment& s, float t);
    [[gnu::always_inline]] static Vector3 SecondDerivative(const Segment& s, float t);
    static Vector3 DirectionAt(const Segment& s, float t);
    static float HullSqrDistance(const Segment& s, const Vector3& p);
    static float BoxSqrDistance(const Vector3& lo, const Vector3& hi, const Vector3& p);

    std::vector<SplinePoint> mPoints;
    bool mClosed = false;
    std::vector<Segment> mSegments;
    std::vector<Entry> mEntries;
    double mLength = 0;
};

} // namespace Engine
