/// Draws the 2D layer in as few draw calls as possible: coloured, textured and shaped quads
/// (rounded or slanted rectangles with an outline, four-colour gradients) and glyphs from an atlas,
/// clipped to nested rectangles. Quads batch until a fifth texture is needed or End is called.
#pragma once

#include "engine/core/Math.h"

#include <array>
#include <memory>
#include <vector>

namespace Engine {

class Texture;

/// A rectangle in pixels; y grows upwards from the bottom of the screen.
struct PixelRect {
    float X = 0, Y = 0, Width = 0, Height = 0;
    float XMax() const { return X + Width; }
    float YMax() const { return Y + Height; }
    /// The overlap of two rectangles (zero size when they do not overlap).
    static PixelRect Intersect(const PixelRect& a, const PixelRect& b);
};

class QuadBatcher {
public:
    enum class Kinds { Shape, Textured, Glyph };

    struct Quad {
        PixelRect Rect;
        /// Bottom-left, top-left, top-right, bottom-right: one colour for a flat fill, four for a
        /// gradient.
        std::array<Color, 4> Colors{Color::White(), Color::White(), Color::White(), Color::White()};
        Kinds Kind = Kinds::Shape;
        Texture* Image = nullptr; ///< Textured and glyph quads.
        /// Texture window: (u, v) of the top-left and of the bottom-right corner, v downwards.
        Vector4 Uv{0, 0, 1, 1};
        float CornerRadius = 0; ///< Pixels.
        float Slant = 0;        ///< Pixels of x shift per pixel of height (a leaning parallelogram).
        float OutlineWidth = 0; ///< Pixels, drawn inside the edge.
        Color OutlineColor = Color::Clear();
        /// Degrees counter-clockwise about Pivot; the shape, texture and gradient turn with it.
        float Rotation = 0;
        Vector2 Pivot{0.5f, 0.5f}; ///< In the rectangle, (0, 0) bottom-left to (1, 1) top-right.

        void SetColor(Color c) { Colors = {c, c, c, c}; }
    };

    QuadBatcher();
    ~QuadBatcher();
    QuadBatcher(const QuadBatcher&) = delete;
    QuadBatcher& operator=(const QuadBatcher&) = delete;

    /// Starts a frame of 2D drawing over a target of this size; clears the clip stack.
    void Begin(int width, int height);
    /// Adds a quad, clipped to the current clip rectangle (dropped when nothing is left).
    void Draw(const Quad& quad);
    void DrawRect(const PixelRect& rect, Color color);
    /// Narrows drawing to the overlap with the current clip rectangle until the matching Pop.
    void PushClip(const PixelRect& rect);
    void PopClip();
    /// Draws what is queued. Needs a current GL context; the caller binds the target.
    void End();

    /// Draw calls issued by the last End (and flushes before it).
    int DrawCalls() const { return mLastDrawCalls; }
    int QuadCount() const { return mLastQuads; }

private:
    struct Vertex {
        float Position[3];
        float Local[3]; ///< x, y from the centre, kind
        uint32_t Color;
        float Uv[2];
        float Half[2];
        float Shape[4];   ///< radius, slant, outline width, texture slot
        float Outline[4]; ///< outline colour
        float Clip[4];    ///< x0, y0, x1, y1 in pixels; turned quads are clipped per pixel
    };
    int SlotFor(Texture* texture);
    void Flush();

    std::vector<Vertex> mVertices;
    std::vector<PixelRect> mClips;
    std::array<Texture*, 4> mSlots{};
    int mWidth = 1, mHeight = 1;
    int mDrawCalls = 0, mQuads = 0, mLastDrawCalls = 0, mLastQuads = 0;
    struct Gpu;
    std::unique_ptr<Gpu> mGpu;
};

} // namespace Engine
