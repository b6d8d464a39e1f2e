/*
 * Implements the vector, quaternion, matrix, bounds and color operations that need more than a
 * line. Angles go in and out in degrees and are turned into radians only around the trigonometric
 * calls. Matrices are indexed by column, then row, and are built from quaternions by rotating the
 * three axes. Degenerate input such as a zero axis mostly gets a fixed fallback instead of a
 * division by zero.
 */
#include "engine/core/Math.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include <charconv>

namespace Engine {

namespace {
glm::mat4 ToGlm(const Matrix4x4& m) {
    glm::mat4 g;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            g[c][r] = m.m[c][r];
    return g;
}
Matrix4x4 FromGlm(const glm::mat4& g) {
    Matrix4x4 m;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            m.m[c][r] = g[c][r];
    return m;
}
// Brings an angle into 0 up to but not including 360, so -30 becomes 330. The last test is needed
// because a tiny negative angle plus 360 rounds to 360 itself.
float WrapDegrees(float d) {
    // Inside a turn either way the remainder is the angle itself, exactly: Euler angles from arc
    // sines and tangents always are, and the division is far dearer than the compares.
    if (!(d > -360.0f && d < 360.0f)) d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
}
} // namespace

// Moves like a critically damped spring; the caller keeps velocity between calls. With current 0,
// target 10, velocity 0, smoothTime 1, deltaTime 0.5 and no effective speed limit, omega is 2, x
// is 1, the result is about 2.63 and velocity about 7.37.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    // Keeps omega finite when the smoothing time is zero or negative.
    smoothTime = std::fmax(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) without the call: x = 1 gives 1 / 2.715 = 0.3683 against 0.3679.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits speed by limiting the distance the spring sees; target is then shifted to match,
    // which is why the real one was saved in original.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // True when the step went past the real target: it then lands exactly there with zero velocity
    // rather than swinging back.
    if ((original - current > 0.0f) == (result > original)) {
        result = original;
        velocity = deltaTime > 0 ? (result - original) / deltaTime : 0.0f;
    }
    return result;
}

// Dividing by the squared length means n need not be normalised. A near-zero n projects to zero,
// so ProjectOnPlane then returns v unchanged.
Vector3 Vector3::Project(Vector3 v, Vector3 n) {
    float sqr = Dot(n, n);
    return sqr < Mathf::Epsilon ? Zero() : n * (Dot(v, n) / sqr);
}
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 n) {
    return v - Project(v, n);
}
float Vector3::Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine just outside -1..1, where acos would return NaN.
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}
float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}
// Comparing squares saves the root for short vectors, and a zero vector never reaches the
// division.
Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sqr = v.SqrMagnitude();
    return sqr > maxLength * maxLength ? v * (maxLength / std::sqrt(sqr)) : v;
}
Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float dist = d.Magnitude();
    // Returning target itself on the last step avoids overshoot and rounding drift; the zero test
    // also guards the division when maxDelta is negative.
    return dist <= maxDelta || dist == 0.0f ? target : current + d / dist * maxDelta;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f) return Identity();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

namespace {

// AngleAxis about one of the frame's own axes, which normalising leaves exactly as it is: the
// axis's 1 times the sine is the sine, its 0s times the sine are zeros of the sine's sign.
Quaternion TurnAboutFrameAxis(float degrees, int axis) {
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    // No turn at all, as about the axes a pitching body leaves alone: the sine of a zero is that
    // zero and its cosine is one, exactly, so the calls are skipped.
    const bool none = half == 0.0f;
    const float s = none ? half : std::sin(half);
    float v[3] = {0.0f * s, 0.0f * s, 0.0f * s};
    v[axis] = s;
    return {v[0], v[1], v[2], none ? 1.0f : std::cos(half)};
}

} // namespace

// The product order must stay in step with the R = Ry Rx Rz that EulerAngles takes apart.
Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    return TurnAboutFrameAxis(yDeg, 1) * TurnAboutFrameAxis(xDeg, 0) * TurnAboutFrameAxis(zDeg, 2);
}

Vector3 Quaternion::EulerAngles() const {
    Quaternion q = Normalize(*this);
    // Rotation matrix entries of R = Ry Rx Rz.
    float m01 = 2 * (q.x * q.y - q.w * q.z);
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    // In this order entry m12 is minus the sine of the x angle; the clamp keeps rounding from
    // breaking asin.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    // With x at 90 degrees up or down, y and z turn about the same line and only their combination
    // is known. All of it goes to y: Euler(90, 50, 20) reads back as (90, 30, 0).
    if (std::fabs(sx) > 0.999999f) {
        ex = sx > 0 ? 90.0f : -90.0f;
        ez = 0.0f;
        ey = std::atan2(sx * m01, m00) * Mathf::Rad2Deg;
    } else {
        // The arc tangent of a zero over a positive number is that zero, sign and all: a turn
        // about x alone, as a body's pitch, gets its other two angles without the calls.
        auto angle = [](float y, float x) { return y == 0.0f && x > 0.0f ? y : std::atan2(y, x); };
        // x lies strictly between -90 and 90 here, so its cosine is a positive factor common to
        // both arguments of each arc tangent and cancels out.
        ex = std::asin(sx) * Mathf::Rad2Deg;
        ey = angle(m02, m22) * Mathf::Rad2Deg;
        ez = angle(m10, m11) * Mathf::Rad2Deg;
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

// Turns +z onto forward; up only settles the roll about it and need not be perpendicular. A zero
// forward gives the identity.
Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // A zero up ends here too. The 0.9 test swaps in Forward when f is nearly vertical, since
    // crossing with Up would fail again.
    if (r.SqrMagnitude() == 0.0f) {
        // Looking straight along `up`: any perpendicular right axis will do.
        r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::Up() : Vector3::Forward(), f).Normalized();
    }
    Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float trace = r.x + u.y + f.z;
    Quaternion q;
    // Each branch works out the largest quaternion component from the diagonal first, so the
    // others are not divided by something near zero. A half turn about y has diagonal -1, 1, -1:
    // the third branch gets s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return Normalize(q);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
    float d = Vector3::Dot(a, b);
    // Opposite directions leave a zero cross product and no axis, so any perpendicular one serves:
    // from Right, or from Up when a lies along x.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product's length is the sine and w is 1 plus the cosine, which normalise to the
    // half angle: at 90 degrees, 1 and 1 become 0.7071 each.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float cosom = Dot(a, b);
    // A quaternion and its negative are the same rotation; flipping one takes the shorter way
    // round.
    if (cosom < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosom = -cosom;
    }
    float s0, s1;
    // Nearly equal rotations would divide by a sine close to zero, so they blend linearly instead.
    if (cosom > 0.9995f) {
        s0 = 1 - t;
        s1 = t;
    } else {
        float omega = std::acos(cosom);
        float sinom = std::sin(omega);
        s0 = std::sin((1 - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    }
    return Normalize({a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1, a.w * s0 + b.w * s1});
}

// Cheaper than Slerp and along the same short path, but the turning speed is not even over t.
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize(
        {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

// The absolute value treats q and -q as equal. Angles under about 0.16 degrees come back as
// exactly 0, which RotateTowards relies on to finish on its target and avoid dividing by zero.
float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    // Choosing the sign with w not negative keeps the angle within 0 to 180 degrees.
    if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
    degrees = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    float s = std::sqrt(std::fmax(0.0f, 1.0f - q.w * q.w));
    // Without a turn the axis is undefined, so a fixed unit axis is returned.
    axis = s < 1e-6f ? Vector3::Right() : Vector3(q.x / s, q.y / s, q.z / s);
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r;
    r.m[3] = {t.x, t.y, t.z, 1};
    return r;
}
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    Matrix4x4 r;
    Vector3 c0 = q * Vector3::Right(), c1 = q * Vector3::Up(), c2 = q * Vector3::Forward();
    r.m[0] = {c0.x, c0.y, c0.z, 0};
    r.m[1] = {c1.x, c1.y, c1.z, 0};
    r.m[2] = {c2.x, c2.y, c2.z, 0};
    return r;
}
Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}
// Gives Translate * Rotate * Scale without the products: scaling on the right just multiplies each
// rotation column by its factor. Points are scaled, then rotated, then moved.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r = Rotate(q);
    for (int i = 0; i < 3; ++i) {
        r.m[0][i] *= s.x;
        r.m[1][i] *= s.y;
        r.m[2][i] *= s.z;
    }
    r.m[3] = {t.x, t.y, t.z, 1};
    return r;
}
Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float n, float f) {
    float t = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r.m = {};
    r.m[0][0] = t / aspect;
    r.m[1][1] = t;
    // Left-handed: the camera looks along +z, which maps to -1..1 in clip space.
    r.m[2][2] = (f + n) / (f - n);
    // Puts view z into w, so the later divide shrinks distant things. With n = 1 and f = 3 the
    // depth terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1. n and f must
    // differ.
    r.m[2][3] = 1.0f;
    r.m[3][2] = -2.0f * f * n / (f - n);
    return r;
}
// Maps each range linearly to -1..1: l = 0 and rt = 10 give scale 0.2 and offset -1, so x = 10
// lands on 1. Each pair of limits must differ.
Matrix4x4 Matrix4x4::Orthographic(float l, float rt, float b, float t, float n, float f) {
    Matrix4x4 r;
    r.m[0][0] = 2.0f / (rt - l);
    r.m[1][1] = 2.0f / (t - b);
    r.m[2][2] = 2.0f / (f - n);
    r.m[3] = {-(rt + l) / (rt - l), -(t + b) / (t - b), -(f + n) / (f - n), 1};
    return r;
}
// The inverse of the camera's pose: the eye moves to the origin first, then the rotation is
// undone.
Matrix4x4 Matrix4x4::View(Vector3 eye, Quaternion rotation) {
    return Rotate(Quaternion::Inverse(rotation)) * Translate(-eye);
}
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    // A result column is a sum of this matrix's columns, added in the same order for every entry:
    // the whole column is one row of four lanes, and each entry is summed exactly as one at a time.
    Matrix4x4 r;
#pragma GCC unroll 4
    for (int c = 0; c < 4; ++c) {
        std::array<float, 4> s{};
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k) {
            const float f = o.m[c][k];
            for (int row = 0; row < 4; ++row)
                s[row] += m[k][row] * f;
        }
        r.m[c] = s;
    }
    return r;
}
Vector4 Matrix4x4::operator*(Vector4 v) const {
    Vector4 r;
    for (int row = 0; row < 4; ++row)
        r[row] = m[0][row] * v.x + m[1][row] * v.y + m[2][row] * v.z + m[3][row] * v.w;
    return r;
}
Matrix4x4 Matrix4x4::Inverse() const {
    return FromGlm(glm::inverse(ToGlm(*this)));
}
Matrix4x4 Matrix4x4::Transpose() const {
    return FromGlm(glm::transpose(ToGlm(*this)));
}
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4(p, 1.0f);
    // A point with w = 0 has no finite image and comes back as the zero vector.
    float w = r.w != 0.0f ? 1.0f / r.w : 0.0f;
    return {r.x * w, r.y * w, r.z * w};
}
// Skips the divide by w, so it suits only matrices whose bottom row is 0, 0, 0, 1, not
// projections.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}
// Leaves out the translation column, as directions and offsets need.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

// Absolute values add up the furthest reach of any corner, so the new axis-aligned box encloses
// the turned one. Extents of 1 turned 45 degrees about z grow to 1.414 in x and y.
Bounds Bounds::Transformed(const Matrix4x4& mat) const {
    Vector3 c = mat.MultiplyPoint3x4(center);
    Vector3 e;
    for (int row = 0; row < 3; ++row)
        e[row] = std::fabs(mat(row, 0)) * extents.x + std::fabs(mat(row, 1)) * extents.y +
                 std::fabs(mat(row, 2)) * extents.z;
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Six digits leave alpha at 255, so "#FF8000" is opaque.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        auto [ptr, ec] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, bytes[i], 16);
        // from_chars stops at the first bad character and still succeeds on "1g", so the end
        // pointer is checked too.
        if (ec != std::errc() || ptr != hex.data() + 2 * i + 2) return std::nullopt;
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// Hue is a fraction of a turn and wraps, so 1.25 equals 0.25. That becomes 1.5: sector 1, f = 0.5,
// and with s = v = 1 the color is (0.5, 1, 0).
Color Color::HSV(float h, float s, float v, float a) {
    h = Mathf::Repeat(h, 1.0f) * 6.0f;
    int i = Mathf::Clamp(static_cast<int>(std::floor(h)), 0, 5);
    float f = h - static_cast<float>(i);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
    case 0:
        return {v, t, p, a};
    case 1:
        return {q, v, p, a};
    case 2:
        return {p, v, t, a};
    case 3:
        return {p, q, v, a};
    case 4:
        return {t, p, v, a};
    default:
        return {v, p, q, a};
    }
}

// Red takes the lowest byte and alpha the highest, so opaque red is 0xFF0000FF. Clamping first
// keeps a channel from spilling into its neighbour.
uint32_t Color::ToRGBA32() const {
    auto byte = [](float c) { return static_cast<uint32_t>(Mathf::RoundToInt(Mathf::Clamp01(c) * 255.0f)); };
    return byte(r) | (byte(g) << 8) | (byte(b) << 16) | (byte(a) << 24);
}

} // namespace Engine
