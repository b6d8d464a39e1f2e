/*
 * Keeps one program-wide list of timed lines; Ray, Box and Cross all reduce to calls of Line. Each
 * frame, CollectInto has to copy the lines out before Advance ages them: the other way round,
 * lines with duration 0 would vanish undrawn.
 */
#include "engine/render/DebugDraw.h"

namespace Engine {

namespace {

struct TimedLine {
    DebugLineVertex From, To;
    float Remaining; ///< Seconds; 0 means the next frame only.
};

std::vector<TimedLine>& Lines() {
    static std::vector<TimedLine> lines;
    return lines;
}

} // namespace

void DebugDraw::Line(Vector3 from, Vector3 to, Color color, float duration) {
    if (!Enabled) return;
    // A negative duration counts as 0.
    Lines().push_back({{from, color}, {to, color}, std::max(duration, 0.0f)});
}

void DebugDraw::Ray(Vector3 origin, Vector3 direction, Color color, float duration) {
    Line(origin, origin + direction, color, duration);
}

void DebugDraw::Box(const Bounds& box, Color color, float duration) {
    Vector3 a = box.Min(), b = box.Max();
    // Corners 0 to 3 go round the bottom; 4 to 7 sit above them in the same order.
    Vector3 c[8] = {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, a.y, b.z}, {a.x, a.y, b.z},
                    {a.x, b.y, a.z}, {b.x, b.y, a.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}};
    // Each pass draws a bottom, a top and an upright edge, 12 in all; k = 3 closes the rings with
    // 3 to 0 and 7 to 4.
    for (int k = 0; k < 4; ++k) {
        Line(c[k], c[(k + 1) % 4], color, duration);
        Line(c[k + 4], c[(k + 1) % 4 + 4], color, duration);
        Line(c[k], c[k + 4], color, duration);
    }
}

void DebugDraw::Cross(Vector3 at, float size, Color color, float duration) {
    float h = size * 0.5f;
    Line(at - Vector3(h, 0, 0), at + Vector3(h, 0, 0), color, duration);
    Line(at - Vector3(0, h, 0), at + Vector3(0, h, 0), color, duration);
    Line(at - Vector3(0, 0, h), at + Vector3(0, 0, h), color, duration);
}

void DebugDraw::CollectInto(std::vector<DebugLineVertex>& lines) {
    for (const TimedLine& line : Lines()) {
        lines.push_back(line.From);
        lines.push_back(line.To);
    }
}

void DebugDraw::Advance(float deltaTime) {
    auto& lines = Lines();
    for (TimedLine& line : lines)
        line.Remaining -= deltaTime;
    // A line given 0.05 s and aged in steps of 0.02 s is dropped at the third call.
    std::erase_if(lines, [](const TimedLine& l) { return l.Remaining <= 0; });
}

void DebugDraw::Clear() {
    Lines().clear();
}

size_t DebugDraw::LineCount() {
    return Lines().size();
}

} // namespace Engine
