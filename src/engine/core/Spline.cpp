#include "engine/core/Spline.h"

#include "engine/core/fields/FieldTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {
// Five-point Gauss-Legendre on [-1, 1]: exact for polynomials up to degree 9, which makes the
// arc length of a table interval accurate far below float precision.
constexpr double kNodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                              0.9061798459386640};
constexpr double kWeights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                0.2369268850561891, 0.2369268850561891};

// Nearest parameter on the chord from a along ab (of squared length len), as a share of the
// chord, and the squared distance.
[[gnu::always_inline]] inline float ChordParameter(Vector3 a, Vector3 ab, float len, Vector3 p,
                                                   float& sqrDistance) {
    float u = len > 0 ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / len) : 0.0f;
    sqrDistance = (a + ab * u - p).SqrMagnitude();
    return u;
}

// Plain comparisons rather than fmin and fmax: this runs for every segment of every projection, and
// the box never holds a NaN.
float AxisGap(float lo, float hi, float p) {
    return p < lo ? lo - p : (p > hi ? p - hi : 0.0f);
}

// The cubic's blossom: de Casteljau with a parameter of its own at each level, in double. At
// (u, u, u) it is the curve's point; (u, u, v), (u, v, v) and (v, v, v) add the control points of
// the piece between u and v.
Vector3 Blossom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, double a, double b, double c) {
    struct D {
        double x, y, z;
    };
    auto lerp = [](D p, D q, double t) {
        return D{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.z + (q.z - p.z) * t};
    };
    D q0{p0.x, p0.y, p0.z}, q1{p1.x, p1.y, p1.z}, q2{p2.x, p2.y, p2.z}, q3{p3.x, p3.y, p3.z};
    D r0 = lerp(q0, q1, a), r1 = lerp(q1, q2, a), r2 = lerp(q2, q3, a);
    D s0 = lerp(r0, r1, b), s1 = lerp(r1, r2, b);
    D t0 = lerp(s0, s1, c);
    return {static_cast<float>(t0.x), static_cast<float>(t0.y), static_cast<float>(t0.z)};
}

// The candidate's direction, or nothing for a zero vector. Scaled first, so that a tiny but real
// offset still gives a direction.
std::optional<Vector3> DirectionOf(Vector3 c) {
    float largest = std::fmax(std::fabs(c.x), std::fmax(std::fabs(c.y), std::fabs(c.z)));
    if (!(largest > 0)) return std::nullopt;
    Vector3 d = (c / largest).Normalized();
    if (d.SqrMagnitude() > 0) return d;
    return std::nullopt;
}

Vector3 FirstNonZeroDirection(std::initializer_list<Vector3> candidates) {
    for (Vector3 c : candidates)
        if (std::optional<Vector3> d = DirectionOf(c)) return *d;
    return Vector3::Forward();
}
} // namespace

Spline::Spline(std::vector<SplinePoint> points, bool closed) : mPoints(std::move(points)), mClosed(closed) {
    Rebuild();
}

void Spline::Describe(FieldTable<Spline>& fields) {
    fields.Add("Points", &Spline::mPoints);
    fields.Add("Closed", &Spline::mClosed);
}

Spline Spline::Transformed(const Matrix4x4& transform) const {
    std::vector<SplinePoint> points = mPoints;
    for (SplinePoint& p : points) {
        p.Position = transform.MultiplyPoint3x4(p.Position);
        p.InHandle = transform.MultiplyPoint3x4(p.InHandle);
        p.OutHandle = transform.MultiplyPoint3x4(p.OutHandle);
        p.Normal = transform.MultiplyVector(p.Normal).Normalized();
    }
    return Spline(std::move(points), mClosed);
}

void Spline::SetPoints(std::vector<SplinePoint> points) {
    mPoints = std::move(points);
    Rebuild();
}

void Spline::SetPoint(int index, const SplinePoint& point) {
    if (index < 0 || index >= PointCount())
        throw std::out_of_range("spline point " + std::to_string(index) + " of " +
                                std::to_string(PointCount()));
    mPoints[index] = point;
    Rebuild();
}

void Spline::SetClosed(bool closed) {
    if (closed == mClosed) return;
    mClosed = closed;
    Rebuild();
}

inline Vector3 Spline::Position(const Segment& s, float t) {
    if (t <= 0.0f) return s.P0;
    if (t >= 1.0f) return s.P3;
    float r = 1.0f - t;
    return s.P0 * (r * r * r) + s.P1 * (3.0f * r * r * t) + s.P2 * (3.0f * r * t * t) + s.P3 * (t * t * t);
}

inline Vector3 Spline::Derivative(const Segment& s, float t) {
    float r = 1.0f - t;
    return (s.D0 * (r * r) + s.D1 * (2.0f * r * t) + s.D2 * (t * t)) * 3.0f;
}

inline Vector3 Spline::SecondDerivative(const Segment& s, float t) {
    return (s.E0 * (1.0f - t) + s.E1 * t) * 6.0f;
}

Vector3 Spline::DirectionAt(const Segment& s, float t) {
    // At the ends the handle alone sets the direction, so that joined pieces meet exactly; a
    // handle lying on its point hands over to the next control point.
    if (t <= 0.0f) return FirstNonZeroDirection({s.P1 - s.P0, s.P2 - s.P0, s.P3 - s.P0});
    if (t >= 1.0f) return FirstNonZeroDirection({s.P3 - s.P2, s.P3 - s.P1, s.P3 - s.P0});
    // The tangent nearly always has a direction: the fallbacks are worked out only when it has none.
    if (std::optional<Vector3> d = DirectionOf(Derivative(s, t))) return *d;
    return FirstNonZeroDirection(
        {Position(s, std::fmin(t + 1e-3f, 1.0f)) - Position(s, std::fmax(t - 1e-3f, 0.0f)), s.P3 - s.P0});
}

float Spline::HullSqrDistance(const Segment& s, const Vector3& p) {
    return BoxSqrDistance(s.HullMin, s.HullMax, p);
}

float Spline::BoxSqrDistance(const Vector3& lo, const Vector3& hi, const Vector3& p) {
    float x = AxisGap(lo.x, hi.x, p.x), y = AxisGap(lo.y, hi.y, p.y), z = AxisGap(lo.z, hi.z, p.z);
    return x * x + y * y + z * z;
}

void Spline::Rebuild() {
    mSegments.clear();
    mEntries.clear();
    mLength = 0;
    int n = PointCount();
    int count = n < 2 ? 0 : (mClosed ? n : n - 1);
    mSegments.reserve(count);
    for (int i = 0; i < count; ++i) {
        int j = (i + 1) % n;
        Segment s;
        s.P0 = mPoints[i].Position;
        s.P1 = mPoints[i].OutHandle;
        s.P2 = mPoints[j].InHandle;
        s.P3 = mPoints[j].Position;
        s.D0 = s.P1 - s.P0;
        s.D1 = s.P2 - s.P1;
        s.D2 = s.P3 - s.P2;
        s.E0 = s.P2 - s.P1 * 2.0f + s.P0;
        s.E1 = s.P3 - s.P2 * 2.0f + s.P1;
        s.StartPoint = i;
        s.EndPoint = j;
        s.StartDistance = mLength;
        s.Up0 = FirstNonZeroDirection({mPoints[i].Normal, Vector3::Up()});
        s.Up1 = FirstNonZeroDirection({mPoints[j].Normal, Vector3::Up()});
        s.UpTurn = Quaternion::FromToRotation(s.Up0, s.Up1);
        s.HullMin = Vector3::Min(Vector3::Min(s.P0, s.P1), Vector3::Min(s.P2, s.P3));
        s.HullMax = Vector3::Max(Vector3::Max(s.P0, s.P1), Vector3::Max(s.P2, s.P3));
        // About one table interval per 4 units of control polygon keeps projection's first guess
        // close; the lengths come from quadrature and do not depend on it.
        float polygon = (s.P1 - s.P0).Magnitude() + (s.P2 - s.P1).Magnitude() + (s.P3 - s.P2).Magnitude();
        s.Intervals = std::clamp(static_cast<int>(std::ceil(polygon / 4.0f)), 8, 64);
        s.FirstEntry = static_cast<int>(mEntries.size());
        double distance = 0;
        for (int k = 0; k <= s.Intervals; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(s.Intervals);
            if (k > 0) {
                double a = mEntries.back().T, b = t, half = 0.5 * (b - a), mid = 0.5 * (a + b), sum = 0;
                for (int q = 0; q < 5; ++q)
                    sum +=
                        kWeights[q] * Derivative(s, static_cast<float>(mid + half * kNodes[q])).Magnitude();
                distance += sum * half;
            }
            mEntries.push_back({t, Position(s, t), distance});
        }
        for (int k = 0; k < s.Intervals; ++k) {
            Entry& e = mEntries[s.FirstEntry + k];
            e.Chord = mEntries[s.FirstEntry + k + 1].Position - e.Position;
            e.ChordSqr = Vector3::Dot(e.Chord, e.Chord);
        }
        // Each interval's own control points (the curve's blossom at its ends) bound it; the box
        // is widened past any rounding of the points evaluated inside it.
        for (int k = 0; k < s.Intervals; ++k) {
            Entry& e = mEntries[s.FirstEntry + k];
            const Entry& next = mEntries[s.FirstEntry + k + 1];
            const double u = e.T, v = next.T;
            // The ends are the table's own points; the slack below covers their rounding.
            const Vector3 q1 = Blossom(s.P0, s.P1, s.P2, s.P3, u, u, v),
                          q2 = Blossom(s.P0, s.P1, s.P2, s.P3, u, v, v);
            Vector3 lo = Vector3::Min(Vector3::Min(e.Position, next.Position), Vector3::Min(q1, q2));
            Vector3 hi = Vector3::Max(Vector3::Max(e.Position, next.Position), Vector3::Max(q1, q2));
            const float reach = std::fmax(std::fmax(std::fabs(lo.x), std::fabs(hi.x)),
                                          std::fmax(std::fmax(std::fabs(lo.y), std::fabs(hi.y)),
                                                    std::fmax(std::fabs(lo.z), std::fabs(hi.z))));
            const float slack = 1e-3f + reach * 1e-5f;
            e.BoxMin = lo - Vector3{slack, slack, slack};
            e.BoxMax = hi + Vector3{slack, slack, slack};
        }
        s.Length = distance;
        mLength += distance;
        mSegments.push_back(s);
    }
}

double Spline::DistanceWithin(const Segment& s, float t) const {
    if (t <= 0.0f) return 0.0;
    if (t >= 1.0f) return s.Length;
    int k = std::min(static_cast<int>(t * static_cast<float>(s.Intervals)), s.Intervals - 1);
    const Entry& e = mEntries[s.FirstEntry + k];
    double a = e.T, half = 0.5 * (t - a), mid = 0.5 * (a + t), sum = 0;
    for (int q = 0; q < 5; ++q)
        sum += kWeights[q] * Derivative(s, static_cast<float>(mid + half * kNodes[q])).Magnitude();
    return e.Distance + sum * half;
}

double Spline::PercentAt(int segment, float t) const {
    const Segment& s = mSegments[segment];
    if (mLength <= 0) return (segment + static_cast<double>(t)) / static_cast<double>(SegmentCount());
    if (segment == SegmentCount() - 1 && t >= 1.0f) return 1.0;
    return std::clamp((s.StartDistance + DistanceWithin(s, t)) / mLength, 0.0, 1.0);
}

int Spline::LocateSegment(double percent, int* hint) const {
    int count = SegmentCount();
    if (count == 0 || !(percent > 0.0)) return 0;
    if (percent >= 1.0) return count - 1;
    if (mLength <= 0) return std::min(static_cast<int>(percent * count), count - 1);
    double d = percent * mLength;
    // The last segment starting at or before d, as the search below finds it.
    auto holds = [&](int k) {
        return k >= 0 && k < count && mSegments[k].StartDistance <= d &&
               (k + 1 == count || d < mSegments[k + 1].StartDistance);
    };
    // A hint is a caller's: only one inside the list is tried.
    const bool hinted = hint != nullptr && *hint >= 0 && *hint < count;
    int i;
    if (hinted && holds(*hint)) {
        i = *hint;
    } else if (hinted && holds(*hint + 1)) {
        i = *hint + 1;
    } else {
        auto after = std::upper_bound(mSegments.begin(), mSegments.end(), d,
                                      [](double v, const Segment& s) { return v < s.StartDistance; });
        i = std::max(0, static_cast<int>(after - mSegments.begin()) - 1);
    }
    if (hint != nullptr) *hint = i;
    // A segment of no length has no direction of its own; the next one with length speaks for it.
    while (mSegments[i].Length <= 0 && i + 1 < count)
        ++i;
    return i;
}

int Spline::LocateInterval(int segment, double percent, double& local, int* hint) const {
    if (SegmentCount() == 0 || !(percent > 0.0) || percent >= 1.0 || mLength <= 0) return -1;
    const Segment& s = mSegments[segment];
    const double d = percent * mLength;
    local = std::clamp(d - s.StartDistance, 0.0, s.Length);
    if (local >= s.Length) return -1;
    const Entry* entries = mEntries.data() + s.FirstEntry;
    // The interval the search below finds: the last entry at or before local begins it.
    auto holds = [&](int k) {
        return k >= 0 && k < s.Intervals && entries[k].Distance <= local && local < entries[k + 1].Distance;
    };
    if (hint != nullptr && *hint >= 0 && *hint < s.Intervals) {
        if (holds(*hint)) return *hint;
        if (holds(*hint + 1)) return ++*hint;
    }
    const int k = SearchInterval(s, local);
    if (hint != nullptr) *hint = k;
    return k;
}

int Spline::SearchInterval(const Segment& s, double local) const {
    auto first = mEntries.begin() + s.FirstEntry, last = first + s.Intervals + 1;
    auto next = std::upper_bound(first, last, local, [](double v, const Entry& e) { return v < e.Distance; });
    return std::clamp(static_cast<int>(next - first) - 1, 0, s.Intervals - 1);
}

Spline::Location Spline::Locate(double percent) const {
    int count = SegmentCount();
    if (count == 0 || !(percent > 0.0)) return {0, 0.0f};
    if (percent >= 1.0) return {count - 1, 1.0f};
    if (mLength <= 0) {
        // Every segment is a point: share the percent out evenly.
        double x = percent * count;
        int i = std::min(static_cast<int>(x), count - 1);
        return {i, static_cast<float>(x - i)};
    }
    const int i = LocateSegment(percent);
    double local = 0;
    const int k = LocateInterval(i, percent, local);
    if (k < 0) return {i, 1.0f};
    const Segment& s = mSegments[i];
    const Entry& a = mEntries[s.FirstEntry + k];
    const Entry& b = mEntries[s.FirstEntry + k + 1];
    double span = b.Distance - a.Distance;
    double t = span > 0 ? a.T + (b.T - a.T) * (local - a.Distance) / span : a.T;
    // Newton on arc length: its derivative is the speed, so a handful of steps reach float precision.
    for (int iter = 0; iter < 6; ++iter) {
        double speed = Derivative(s, static_cast<float>(t)).Magnitude();
        if (speed <= 1e-12) break;
        double error = DistanceWithin(s, static_cast<float>(t)) - local;
        double next = std::clamp(t - error / speed, static_cast<double>(a.T), static_cast<double>(b.T));
        if (std::fabs(next - t) < 1e-9) {
            t = next;
            break;
        }
        t = next;
    }
    return {i, static_cast<float>(t)};
}

SplineSample Spline::SampleAt(Location where, double percent) const {
    SplineSample out;
    out.Percent = percent;
    if (mSegments.empty()) {
        if (!mPoints.empty()) {
            const SplinePoint& p = mPoints.front();
            out.Position = p.Position;
            out.Direction = FirstNonZeroDirection({p.OutHandle - p.Position, p.Position - p.InHandle});
            out.Width = p.Width;
            out.Color = p.Color;
            Quaternion r = Quaternion::LookRotation(out.Direction, p.Normal);
            out.Normal = r * Vector3::Up();
            out.Right = r * Vector3::Right();
        }
        return out;
    }
    const Segment& s = mSegments[where.Segment];
    const SplinePoint& a = mPoints[s.StartPoint];
    const SplinePoint& b = mPoints[s.EndPoint];
    float t = where.T;
    out.Position = Position(s, t);
    out.Direction = DirectionAt(s, t);

    // Most roads keep one up between points; only a change of bank or pitch needs the turn.
    Vector3 up = s.Up0;
    if (t >= 1.0f)
        up = s.Up1;
    else if (t > 0.0f && s.Up0 != s.Up1)
        up = Quaternion::Slerp({}, s.UpTurn, t) * s.Up0;
    Vector3 right = Vector3::Cross(up, out.Direction).Normalized();
    if (right.SqrMagnitude() == 0.0f) right = Quaternion::LookRotation(out.Direction, up) * Vector3::Right();
    out.Right = right;
    out.Normal = Vector3::Cross(out.Direction, right).Normalized();
    out.Width = Mathf::LerpUnclamped(a.Width, b.Width, t);
    out.Color = Color::LerpUnclamped(a.Color, b.Color, t);
    return out;
}

SplineSample Spline::Evaluate(double percent) const {
    percent = std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, 1.0);
    return SampleAt(Locate(percent), percent);
}

Vector3 Spline::EvaluatePosition(double percent) const {
    if (mSegments.empty()) return mPoints.empty() ? Vector3{} : mPoints.front().Position;
    percent = std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, 1.0);
    Location where = Locate(percent);
    return Position(mSegments[where.Segment], where.T);
}

double Spline::GetPointPercent(int index) const {
    if (index < 0 || index >= PointCount())
        throw std::out_of_range("spline point " + std::to_string(index) + " of " +
                                std::to_string(PointCount()));
    if (index >= SegmentCount()) return 1.0;
    return PercentAt(index, 0.0f);
}

float Spline::CalculateLength(double from, double to) const {
    from = std::clamp(from, 0.0, 1.0);
    to = std::clamp(to, 0.0, 1.0);
    return static_cast<float>(std::fabs(to - from) * mLength);
}

double Spline::Travel(double from, float distance, Directions direction) const {
    from = std::isnan(from) ? 0.0 : std::clamp(from, 0.0, 1.0);
    if (mLength <= 0 || std::isnan(distance)) return from;
    double signedDistance = static_cast<double>(distance) * (direction == Directions::Forward ? 1.0 : -1.0);
    double reached = from + signedDistance / mLength;
    // Within a rounding error of an end is the end.
    if (reached >= 1.0 - 1e-12) return 1.0;
    if (reached <= 1e-12) return 0.0;
    return reached;
}

double Spline::ProjectPercent(Vector3 point, double from, double to) const {
    return Project(point, from, to).Percent;
}

SplineSample Spline::Project(Vector3 point, double from, double to, WindowHint* hint) const {
    if (mSegments.empty()) return Evaluate(0.0);
    from = std::isnan(from) ? 0.0 : std::clamp(from, 0.0, 1.0);
    to = std::isnan(to) ? 1.0 : std::clamp(to, 0.0, 1.0);
    if (from > to) std::swap(from, to);
    // The window's ends are found in their segments only when a search reaches them: the arc-length
    // search for their parameters is the dearest part of a short projection.
    const int loSegment = LocateSegment(from, hint ? &hint->LoSegment : nullptr);
    const int hiSegment = LocateSegment(to, hint ? &hint->HiSegment : nullptr);
    std::optional<Location> lo, hi;
    auto loT = [&] {
        if (!lo) lo = Locate(from);
        return lo->T;
    };
    auto hiT = [&] {
        if (!hi) hi = Locate(to);
        return hi->T;
    };

    float best = std::numeric_limits<float>::infinity();
    Location found{-1, 0.0f};
    // The segment whose box is nearest goes first: its answer usually rules out all the others.
    int nearest = loSegment;
    float nearestBox = std::numeric_limits<float>::infinity();
    for (int i = loSegment; i <= hiSegment; ++i) {
        float d = HullSqrDistance(mSegments[i], point);
        if (d < nearestBox) {
            nearestBox = d;
            nearest = i;
        }
    }
    // Where a window's end lies in a segment, only its table interval is found at first: the end's
    // exact parameter matters only when the search comes near it, which it rarely does.
    double loLocal = 0, hiLocal = 0;
    const int loInterval = LocateInterval(loSegment, from, loLocal, hint ? &hint->LoInterval : nullptr);
    const int hiInterval = LocateInterval(hiSegment, to, hiLocal, hint ? &hint->HiInterval : nullptr);

    // One segment's search between tMin and tMax. An end given as an interval (loK, hiK >= 0) is
    // somewhere inside it: the chords it could cut short are left out, and the answer counts only if
    // those chords are provably farther and Newton never reaches the interval. Otherwise this
    // returns false and the search is run again with the end found.
    auto within = [&](const Segment& s, float tMin, float tMax, int loK, int hiK, float& outT, float& outSqr)
        __attribute__((always_inline)) {
        const Entry* entries = mEntries.data() + s.FirstEntry;
        const int kFirst = loK >= 0 ? loK + 1 : 0, kEnd = hiK >= 0 ? hiK : s.Intervals;
        // The nearest chord of the table gives the first guess.
        float guess = tMin, guessSqr = std::numeric_limits<float>::infinity(), step = 0;
        for (int k = kFirst; k < kEnd; ++k) {
            const Entry& a = entries[k];
            const Entry& b = entries[k + 1];
            float ta = a.T, tb = b.T, sqr, u;
            if (ta >= tMin && tb <= tMax) {
                u = ChordParameter(a.Position, a.Chord, a.ChordSqr, point, sqr);
            } else {
                // A chord cut short by the window's end, or outside it.
                ta = std::fmax(a.T, tMin);
                tb = std::fmin(b.T, tMax);
                if (ta > tb) continue;
                Vector3 pa = ta == a.T ? a.Position : Position(s, ta);
                Vector3 pb = tb == b.T ? b.Position : Position(s, tb);
                Vector3 ab = pb - pa;
                u = ChordParameter(pa, ab, Vector3::Dot(ab, ab), point, sqr);
            }
            if (sqr < guessSqr) {
                guessSqr = sqr;
                guess = ta + (tb - ta) * u;
                step = b.T - a.T;
            }
        }
        if (!(guessSqr < std::numeric_limits<float>::infinity())) return loK < 0 && hiK < 0;
        // A left-out chord (the end's interval, or the single point where it meets its neighbour)
        // lies in that interval's box.
        auto clear = [&](int k) {
            return BoxSqrDistance(entries[k].BoxMin, entries[k].BoxMax, point) > guessSqr * 1.001f + 1e-6f;
        };
        if ((loK >= 0 && !clear(loK)) || (hiK >= 0 && !clear(hiK))) return false;
        const float loCeil = loK >= 0 ? entries[loK + 1].T : 0.0f;
        const float hiFloor = hiK >= 0 ? entries[hiK].T : 1.0f;

        // Newton on the squared distance's derivative, kept within the neighbouring intervals.
        float lower = std::fmax(tMin, guess - 1.5f * step), upper = std::fmin(tMax, guess + 1.5f * step);
        // With the end's true parameter the bounds could only be nearer the end's interval; while
        // every step lands outside it they clamp the same.
        const bool loFree = loK < 0 || lower >= loCeil, hiFree = hiK < 0 || upper <= hiFloor;
        float t = guess;
        // The first step's offset is the guess's; the last one's is the answer's, unless the
        // steps ran out.
        float guessCurveSqr = 0, refinedSqr = 0;
        bool refinedKnown = false;
        for (int iter = 0; iter < 8; ++iter) {
            Vector3 offset = Position(s, t) - point;
            if (iter == 0) guessCurveSqr = offset.SqrMagnitude();
            Vector3 d1 = Derivative(s, t);
            float f = Vector3::Dot(offset, d1);
            float fp = Vector3::Dot(d1, d1) + Vector3::Dot(offset, SecondDerivative(s, t));
            refinedSqr = offset.SqrMagnitude();
            refinedKnown = true;
            if (!(fp > 0.0f)) break;
            const float raw = t - f / fp;
            if ((!loFree && !(raw >= loCeil)) || (!hiFree && !(raw <= hiFloor))) return false;
            float next = std::clamp(raw, lower, upper);
            if (next == t) break;
            t = next;
            refinedKnown = false;
        }
        if (!refinedKnown) refinedSqr = (Position(s, t) - point).SqrMagnitude();
        if (guessCurveSqr < refinedSqr) {
            t = guess;
            refinedSqr = guessCurveSqr;
        }
        outT = t;
        outSqr = refinedSqr;
        return true;
    };

    auto search = [&](int i) {
        const Segment& s = mSegments[i];
        // The control points' box holds the segment, so its distance bounds every point in it.
        if (HullSqrDistance(s, point) > best) return;
        const Entry* entries = mEntries.data() + s.FirstEntry;
        const int loK = i == loSegment && !lo ? loInterval : -1;
        const int hiK = i == hiSegment && !hi ? hiInterval : -1;
        float t = 0, sqr = std::numeric_limits<float>::infinity();
        // The interval's own bounds stand in for an end not yet found; they are never used where
        // the end's exact place could tell.
        bool done = within(s, loK >= 0 ? entries[loK].T : (i == loSegment ? loT() : 0.0f),
                           hiK >= 0 ? entries[hiK + 1].T : (i == hiSegment ? hiT() : 1.0f), loK, hiK, t, sqr);
        if (!done && (loK >= 0 || hiK >= 0))
            done = within(s, i == loSegment ? loT() : 0.0f, i == hiSegment ? hiT() : 1.0f, -1, -1, t, sqr);
        if (!done) return;
        // On a tie (the seam of a closed spline) the earlier percent wins, whatever the order.
        if (sqr < best || (sqr == best && i < found.Segment)) {
            best = sqr;
            found = {i, t};
        }
    };
    search(nearest);
    for (int i = loSegment; i <= hiSegment; ++i)
        if (i != nearest) search(i);
    // Nothing nearer than infinity (a point far off the charts): the window's start answers.
    if (found.Segment < 0) found = Locate(from);
    return SampleAt(found, std::clamp(PercentAt(found.Segment, found.T), from, to));
}

} // namespace Engine
