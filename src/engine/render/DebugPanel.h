/// A small immediate-mode panel for debug switches and numbers: each frame the caller lists its
/// rows (labels, buttons, toggles, sliders) and reads back what the pointer did to them. Drawn
/// with the quad batcher and a built-in pixel font, so it needs no font files.
#pragma once

#include "engine/render/QuadBatcher.h"

#include <string>
#include <string_view>

namespace Engine {

class DebugPanel {
public:
    float Scale = 2.0f; ///< Pixels per font pixel.
    Color Background{0.04f, 0.06f, 0.12f, 0.85f};
    Color Text{0.96f, 0.96f, 0.99f, 1.0f};
    Color Accent{1.0f, 0.42f, 0.17f, 1.0f};

    /// The pointer in the same pixels as the batcher (y up), and whether it is held.
    void SetPointer(Vector2 position, bool down);

    /// Starts the panel with its top-left corner at (x, top) in batcher pixels.
    void Begin(QuadBatcher& batcher, float x, float top, float width, std::string_view title);
    void Label(std::string_view text);
    /// True on the frame the pointer is released over it after pressing it.
    bool Button(std::string_view text);
    /// Flips `value` when clicked; true when it changed.
    bool Toggle(std::string_view text, bool& value);
    /// Drags `value` within [min, max]; true when it changed.
    bool Slider(std::string_view text, float& value, float min, float max);
    void End();

    /// Width in pixels of `text` in the panel's font at its scale.
    float TextWidth(std::string_view text) const;

private:
    void DrawText(float x, float top, std::string_view text, Color color);
    PixelRect NextRow(float height);
    bool Hovered(const PixelRect& rect) const;

    QuadBatcher* mBatcher = nullptr;
    float mX = 0, mTop = 0, mWidth = 0, mCursor = 0;
    Vector2 mPointer;
    bool mDown = false, mWasDown = false, mPressed = false, mReleased = false;
    int mRow = 0, mActiveRow = -1;
};

} // namespace Engine
