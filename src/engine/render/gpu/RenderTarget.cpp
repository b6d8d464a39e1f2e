/*
 * Wraps GL framebuffers for off-screen drawing, with read-back into an Image. The constructor
 * picks one of three layouts: depth texture alone, colour texture drawn directly, or multisampled
 * renderbuffers plus a second framebuffer that holds the colour texture. Callers Bind(), draw,
 * then Resolve() before sampling the colour, because a multisampled picture reaches the texture
 * through that copy. GL names are tied to the context generation they were made in, which the
 * destructor checks.
 */
#include "engine/render/gpu/RenderTarget.h"
#include "engine/render/gpu/Gl.h"
#include "engine/render/gpu/GpuContext.h"
#include "engine/render/gpu/RenderLog.h"

#include <stdexcept>

namespace Engine {

// Sizes and sample counts below 1 are raised to 1, so a request for 0x0 makes a 1x1 target.
RenderTarget::RenderTarget(int width, int height, Options options)
    : mWidth(std::max(1, width)), mHeight(std::max(1, height)), mSamples(std::max(1, options.Samples)),
      mOptions(options) {
    Asked = options;
    if (!GpuContext::Alive()) throw std::runtime_error("a render target needs a GL context");
    mGeneration = GpuContext::Generation();
    // Float formats may allow fewer samples than GL_MAX_SAMPLES: ask for the format itself.
    GLint maxSamples = 1;
    GLenum sampled = options.ColorFormat == Texture::Formats::RGBA16F ? GL_RGBA16F : GL_RGBA8;
    glGetInternalformativ(GL_RENDERBUFFER, sampled, GL_SAMPLES, 1, &maxSamples);
    // The format's limit caps the request: asking for 8 samples where the format allows 4 gives 4.
    // Samples() reports this final number, while Asked keeps the 8.
    mSamples = std::min(mSamples, std::max(1, int(maxSamples)));
    if (options.DepthTexture) mSamples = 1;

    glGenFramebuffers(1, &mFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    if (options.DepthTexture) {
        mDepthTexture = std::make_unique<Texture>(mWidth, mHeight, Texture::Formats::Depth24);
        unsigned depth = mDepthTexture->GpuName();
        // These calls act on the texture bound to GL_TEXTURE_2D, so they rely on GpuName() leaving
        // the new depth texture bound. Compare mode makes a shader lookup return the result of
        // reference <= stored depth, and linear filtering blends neighbouring results.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
        // With no colour attachment, drawing and reading colour are both switched off for this
        // framebuffer.
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        mColor = std::make_unique<Texture>(1, 1, Texture::Formats::RGBA8);
    } else {
        mColor = std::make_unique<Texture>(mWidth, mHeight, options.ColorFormat);
        mColor->MakeGpuOnly();
        unsigned color = mColor->GpuName();
        GLenum internal = options.ColorFormat == Texture::Formats::RGBA16F ? GL_RGBA16F : GL_RGBA8;
        // Multisampled drawing goes into a renderbuffer, and the texture hangs on a second
        // framebuffer. The first one is bound again afterwards because the depth attachment and
        // the completeness check below act on the bound framebuffer.
        if (mSamples > 1) {
            glGenRenderbuffers(1, &mColorBuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, mColorBuffer);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, mSamples, internal, mWidth, mHeight);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColorBuffer);
            glGenFramebuffers(1, &mResolveFramebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, mResolveFramebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
            glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
        } else {
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        }
        if (options.Depth) {
            glGenRenderbuffers(1, &mDepthBuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, mDepthBuffer);
            // Depth must have the same sample count as colour, or the framebuffer is incomplete.
            if (mSamples > 1)
                glRenderbufferStorageMultisample(GL_RENDERBUFFER, mSamples, GL_DEPTH_COMPONENT24, mWidth,
                                                 mHeight);
            else
                glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, mWidth, mHeight);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepthBuffer);
        }
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error(
            fmt::format("render target {}x{} is incomplete (0x{:04x})", mWidth, mHeight, unsigned(status)));
}

RenderTarget::~RenderTarget() {
    // After the context is lost or replaced, these numbers may name other objects, so nothing is
    // deleted.
    if (!GpuContext::Owns(mGeneration)) return;
    if (mFramebuffer) glDeleteFramebuffers(1, &mFramebuffer);
    if (mResolveFramebuffer) glDeleteFramebuffers(1, &mResolveFramebuffer);
    if (mColorBuffer) glDeleteRenderbuffers(1, &mColorBuffer);
    if (mDepthBuffer) glDeleteRenderbuffers(1, &mDepthBuffer);
}

void RenderTarget::Bind() {
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glViewport(0, 0, mWidth, mHeight);
}

void RenderTarget::Resolve() {
    if (mSamples <= 1) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mResolveFramebuffer);
    // A multisample resolve needs equal source and destination rectangles. Depth is not copied.
    glBlitFramebuffer(0, 0, mWidth, mHeight, 0, 0, mWidth, mHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image RenderTarget::ReadPixels() {
    Resolve();
    // glReadPixels cannot read a multisampled framebuffer, so the resolved one is bound in that
    // case.
    glBindFramebuffer(GL_FRAMEBUFFER, mSamples > 1 ? mResolveFramebuffer : mFramebuffer);
    Image image = ReadFramebuffer(mWidth, mHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

void RenderTarget::BindDefault(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

Image ReadFramebuffer(int width, int height) {
    Image image(width, height);
    // Rows follow each other without padding, matching the image's pixel array.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels.data());
    // GL returns the bottom row first.
    image.FlipVertically();
    return image;
}

} // namespace Engine
