/*
 * Draws the tier, trophy and mission icons from simple shapes and returns them as square images.
 * Each public function makes its own Canvas, paints on it from back to front and ends with Finish,
 * which averages the samples down to pixels. The shapes all go through Canvas::Fill, which blends
 * each new one over what is already there, so the order of the drawing calls decides what hides
 * what.
 */
#include "tools/PictureIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace Tandor::Tools {

namespace {

// A place in the 100-unit space, with y growing downwards.
struct Point {
    float x = 0;
    float y = 0;
};

// Takes 0xRRGGBB; each cast keeps the low byte, so 0x0B1020 gives 11, 16, 32.
Engine::Color Hex(uint32_t rgb) {
    return Engine::Color::FromBytes(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
}

// The palette of the menus.
const Engine::Color kInk = Hex(0x0B1020);
const Engine::Color kRaised = Hex(0x222B4A);
const Engine::Color kLine = Hex(0x36416B);
const Engine::Color kText = Hex(0xF4F6FC);
const Engine::Color kMuted = Hex(0x97A3C7);
const Engine::Color kAction = Hex(0xFF6B2C);
const Engine::Color kYou = Hex(0x35D0FF);
const Engine::Color kGood = Hex(0x3DDC97);
const Engine::Color kGold = Hex(0xFFC93C);
const Engine::Color kSilver = Hex(0xC9D3E6);
const Engine::Color kBronze = Hex(0xD08A4E);
const Engine::Color kRecord = Hex(0xA78BFA);

/// Each tier's colour, from the first up; later tiers keep the last.
Engine::Color TierColor(int rank) {
    static const std::array<Engine::Color, 4> colors = {kGood, kYou, kAction, kRecord};
    // Ranks count from 0. A negative rank gets the first colour, and 3 or more the last.
    return colors[size_t(std::clamp(rank, 0, int(colors.size()) - 1))];
}

/// A square picture drawn in a 100 × 100 space, shapes over shapes, smoothed by drawing at four
/// samples a side per pixel.
class Canvas {
public:
    // Sixteen samples a pixel, so an opaque edge has steps of 1/16 in alpha. Time and memory grow
    // with the square of this.
    static constexpr int kSamples = 4;

    Canvas() : mSide(kIconSize * kSamples), mColor(size_t(mSide) * mSide, Engine::Color::Clear()) {}

    /// Fills what `inside` holds within the box (in the 100-unit space).
    void Fill(Engine::Color color, float x0, float y0, float x1, float y1,
              const std::function<bool(float, float)>& inside) {
        // Samples per unit: a 128-pixel icon would have 512 samples a side and a scale of 5.12.
        const float scale = float(mSide) / 100.0f;
        // The box is rounded outwards and cut to the canvas, so shapes may reach past the edge
        // without writing outside the buffer. Anything `inside` would accept beyond the box is not
        // drawn.
        const int ix0 = std::max(0, int(std::floor(x0 * scale)));
        const int iy0 = std::max(0, int(std::floor(y0 * scale)));
        const int ix1 = std::min(mSide, int(std::ceil(x1 * scale)));
        const int iy1 = std::min(mSide, int(std::ceil(y1 * scale)));
        for (int y = iy0; y < iy1; ++y)
            for (int x = ix0; x < ix1; ++x) {
                // Tests the middle of the sample, hence the half.
                if (!inside((float(x) + 0.5f) / scale, (float(y) + 0.5f) / scale)) continue;
                Engine::Color& under = mColor[size_t(y) * mSide + x];
                // Straight-alpha "over".
                const float a = color.a + under.a * (1 - color.a);
                // Both layers are fully transparent here, and mix would divide by zero.
                if (a <= 0) continue;
                // Weighs each colour by its share of the resulting alpha. Half-transparent over
                // half-transparent gives a = 0.75, of which the top has 0.5 / 0.75, two thirds,
                // and the lower layer one third.
                const auto mix = [&](float top, float below) {
                    return (top * color.a + below * under.a * (1 - color.a)) / a;
                };
                under = {mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), a};
            }
    }

    void Circle(Engine::Color color, Point c, float r) {
        Fill(color, c.x - r, c.y - r, c.x + r, c.y + r,
             [=](float x, float y) { return (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y) <= r * r; });
    }

    /// A band between two radii, from angle `from` to `to` in degrees (0 points right, angles turn
    /// clockwise on screen).
    void Arc(Engine::Color color, Point c, float inner, float outer, float from, float to) {
        Fill(color, c.x - outer, c.y - outer, c.x + outer, c.y + outer, [=](float x, float y) {
            const float d2 = (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y);
            if (d2 < inner * inner || d2 > outer * outer) return false;
            float angle = std::atan2(y - c.y, x - c.x) * 180.0f / std::numbers::pi_v<float>;
            // atan2 gives -180 to 180, so the angle is raised by whole turns until it reaches
            // `from`. For an arc from 135 to 405, a point to the right goes from 0 to 360 and is
            // in, while one straight below goes from 90 to 450 and is out. Angles are never
            // lowered, so `from` should not be under -180.
            while (angle < from)
                angle += 360;
            return angle <= to;
        });
    }

    /// A filled polygon, by the even-odd rule.
    void Polygon(Engine::Color color, const std::vector<Point>& points) {
        if (points.size() < 3) return;
        float x0 = 100, y0 = 100, x1 = 0, y1 = 0;
        for (const Point& p : points) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        // Capturing by reference is enough, as Fill calls this before it returns.
        Fill(color, x0, y0, x1, y1, [&](float x, float y) {
            bool in = false;
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Point& a = points[i];
                const Point& b = points[j];
                // Counts the edges crossed to the right of the sample; an odd count is inside. The
                // two y tests differ only for an edge that spans this height, so a horizontal edge
                // never reaches the division, and a corner shared by two edges is not counted
                // twice.
                if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
            }
            return in;
        });
    }

    /// A stroke of width `w` with round ends.
    void Line(Engine::Color color, Point a, Point b, float w) {
        const float r = w * 0.5f;
        Fill(color, std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
             std::max(a.y, b.y) + r, [=](float x, float y) {
                 const float dx = b.x - a.x, dy = b.y - a.y;
                 const float len2 = dx * dx + dy * dy;
                 // The nearest point of the segment, as a fraction of its length. Clamping it to
                 // 0..1 makes the round ends: a stroke of width 12 starting at x = 14 reaches back
                 // to x = 8. When both ends coincide, t is 0 and the stroke is a dot.
                 const float t =
                     len2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0f, 1.0f) : 0;
                 const float px = a.x + dx * t - x, py = a.y + dy * t - y;
                 return px * px + py * py <= r * r;
             });
    }

    void RoundRect(Engine::Color color, float x0, float y0, float x1, float y1, float r) {
        Fill(color, x0, y0, x1, y1, [=](float x, float y) {
            // Moves the sample to the nearest point of the rectangle shrunk by r; only near a
            // corner can the distance exceed r. r must be at most half the shorter side, since
            // clamp needs its lower bound not above its upper.
            const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
            return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
        });
    }

    Engine::Image Finish() const {
        Engine::Image image(kIconSize, kIconSize);
        for (int y = 0; y < kIconSize; ++y)
            for (int x = 0; x < kIconSize; ++x) {
                float r = 0, g = 0, b = 0, a = 0;
                for (int sy = 0; sy < kSamples; ++sy) {
                    const size_t row = (size_t(y) * kSamples + size_t(sy)) * size_t(mSide);
                    for (int sx = 0; sx < kSamples; ++sx) {
                        const Engine::Color& c = mColor[row + size_t(x) * kSamples + size_t(sx)];
                        // Colours are weighted by alpha so that clear samples do not darken the
                        // edges. Eight opaque white samples and eight clear ones give white at
                        // half alpha, stored as 128.
                        r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                    }
                }
                uint8_t* out = image.At(x, y);
                const auto byte = [](float v) {
                    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
                };
                // A pixel with no coverage becomes all zeros instead of dividing by zero.
                out[0] = byte(a > 0 ? r / a : 0);
                out[1] = byte(a > 0 ? g / a : 0);
                out[2] = byte(a > 0 ? b / a : 0);
                out[3] = byte(a / float(kSamples * kSamples));
            }
        return image;
    }

private:
    // The side in samples, not pixels. Declared before mColor because the constructor sizes the
    // buffer from it.
    int mSide;
    // Samples row by row from the top, with alpha not multiplied into the colour.
    std::vector<Engine::Color> mColor;
};

// With y pointing down, growing angles turn clockwise and -90 is straight up: radius 34 round (50,
// 56) at -90 gives (50, 22).
Point OnCircle(Point c, float r, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    return {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
}

/// A five-pointed star with a point straight up: ten corners, by turns on the outer and the inner
/// circle.
std::vector<Point> Star(Point c, float outer, float inner) {
    std::vector<Point> star;
    star.reserve(10);
    for (int i = 0; i < 10; ++i)
        star.push_back(OnCircle(c, i % 2 ? inner : outer, -90.0f + 36.0f * float(i)));
    return star;
}

/// A medal on its ribbon, filling most of the square.
void Medal(Canvas& canvas, Engine::Color metal) {
    canvas.Polygon(kYou, {{30, 8}, {46, 8}, {58, 44}, {42, 44}});
    canvas.Polygon(kAction, {{70, 8}, {54, 8}, {42, 44}, {58, 44}});
    // The dark disc covers the ribbon's lower ends and leaves a rim of 4 units round the metal.
    canvas.Circle(kInk, {50, 62}, 31);
    canvas.Circle(metal, {50, 62}, 27);
    canvas.Circle(Engine::Color::Lerp(metal, kInk, 0.22f), {50, 62}, 19);
    // A star in the middle.
    canvas.Polygon(metal, Star({50, 63}, 15.0f, 6.5f));
}

/// A small chequered flag in the corner, marking one race.
void CornerFlag(Canvas& canvas) {
    // Painted after the medal, whose lower right it covers. The disc just touches the bottom of
    // the canvas.
    canvas.Circle(kInk, {78, 80}, 20);
    canvas.Circle(kRaised, {78, 80}, 17);
    canvas.Line(kText, {69, 70}, {69, 94}, 3);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            canvas.RoundRect((row + col) % 2 ? kInk : kText, 70.0f + 4.5f * float(col),
                             68.0f + 4.5f * float(row), 74.5f + 4.5f * float(col), 72.5f + 4.5f * float(row),
                             0.4f);
}

void ChequeredFlag(Canvas& canvas) {
    canvas.Line(kMuted, {24, 14}, {24, 90}, 6);
    // The cloth waves: each column of squares drops as it goes right.
    const int cols = 6, rows = 4;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            // The cloth starts at 27, the right edge of the pole. A square's right side uses the
            // next column's wave, so neighbours meet without a gap: column 0 runs from 16 down to
            // about 19.1, where column 1 begins.
            const float x0 = 27.0f + 10.0f * float(col);
            const float wave = std::sin(float(col) * 0.9f) * 4.0f;
            const float y0 = 16.0f + 10.0f * float(row) + wave;
            const float wave1 = std::sin(float(col + 1) * 0.9f) * 4.0f;
            const float y1 = 16.0f + 10.0f * float(row) + wave1;
            canvas.Polygon((row + col) % 2 ? kInk : kText,
                           {{x0, y0}, {x0 + 10, y1}, {x0 + 10, y1 + 10}, {x0, y0 + 10}});
        }
}

void CleanShield(Canvas& canvas) {
    const std::vector<Point> shield = {{50, 8}, {86, 20}, {82, 58}, {50, 92}, {18, 58}, {14, 20}};
    canvas.Polygon(kGood, shield);
    // Covers only the right half, so the shield looks folded down its middle.
    canvas.Polygon(Engine::Color::Lerp(kGood, kInk, 0.35f), {{50, 16}, {78, 26}, {75, 56}, {50, 83}});
    // The tick's two strokes share the point (45, 63), where their round ends form a smooth joint.
    canvas.Line(kText, {32, 50}, {45, 63}, 9);
    canvas.Line(kText, {45, 63}, {70, 36}, 9);
}

void Road(Canvas& canvas) {
    // The road widens from 20 units at the top to 88 at the bottom, and its edge lines from 3 to
    // 8, for depth.
    canvas.Polygon(kRaised, {{40, 10}, {60, 10}, {94, 92}, {6, 92}});
    canvas.Polygon(kLine, {{40, 10}, {43, 10}, {14, 92}, {6, 92}});
    canvas.Polygon(kLine, {{57, 10}, {60, 10}, {94, 92}, {86, 92}});
    // Dashes that widen as they come near.
    const std::array<std::array<float, 2>, 4> dashes = {{{12, 20}, {28, 40}, {50, 64}, {76, 92}}};
    for (const auto& d : dashes) {
        // The half-width follows from the height: 1.8 at y = 12 and 5.8 at y = 92.
        const float w0 = 1.2f + d[0] * 0.05f, w1 = 1.2f + d[1] * 0.05f;
        canvas.Polygon(kYou, {{50 - w0, d[0]}, {50 + w0, d[0]}, {50 + w1, d[1]}, {50 - w1, d[1]}});
    }
}

void TrackPin(Canvas& canvas) {
    // A winding course with a pin at its finish.
    canvas.Line(kLine, {14, 82}, {40, 82}, 12);
    // The band's middle radius is 18, so it meets the straights at y = 82 and y = 46, and its
    // width of 12 matches theirs. The narrower stripe below keeps the same middle radius; moving
    // one part means moving the others.
    canvas.Arc(kLine, {40, 64}, 12, 24, -90, 90);
    canvas.Line(kLine, {40, 46}, {26, 46}, 12);
    canvas.Line(kYou, {14, 82}, {40, 82}, 5);
    canvas.Arc(kYou, {40, 64}, 15.5f, 20.5f, -90, 90);
    canvas.Line(kYou, {40, 46}, {26, 46}, 5);
    canvas.Circle(kGood, {14, 82}, 6);
    canvas.Circle(kAction, {70, 30}, 20);
    // The triangle's upper corners lie inside the disc, so the two shapes read as one pin.
    canvas.Polygon(kAction, {{54, 40}, {86, 40}, {70, 66}});
    canvas.Circle(kText, {70, 30}, 8);
}

} // namespace

Engine::Image DrawTierIcon(int rank) {
    Canvas canvas;
    const Point c{50, 56};
    const Engine::Color color = TierColor(rank);
    // The dial sweeps 270 degrees, open at the bottom; each tier fills another quarter.
    constexpr float kFrom = 135, kSweep = 270;
    // Rank 0 ends at 202.5 degrees and rank 3 at 405, the full sweep.
    const float to = kFrom + kSweep * float(std::clamp(rank, 0, 3) + 1) / 4.0f;
    canvas.Circle(kInk, c, 44);
    canvas.Arc(kLine, c, 30, 40, kFrom, kFrom + kSweep);
    canvas.Arc(color, c, 30, 40, kFrom, to);
    // Drawn after both arcs, and one unit beyond them on either side, so the marks cut right
    // through the band.
    for (int tick = 0; tick <= 4; ++tick) {
        const float a = kFrom + kSweep * float(tick) / 4.0f;
        canvas.Line(kInk, OnCircle(c, 29, a), OnCircle(c, 41, a), 2.5f);
    }
    // The needle points at the end of the filled part and lies over the marks.
    canvas.Line(kText, c, OnCircle(c, 34, to), 6);
    canvas.Circle(kText, c, 8);
    canvas.Circle(color, c, 4);
    return canvas.Finish();
}

Engine::Image DrawTierReward(int rank) {
    Canvas canvas;
    const Engine::Color color = TierColor(rank);
    const Engine::Color shade = Engine::Color::Lerp(color, kInk, 0.3f);
    // Handles, cup, stem and plinth.
    canvas.Arc(shade, {26, 32}, 8, 14, 90, 270);
    canvas.Arc(shade, {74, 32}, 8, 14, -90, 90);
    canvas.Polygon(color, {{22, 14}, {78, 14}, {74, 40}, {64, 56}, {36, 56}, {26, 40}});
    canvas.Polygon(shade, {{52, 14}, {78, 14}, {74, 40}, {64, 56}, {52, 56}});
    // Overlaps the cup above and the base below by 2 units, so no gap shows.
    canvas.RoundRect(shade, 44, 54, 56, 72, 2);
    canvas.RoundRect(color, 30, 70, 70, 80, 3);
    canvas.RoundRect(kRaised, 24, 80, 76, 92, 3);
    // One star per tier on the plinth, up to four.
    const int stars = std::clamp(rank, 0, 3) + 1;
    for (int i = 0; i < stars; ++i) {
        // Centres the row on x = 50, 11 units apart: three stars stand at 39, 50 and 61.
        const float x = 50 + (float(i) - float(stars - 1) * 0.5f) * 11.0f;
        canvas.Polygon(kText, Star({x, 86}, 4.4f, 1.8f));
    }
    return canvas.Finish();
}

std::optional<Engine::Image> DrawMissionIcon(const std::string& imageId) {
    // Matches a word anywhere in the id, with case counting.
    const auto has = [&](const char* word) { return imageId.find(word) != std::string::npos; };
    Canvas canvas;
    std::optional<Engine::Color> metal;
    if (has("GoldMedal") || has("MedalsGold"))
        metal = kGold;
    else if (has("SilverMedal") || has("MedalsSilver"))
        metal = kSilver;
    else if (has("BronzeMedal") || has("MedalsBronze"))
        metal = kBronze;
    // The order of the tests matters: "CleanRaces" also contains "Races", so it is tried first,
    // and a medal's id may contain "Event", which on its own means the track pin.
    if (metal) {
        Medal(canvas, *metal);
        // A medal on one event carries that event's flag.
        if (has("Event")) CornerFlag(canvas);
    } else if (has("CleanRaces")) {
        CleanShield(canvas);
    } else if (has("Races")) {
        ChequeredFlag(canvas);
    } else if (has("Kilometers")) {
        Road(canvas);
    } else if (has("Event")) {
        TrackPin(canvas);
    } else {
        // An id with none of these words has no drawing; BakePictures then reports that a
        // hand-made picture is needed.
        return std::nullopt;
    }
    return canvas.Finish();
}

} // namespace Tandor::Tools
