#include "engine/core/Spline.h"
#include "engine/core/Random.h"
#include "engine/core/fields/ContentReader.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
// A wiggly closed loop that climbs and banks: enough to catch frame and projection faults.
std::vector<SplinePoint> Loop() {
    std::vector<SplinePoint> points;
    for (int i = 0; i < 6; ++i) {
        float a = i * Mathf::PI / 3.0f;
        Vector3 p{std::cos(a) * 50.0f, (i % 2) * 8.0f, std::sin(a) * 30.0f};
        Vector3 tangent = Vector3(-std::sin(a) * 50.0f, 3.0f, std::cos(a) * 30.0f) * 0.3f;
        Vector3 normal = Quaternion::AngleAxis(i * 7.0f, tangent) * Vector3::Up();
        points.push_back(SplinePoint::Smooth(p, tangent, normal, 10.0f + i));
    }
    // One broken point with a handle on the point itself.
    points[2].OutHandle = points[2].Position;
    return points;
}

float BruteForceSqrDistance(const Spline& s, Vector3 p) {
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i <= 20000; ++i)
        best = std::fmin(best, (s.EvaluatePosition(i / 20000.0) - p).SqrMagnitude());
    return best;
}
} // namespace

TEST(Spline, EndsAreExact) {
    std::vector<SplinePoint> points = {
        SplinePoint({1.25f, 0.5f, -3}, {}, {1.25f, 0.5f, 7.1f}, Quaternion::Euler(0, 0, 15) * Vector3::Up(),
                    12),
        SplinePoint({40.3f, 2, 30.7f}, {40.3f, 2, 10}, {}, Vector3::Up(), 8),
    };
    Spline open(points);
    SplineSample start = open.Evaluate(0), end = open.Evaluate(1);
    // Bit-for-bit, not approximately: joined pieces rely on it.
    EXPECT_EQ(std::memcmp(&start.Position, &points[0].Position, sizeof(Vector3)), 0);
    EXPECT_EQ(std::memcmp(&end.Position, &points[1].Position, sizeof(Vector3)), 0);
    Vector3 startDir = (points[0].OutHandle - points[0].Position).Normalized();
    Vector3 endDir = (points[1].Position - points[1].InHandle).Normalized();
    EXPECT_EQ(std::memcmp(&start.Direction, &startDir, sizeof(Vector3)), 0);
    EXPECT_EQ(std::memcmp(&end.Direction, &endDir, sizeof(Vector3)), 0);
    EXPECT_EQ(start.Width, 12.0f);
    EXPECT_EQ(end.Width, 8.0f);
    // The start's banked normal survives: it is already perpendicular to the direction.
    EXPECT_LT(Vector3::Angle(start.Normal, points[0].Normal), 0.01f);
    EXPECT_EQ(start.Percent, 0.0);

    Spline closed(Loop(), true);
    EXPECT_EQ(closed.Evaluate(1).Position.x, Loop()[0].Position.x);
    EXPECT_EQ(closed.Evaluate(0).Position.z, closed.Evaluate(1).Position.z);
    // The handle on the point itself hands the direction to the next handle.
    double atBroken = closed.GetPointPercent(2);
    Vector3 expected = (Loop()[3].InHandle - Loop()[2].Position).Normalized();
    EXPECT_LT(Vector3::Angle(closed.Evaluate(atBroken).Direction, expected), 0.01f);
}

TEST(Spline, PercentIsArcLength) {
    // A straight line with crowded handles: the Bézier parameter runs unevenly, percent must not.
    Spline line({SplinePoint({0, 0, 0}, {}, {0, 0, 1}), SplinePoint({0, 0, 10}, {0, 0, 9.5f}, {})});
    EXPECT_NEAR(line.Length(), 10.0f, 1e-4f);
    for (double p : {0.1, 0.25, 0.5, 0.9})
        EXPECT_NEAR(line.EvaluatePosition(p).z, 10.0 * p, 1e-4) << p;

    Spline loop(Loop(), true);
    float length = loop.Length();
    double polyline = 0;
    for (int i = 0; i < 20000; ++i)
        polyline +=
            (loop.EvaluatePosition((i + 1) / 20000.0) - loop.EvaluatePosition(i / 20000.0)).Magnitude();
    EXPECT_NEAR(length, polyline, length * 1e-5f);
    EXPECT_NEAR(loop.CalculateLength(0.2, 0.7), length * 0.5f, 1e-3f);
    EXPECT_NEAR(loop.CalculateLength(0.7, 0.2), length * 0.5f, 1e-3f);
    // Equal percent steps are equal distances.
    float a = (loop.EvaluatePosition(0.301) - loop.EvaluatePosition(0.300)).Magnitude();
    float b = (loop.EvaluatePosition(0.801) - loop.EvaluatePosition(0.800)).Magnitude();
    EXPECT_NEAR(a, b, 1e-3f);
}

TEST(Spline, TravelStopsExactlyAtTheEnds) {
    Spline loop(Loop(), true);
    float length = loop.Length();
    EXPECT_EQ(loop.Travel(0.9, length, Spline::Directions::Forward), 1.0);
    EXPECT_EQ(loop.Travel(0.1, length, Spline::Directions::Backward), 0.0);
    EXPECT_EQ(loop.Travel(0.5, -length), 0.0);
    EXPECT_EQ(loop.Travel(0.5, 0.5f * length), 1.0);
    double p = loop.Travel(0.25, 10.0f);
    EXPECT_NEAR(loop.CalculateLength(0.25, p), 10.0f, 1e-3f);
    EXPECT_NEAR(loop.Travel(p, 10.0f, Spline::Directions::Backward), 0.25, 1e-7);
}

TEST(Spline, ProjectionMatchesBruteForce) {
    Spline loop(Loop(), true);
    Random r(3);
    for (int i = 0; i < 60; ++i) {
        Vector3 p{r.Range(-70.0f, 70.0f), r.Range(-10.0f, 20.0f), r.Range(-45.0f, 45.0f)};
        SplineSample s = loop.Project(p);
        float got = (s.Position - p).SqrMagnitude();
        float brute = BruteForceSqrDistance(loop, p);
        ASSERT_LE(std::sqrt(got), std::sqrt(brute) + 1e-3f) << p.x << " " << p.y << " " << p.z;
        ASSERT_EQ(loop.EvaluatePosition(s.Percent), s.Position);
    }
    // A point on the curve comes back to its own percent, and nearby points move it smoothly.
    for (double q : {0.0, 0.13, 0.5, 0.77}) {
        SplineSample on = loop.Evaluate(q);
        EXPECT_NEAR(loop.ProjectPercent(on.Position + on.Normal * 0.5f), q, 1e-5) << q;
        EXPECT_NEAR(loop.ProjectPercent(on.Position + on.Right * 2.0f + on.Direction * 0.01f),
                    q + 0.01 / loop.Length(), 1e-4)
            << q;
    }
    // A restricted range keeps the answer inside it.
    SplineSample far = loop.Evaluate(0.1);
    double restricted = loop.ProjectPercent(far.Position, 0.5, 0.8);
    EXPECT_GE(restricted, 0.5);
    EXPECT_LE(restricted, 0.8);
}

// A window search (as a car's projector makes, a few metres either side of its last answer) must
// find the nearest point inside the window, also when a window's end lies within a segment that
// the search rules out or one that holds the answer.
TEST(Spline, WindowedProjectionMatchesBruteForceWithinTheWindow) {
    Spline loop(Loop(), true);
    Random r(11);
    const struct {
        double from, to;
    } windows[] = {{0.05, 0.12}, {0.16, 0.4}, {0.33, 0.34}, {0.6, 0.98}, {0.0, 0.2}, {0.9, 1.0}};
    for (const auto& w : windows)
        for (int i = 0; i < 20; ++i) {
            Vector3 p{r.Range(-70.0f, 70.0f), r.Range(-10.0f, 20.0f), r.Range(-45.0f, 45.0f)};
            SplineSample s = loop.Project(p, w.from, w.to);
            ASSERT_GE(s.Percent, w.from);
            ASSERT_LE(s.Percent, w.to);
            ASSERT_EQ(loop.EvaluatePosition(s.Percent), s.Position);
            float brute = std::numeric_limits<float>::infinity();
            for (int k = 0; k <= 4000; ++k)
                brute = std::fmin(
                    brute, (loop.EvaluatePosition(w.from + (w.to - w.from) * k / 4000.0) - p).SqrMagnitude());
            ASSERT_LE(std::sqrt((s.Position - p).SqrMagnitude()), std::sqrt(brute) + 1e-3f)
                << w.from << ".." << w.to << " at " << p.x << " " << p.y << " " << p.z;
        }
}

// A window's end close to the answer, before or after it, in the same table interval or the next
// ones: the end's exact place decides the answer, which must still be the window's nearest point.
// Far from both ends the answer does not depend on them at all, bit for bit.
TEST(Spline, AHintNeverChangesAProjection) {
    // A hint left from anywhere (another part of the loop, another spline, nonsense) gives the
    // answer a projection without one gives, and then follows the window along.
    Spline loop(Loop(), true);
    Spline::WindowHint stale;
    Spline({SplinePoint::Smooth({0, 0, 0}, {0, 0, 3}), SplinePoint::Smooth({0, 0, 90}, {0, 0, 3})})
        .Project({0, 0, 80}, 0.8, 0.95, &stale);
    const Spline::WindowHint nonsense{1000, -7, std::numeric_limits<int>::max(), -3};
    Random random(11);
    for (const Spline::WindowHint& start : {Spline::WindowHint{}, stale, nonsense}) {
        Spline::WindowHint hint = start;
        for (int i = 0; i < 60; ++i) {
            const double at = i / 60.0;
            const Vector3 p =
                loop.EvaluatePosition(at) +
                Vector3(random.Range(-4.0f, 4.0f), random.Range(0.0f, 2.0f), random.Range(-4.0f, 4.0f));
            const double from = at - 0.02, to = at + 0.05;
            const SplineSample plain = loop.Project(p, from, to), hinted = loop.Project(p, from, to, &hint);
            ASSERT_EQ(hinted.Percent, plain.Percent) << i;
            ASSERT_EQ(hinted.Position, plain.Position) << i;
        }
    }
}

TEST(Spline, WindowEndsNearTheAnswer) {
    Spline loop(Loop(), true);
    const double metre = 1.0 / loop.Length();
    for (double q : {0.07, 0.31, 0.52, 0.86})
        for (double gap : {-6.0, -2.0, -0.7, -0.2, 0.0, 0.2, 0.7, 2.0, 6.0}) {
            SplineSample on = loop.Evaluate(q);
            Vector3 p = on.Position + on.Right * 1.5f + on.Normal * 0.3f;
            const struct {
                double from, to;
            } windows[] = {{q + gap * metre, q + 30 * metre}, {q - 30 * metre, q + gap * metre}};
            for (const auto& w : windows) {
                SplineSample s = loop.Project(p, w.from, w.to);
                ASSERT_GE(s.Percent, w.from);
                ASSERT_LE(s.Percent, w.to);
                float brute = std::numeric_limits<float>::infinity();
                for (int k = 0; k <= 4000; ++k)
                    brute = std::fmin(
                        brute,
                        (loop.EvaluatePosition(w.from + (w.to - w.from) * k / 4000.0) - p).SqrMagnitude());
                ASSERT_LE(std::sqrt((s.Position - p).SqrMagnitude()), std::sqrt(brute) + 1e-3f)
                    << q << " gap " << gap << " window " << w.from << ".." << w.to;
            }
        }
    for (double q : {0.07, 0.31, 0.52, 0.86}) {
        SplineSample on = loop.Evaluate(q);
        Vector3 p = on.Position + on.Right * 1.5f;
        SplineSample whole = loop.Project(p, q - 0.1, q + 0.1);
        for (double behind : {4.0, 9.0, 10.0, 11.3})
            for (double ahead : {5.0, 25.0, 26.7}) {
                SplineSample s = loop.Project(p, q - behind * metre, q + ahead * metre);
                EXPECT_EQ(s.Percent, whole.Percent) << q << " " << behind << " " << ahead;
                EXPECT_EQ(s.Position, whole.Position);
            }
    }
}

TEST(Spline, FramesAreOrthonormalAndRightHandedForTheEngine) {
    Spline loop(Loop(), true);
    for (int i = 0; i <= 50; ++i) {
        SplineSample s = loop.Evaluate(i / 50.0);
        EXPECT_NEAR(s.Direction.Magnitude(), 1.0f, 1e-5f);
        EXPECT_NEAR(Vector3::Dot(s.Direction, s.Normal), 0.0f, 1e-5f);
        EXPECT_EQ(s.Right, Vector3::Cross(s.Normal, s.Direction));
    }
    // Heading +z with +y up, right is +x.
    Spline flat({SplinePoint::Smooth({0, 0, 0}, {0, 0, 3}), SplinePoint::Smooth({0, 0, 9}, {0, 0, 3})});
    EXPECT_EQ(flat.Evaluate(0.5).Right, Vector3::Right());
}

TEST(Spline, TransformedCarriesPointsHandlesAndNormals) {
    Spline loop(Loop(), true);
    Matrix4x4 m = Matrix4x4::TRS({100, 5, -20}, Quaternion::Euler(0, 90, 0), {1, 1, 1});
    Spline moved = loop.Transformed(m);
    EXPECT_TRUE(moved.IsClosed());
    EXPECT_NEAR(moved.Length(), loop.Length(), 1e-3f);
    for (double p : {0.0, 0.37, 1.0}) {
        SplineSample a = loop.Evaluate(p), b = moved.Evaluate(p);
        EXPECT_LT((b.Position - m.MultiplyPoint3x4(a.Position)).Magnitude(), 1e-3f) << p;
        EXPECT_LT(Vector3::Angle(b.Normal, m.MultiplyVector(a.Normal)), 0.01f) << p;
    }
}

TEST(Spline, DegenerateSplinesDoNotBreak) {
    Spline none;
    EXPECT_EQ(none.Evaluate(0.5).Position, Vector3::Zero());
    EXPECT_EQ(none.Project({1, 2, 3}).Percent, 0.0);
    EXPECT_EQ(none.Travel(0.3, 5), 0.3);
    Spline single({SplinePoint::Smooth({1, 2, 3}, {1, 0, 0})});
    EXPECT_EQ(single.Evaluate(0.7).Position, Vector3(1, 2, 3));
    EXPECT_EQ(single.Evaluate(0.7).Direction, Vector3::Right());
    // Two points on top of each other: no length, yet evaluation and projection stay finite.
    Spline point(
        {SplinePoint({5, 0, 0}, {5, 0, 0}, {5, 0, 0}), SplinePoint({5, 0, 0}, {5, 0, 0}, {5, 0, 0})});
    EXPECT_EQ(point.Length(), 0.0f);
    EXPECT_EQ(point.Evaluate(0.5).Position, Vector3(5, 0, 0));
    EXPECT_FALSE(std::isnan(point.Project({0, 0, 0}).Percent));
    EXPECT_EQ(point.Travel(0.5, 1), 0.5);
    // A point repeated inside a spline: at the repeat the direction is still the road's.
    Spline repeat({SplinePoint::Smooth({0, 0, 0}, {0, 0, 2}), SplinePoint({0, 0, 6}, {0, 0, 4}, {0, 0, 6}),
                   SplinePoint({0, 0, 6}, {0, 0, 6}, {0, 0, 8}), SplinePoint::Smooth({0, 0, 12}, {0, 0, 2})});
    EXPECT_EQ(repeat.Evaluate(0.5).Direction, Vector3::Forward());
    EXPECT_EQ(repeat.Evaluate(0.5).Position, Vector3(0, 0, 6));
    EXPECT_THROW(point.SetPoint(2, {}), std::out_of_range);
    EXPECT_EQ(Spline(Loop()).Evaluate(std::nan("")).Percent, 0.0);
}

TEST(Spline, ReadsFromContentAndRebuilds) {
    Spline s;
    ContentReader().Read(ParseYaml(R"(
Closed: false
Points:
  - { Position: [0, 0, 0], OutHandle: [0, 0, 1] }
  - { Position: [0, 0, 10], InHandle: [0, 0, 9], Width: 6, Kind: Smooth }
)",
                                   "spline.yaml"),
                         s);
    ASSERT_EQ(s.PointCount(), 2);
    EXPECT_EQ(s.GetPoints()[1].Kind, SplinePoint::Kinds::Smooth);
    EXPECT_NEAR(s.Length(), 10.0f, 1e-4f);
    EXPECT_EQ(s.Evaluate(1).Width, 6.0f);
}

TEST(Spline, UpFollowsEditedNormals) {
    // Level at first; a point edited to bank tilts the road towards it, and a zero normal stands
    // for world up.
    Spline s({SplinePoint::Smooth({0, 0, 0}, {0, 0, 3}), SplinePoint::Smooth({0, 0, 9}, {0, 0, 3})});
    EXPECT_EQ(s.Evaluate(0.5).Normal, Vector3::Up());
    SplinePoint banked = s.GetPoints()[1];
    banked.Normal = Quaternion::AngleAxis(30, Vector3::Forward()) * Vector3::Up();
    s.SetPoint(1, banked);
    EXPECT_NEAR(Vector3::Angle(s.Evaluate(0.5).Normal, Vector3::Up()), 15.0f, 0.5f);
    EXPECT_NEAR(Vector3::Angle(s.Evaluate(1.0).Normal, banked.Normal), 0.0f, 0.01f);
    banked.Normal = Vector3::Zero();
    s.SetPoint(1, banked);
    EXPECT_EQ(s.Evaluate(0.75).Normal, Vector3::Up());
}
