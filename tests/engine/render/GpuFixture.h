// A hidden window with a GL ES 3.0 context shared by every test of a suite that reads pixels.
#pragma once

#include "engine/render/Window.h"
#include "engine/render/pipeline/Renderer.h"

#include <gtest/gtest.h>

namespace Engine::Testing {

class GpuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Window::Options options;
        options.Hidden = true;
        options.Width = 64;
        options.Height = 64;
        sWindow = Window::Open(options);
        sRenderer = std::make_unique<Renderer>();
    }
    static void TearDownTestSuite() {
        sRenderer.reset();
        sWindow.reset();
    }

    static inline std::unique_ptr<Window> sWindow;
    static inline std::unique_ptr<Renderer> sRenderer;
};

/// Mean brightness (0..1) of a square of pixels around (x, y), rows from the top.
inline float Brightness(const Image& image, int x, int y, int radius = 2) {
    float sum = 0;
    int n = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            Color c = image.GetPixel(std::clamp(x + dx, 0, image.Width - 1),
                                     std::clamp(y + dy, 0, image.Height - 1));
            sum += (c.r + c.g + c.b) / 3.0f;
            ++n;
        }
    return sum / float(n);
}

} // namespace Engine::Testing
