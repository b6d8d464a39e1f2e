/// Draws a RenderFrame with OpenGL ES 3.0: the sun's shadow map, the graded sky, opaque then
/// blended surfaces with their lights, ambient and reflections, haze, anti-aliasing, bloom and the
/// colour grade; and fills reflection cubemaps from a point.
#pragma once

#include "engine/render/gpu/RenderTarget.h"
#include "engine/render/pipeline/RenderFrame.h"

#include <memory>

namespace Engine {

class Renderer {
public:
    struct Stats {
        int DrawCalls = 0;
        int Triangles = 0;
        int ShadowCasters = 0;
        int ProbeDrawCalls = 0; ///< Of the reflection captures made since the frame before.
    };

    /// Needs a current GL context; compiles the built-in shaders (throws when one fails).
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws into `target`, or into the window's own framebuffer of width × height when none.
    void Render(const RenderFrame& frame, RenderTarget* target, int width, int height);
    /// Draws the frame's sky and surfaces around `position` into the faces of `cubemap` (all six,
    /// or only `onlyFace` 0..5 when given), with no shadows and no post effects, then refreshes its
    /// mip levels for rough reflections.
    void RenderCubemap(const RenderFrame& frame, Vector3 position, float nearClip, float farClip,
                       Cubemap& cubemap, int onlyFace = -1);
    /// Draws everything the renderer will need once, so the first real frame does not stall.
    void WarmUp();

    const Stats& LastStats() const { return mStats; }

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
    Stats mStats;
};

} // namespace Engine
