/*
 * Draws an immediate-mode panel: widgets keep no objects, and each call draws its row and, for a
 * control, answers at once whether the user worked it. The order per frame is SetPointer, Begin,
 * the rows from top to bottom, End. A press is remembered across frames by row number in
 * mActiveRow, so the same rows should come in the same order while the pointer is held. Y grows
 * upwards, and mCursor moves down from the top as NextRow hands out rows.
 */
#include "engine/render/DebugPanel.h"

#include <cstddef>
#include <vector>

#include <fmt/format.h>
#include <stb_easy_font.h>

namespace Engine {

namespace {
constexpr float kRowPadding = 4;
constexpr float kFontHeight = 8; // font pixels per line of the built-in font
} // namespace

void DebugPanel::SetPointer(Vector2 position, bool down) {
    mPointer = position;
    // Edges come from comparing with the previous call, so this wants one call per frame: a second
    // with the same state would clear mPressed and mReleased.
    mWasDown = mDown;
    mDown = down;
    mPressed = mDown && !mWasDown;
    mReleased = !mDown && mWasDown;
}

namespace {
/// The font reads NUL-terminated text; one reused buffer keeps drawing free of allocations.
char* Terminated(std::string_view text) {
    static thread_local std::string buffer;
    buffer.assign(text);
    // The pointer is good until the next call on this thread.
    return buffer.data();
}
} // namespace

float DebugPanel::TextWidth(std::string_view text) const {
    return float(stb_easy_font_width(Terminated(text))) * Scale;
}

void DebugPanel::DrawText(float x, float top, std::string_view text, Color color) {
    // The font gives quads in its own pixels with y down from the top of the line.
    static thread_local std::vector<char> buffer(size_t{64} * 1024);
    // A quad takes four 16-byte vertices, so 64 KiB holds 1024 quads; the font stops writing when
    // the buffer is full.
    int quads = stb_easy_font_print(0, 0, Terminated(text), nullptr, buffer.data(), int(buffer.size()));
    struct FontVertex {
        float X, Y, Z;
        unsigned char Rgba[4];
    };
    auto* vertices = reinterpret_cast<const FontVertex*>(buffer.data());
    for (int q = 0; q < quads; ++q) {
        const FontVertex* v = &vertices[std::ptrdiff_t{q} * 4];
        // Corners 0 and 2 are opposite. Font y points down, so y1 becomes the bottom edge: with
        // top 100 and Scale 2, font y from 1 to 3 gives a rectangle from 94 to 98.
        float x0 = v[0].X, y0 = v[0].Y, x1 = v[2].X, y1 = v[2].Y;
        PixelRect r{x + x0 * Scale, top - y1 * Scale, (x1 - x0) * Scale, (y1 - y0) * Scale};
        mBatcher->DrawRect(r, color);
    }
}

void DebugPanel::Begin(QuadBatcher& batcher, float x, float top, float width, std::string_view title) {
    // Set first because NextRow and DrawText draw through it.
    mBatcher = &batcher;
    mX = x, mTop = top, mWidth = width;
    mRow = 0;
    mCursor = top;
    PixelRect header = NextRow(kFontHeight * Scale + 2 * kRowPadding);
    QuadBatcher::Quad quad;
    quad.Rect = header;
    quad.SetColor(Accent);
    quad.CornerRadius = 4;
    batcher.Draw(quad);
    DrawText(header.X + kRowPadding, header.YMax() - kRowPadding, title, Text);
}

PixelRect DebugPanel::NextRow(float height) {
    PixelRect r{mX, mCursor - height, mWidth, height};
    QuadBatcher::Quad quad;
    quad.Rect = r;
    quad.SetColor(Background);
    mBatcher->Draw(quad);
    mCursor -= height;
    // Counted before returning, so a widget reads its own number in mRow: the title is 1, the
    // first widget 2.
    ++mRow;
    return r;
}

bool DebugPanel::Hovered(const PixelRect& r) const {
    return mPointer.x >= r.X && mPointer.x <= r.XMax() && mPointer.y >= r.Y && mPointer.y <= r.YMax();
}

void DebugPanel::Label(std::string_view text) {
    PixelRect row = NextRow(kFontHeight * Scale + 2 * kRowPadding);
    DrawText(row.X + kRowPadding, row.YMax() - kRowPadding, text, Text);
}

bool DebugPanel::Button(std::string_view text) {
    PixelRect row = NextRow(kFontHeight * Scale + 4 * kRowPadding);
    PixelRect face{row.X + kRowPadding, row.Y + kRowPadding, row.Width - 2 * kRowPadding,
                   row.Height - 2 * kRowPadding};
    bool hovered = Hovered(face);
    if (hovered && mPressed) mActiveRow = mRow;
    QuadBatcher::Quad quad;
    quad.Rect = face;
    quad.SetColor(hovered ? Accent : Color(0.14f, 0.16f, 0.27f));
    quad.CornerRadius = 3;
    quad.Slant = 0.15f;
    mBatcher->Draw(quad);
    DrawText(face.X + 2 * kRowPadding, face.YMax() - kRowPadding, text, Text);
    // A click needs press and release on the same button. End clears mActiveRow after this test,
    // so the row is still known in the frame of the release.
    return hovered && mReleased && mActiveRow == mRow;
}

bool DebugPanel::Toggle(std::string_view text, bool& value) {
    PixelRect row = NextRow(kFontHeight * Scale + 2 * kRowPadding);
    float box = row.Height - 2 * kRowPadding;
    PixelRect check{row.X + kRowPadding, row.Y + kRowPadding, box, box};
    QuadBatcher::Quad quad;
    quad.Rect = check;
    quad.SetColor(value ? Accent : Color(0.14f, 0.16f, 0.27f));
    quad.CornerRadius = 2;
    mBatcher->Draw(quad);
    DrawText(check.XMax() + 2 * kRowPadding, row.YMax() - kRowPadding, text, Text);
    // Acts on the press, with no wait for the release.
    bool clicked = Hovered(row) && mPressed;
    if (clicked) value = !value;
    return clicked;
}

bool DebugPanel::Slider(std::string_view text, float& value, float min, float max) {
    PixelRect row = NextRow(2 * (kFontHeight * Scale) + 3 * kRowPadding);
    static thread_local fmt::memory_buffer caption;
    caption.clear();
    fmt::format_to(std::back_inserter(caption), "{} {:.3g}", text, value);
    DrawText(row.X + kRowPadding, row.YMax() - kRowPadding, std::string_view(caption.data(), caption.size()),
             Text);
    PixelRect track{row.X + kRowPadding, row.Y + kRowPadding, row.Width - 2 * kRowPadding,
                    kFontHeight * Scale * 0.6f};
    if (Hovered(row) && mPressed) mActiveRow = mRow;
    bool changed = false;
    // Tests the owning row and not hover, so a drag goes on when the pointer leaves the row. On a
    // track starting at x = 100 and 200 wide, a pointer at 150 gives t = 0.25, which is 2.5
    // between 0 and 10; beyond the ends t is clamped. The width test keeps the division from a
    // zero divisor.
    if (mDown && mActiveRow == mRow && max > min && track.Width > 0) {
        float t = Mathf::Clamp01((mPointer.x - track.X) / track.Width);
        float v = Mathf::LerpUnclamped(min, max, t);
        changed = v != value;
        value = v;
    }
    float t = max > min ? Mathf::InverseLerp(min, max, value) : 0.0f;
    mBatcher->DrawRect(track, Color(0.14f, 0.16f, 0.27f));
    mBatcher->DrawRect({track.X, track.Y, track.Width * t, track.Height}, Accent);
    return changed;
}

void DebugPanel::End() {
    // A press belongs to its row until the pointer is let go.
    if (!mDown) mActiveRow = -1;
    mBatcher = nullptr;
}

} // namespace Engine
