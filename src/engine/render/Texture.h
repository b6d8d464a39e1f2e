/// A 2D texture: pixels kept on the CPU and uploaded when first drawn or after a change, or a
/// GPU-only surface that a render target draws into.
#pragma once

#include "engine/render/Image.h"

#include <memory>
#include <span>
#include <string>

namespace Engine {

class Texture {
public:
    enum class Formats { RGBA8, R8, RGBA16F, Depth24 };
    enum class Filters { Point, Bilinear, Trilinear };
    enum class WrapModes { Repeat, Clamp };

    std::string Name;
    Filters Filter = Filters::Bilinear;
    WrapModes Wrap = WrapModes::Clamp;
    /// Colours stored as sRGB (pictures used as surface colour in the lit world), turned linear
    /// when sampled. Leave off for UI pictures, which are drawn as stored. Set before first use.
    bool Srgb = false;

    Texture(int width, int height, Formats format = Formats::RGBA8);
    explicit Texture(const Image& image);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Loads a picture file; none (with a log line) when it cannot be read.
    static std::shared_ptr<Texture> Load(const std::string& path);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    Formats Format() const { return mFormat; }

    /// Replaces a region of the CPU copy (bytes per pixel by format, rows from the top) and marks
    /// it for upload. A region outside the texture is clipped.
    void SetPixels(int x, int y, int width, int height, std::span<const uint8_t> pixels);
    void SetPixels(const Image& image) { SetPixels(0, 0, image.Width, image.Height, image.Pixels); }
    std::span<const uint8_t> Pixels() const { return mPixels; }
    /// Drops the CPU copy; the texture then lives only on the GPU (render targets, baked data).
    void MakeGpuOnly() { mGpuOnly = true; }

    /// The GL name, uploading first when needed. Needs a current context.
    unsigned GpuName();
    /// Increases on every change of pixels, so caches that sample this texture know to refresh.
    uint32_t Version() const { return mVersion; }

private:
    int mWidth, mHeight;
    Formats mFormat;
    std::vector<uint8_t> mPixels;
    bool mGpuOnly = false;
    bool mDirty = true;
    uint32_t mVersion = 1;
    unsigned mName = 0;
    uint32_t mGeneration = 0;
    Filters mAppliedFilter = Filters::Bilinear;
    WrapModes mAppliedWrap = WrapModes::Clamp;
};

/// Six square faces for reflections and sky lookups; filled by a reflection probe or from six
/// images in the GL face order +x, −x, +y, −y, +z, −z.
class Cubemap {
public:
    std::string Name;

    explicit Cubemap(int size);
    ~Cubemap();
    Cubemap(const Cubemap&) = delete;
    Cubemap& operator=(const Cubemap&) = delete;

    int Size() const { return mSize; }
    /// Number of mip levels that a rendered cubemap fills, for blurrier rough reflections.
    int MipCount() const;
    /// Fills one face from an RGBA8 picture of Size × Size; anything else is logged and ignored.
    void SetFace(int face, const Image& image);
    unsigned GpuName();
    /// True once a probe has drawn into it or every face was given.
    bool Ready() const { return mReady; }
    void MarkRendered() { mReady = true; }

private:
    int mSize;
    std::vector<Image> mFaces;
    bool mDirty = false;
    bool mReady = false;
    unsigned mName = 0;
    uint32_t mGeneration = 0;
};

} // namespace Engine
