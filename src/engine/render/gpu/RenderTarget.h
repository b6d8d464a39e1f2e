/// An off-screen surface to draw into: a colour texture with depth, optionally multisampled and
/// resolved into the texture when drawing ends.
#pragma once

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

#include <memory>

namespace Engine {

class RenderTarget {
public:
    struct Options {
        Texture::Formats ColorFormat = Texture::Formats::RGBA8;
        bool Depth = true;
        bool DepthTexture = false; ///< Depth readable by shaders (shadow maps); no colour then.
        int Samples = 1;           ///< Above 1: multisampled, resolved by Resolve().
    };

    RenderTarget(int width, int height, Options options);
    RenderTarget(int width, int height) : RenderTarget(width, height, Options{}) {}
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// What a cache asked for when it made this target (it may have been given less).
    Options Asked;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    int Samples() const { return mSamples; }
    /// The resolved colour (or depth for a depth-only target), for sampling in later passes.
    Texture& ColorTexture() { return *mColor; }
    Texture* DepthTexture() { return mDepthTexture.get(); }

    /// Binds for drawing and sets the viewport to the whole target.
    void Bind();
    /// Copies the multisampled picture into the colour texture; nothing for a single-sample target.
    void Resolve();
    /// Reads the resolved colour back, top row first.
    Image ReadPixels();

    /// Binds the window's own framebuffer.
    static void BindDefault(int width, int height);

private:
    int mWidth, mHeight, mSamples;
    Options mOptions;
    std::unique_ptr<Texture> mColor;
    std::unique_ptr<Texture> mDepthTexture;
    unsigned mFramebuffer = 0;        ///< Draws here (the multisampled one when sampling).
    unsigned mResolveFramebuffer = 0; ///< Holds the colour texture when multisampled.
    unsigned mColorBuffer = 0, mDepthBuffer = 0;
    uint32_t mGeneration = 0;
};

/// Reads the currently bound framebuffer's pixels back, top row first.
Image ReadFramebuffer(int width, int height);

} // namespace Engine
