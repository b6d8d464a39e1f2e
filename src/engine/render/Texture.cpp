/*
 * Edits made through SetPixels and SetFace touch only CPU memory and set a dirty flag. GpuName
 * does the GL work: it creates the object when there is none, uploads what is waiting and returns
 * the name. Each object also keeps the context generation its name was made in. Once GpuContext no
 * longer owns that generation, GpuName drops the old name and builds a new object, and the
 * destructor leaves the name alone. GpuName binds the texture on the active unit, so callers must
 * expect that binding to change.
 */
#include "engine/render/Texture.h"
#include "engine/render/gpu/Gl.h"
#include "engine/render/gpu/GpuContext.h"
#include "engine/render/gpu/RenderLog.h"

#include <algorithm>

namespace Engine {

namespace {

// RGBA16F holds four half floats of 2 bytes each, hence 8.
int BytesPerPixel(Texture::Formats format) {
    switch (format) {
    case Texture::Formats::R8:
        return 1;
    case Texture::Formats::RGBA16F:
        return 8;
    default:
        return 4;
    }
}

// GL ES accepts only certain combinations of these three values, so they are chosen together;
// changing one alone can make the upload fail.
void FormatOf(Texture::Formats format, GLenum& internal, GLenum& layout, GLenum& type) {
    switch (format) {
    case Texture::Formats::R8:
        internal = GL_R8, layout = GL_RED, type = GL_UNSIGNED_BYTE;
        break;
    case Texture::Formats::RGBA16F:
        internal = GL_RGBA16F, layout = GL_RGBA, type = GL_HALF_FLOAT;
        break;
    case Texture::Formats::Depth24:
        internal = GL_DEPTH_COMPONENT24, layout = GL_DEPTH_COMPONENT, type = GL_UNSIGNED_INT;
        break;
    default:
        internal = GL_RGBA8, layout = GL_RGBA, type = GL_UNSIGNED_BYTE;
        break;
    }
}

void ApplySampling(Texture::Filters filter, Texture::WrapModes wrap, bool hasMips) {
    GLint mag = filter == Texture::Filters::Point ? GL_NEAREST : GL_LINEAR;
    GLint min = mag;
    // A mipmapped filter on a texture without a full mip chain makes it incomplete, and it would
    // sample as black, so Trilinear then falls back to plain linear.
    if (filter == Texture::Filters::Trilinear && hasMips) min = GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    GLint w = wrap == Texture::WrapModes::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
}

} // namespace

Texture::Texture(int width, int height, Formats format)
    : mWidth(std::max(1, width)), mHeight(std::max(1, height)), mFormat(format) {
    // Only these two formats get a CPU copy, filled with zeros: a 4x2 texture takes 8 bytes as R8
    // and 32 as RGBA8. The others get their storage in GpuName, without initial data.
    if (format == Formats::RGBA8 || format == Formats::R8)
        mPixels.assign(size_t(mWidth) * mHeight * BytesPerPixel(format), 0);
    else
        mGpuOnly = true;
}

Texture::Texture(const Image& image) : Texture(image.Width, image.Height, Formats::RGBA8) {
    // Uploads read exactly width x height x 4 bytes from mPixels, so an image of any other length
    // is not taken and the zeros stay.
    if (image.Pixels.size() == mPixels.size()) mPixels = image.Pixels;
}

Texture::~Texture() {
    // GL names are only meaningful in the context that made them; in a later one the same number
    // may belong to another object.
    if (mName && GpuContext::Owns(mGeneration)) glDeleteTextures(1, &mName);
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    auto image = Image::Load(path);
    if (!image) return nullptr;
    auto texture = std::make_shared<Texture>(*image);
    texture->Name = path;
    return texture;
}

void Texture::SetPixels(int x, int y, int width, int height, std::span<const uint8_t> pixels) {
    if (mGpuOnly) {
        RenderLog::Warning("texture {} lives on the GPU only; its pixels cannot be set", Name);
        return;
    }
    int bpp = BytesPerPixel(mFormat);
    // Checked before the first row is copied, so short input changes nothing. The count covers the
    // whole region, including pixels that clipping will skip.
    if (pixels.size() < size_t(width) * height * bpp) {
        RenderLog::Warning("texture {}: {} bytes given for a {}x{} region", Name, pixels.size(), width,
                           height);
        return;
    }
    for (int row = 0; row < height; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= mHeight) continue;
        // Clips the row to [x0, x1) and skips the same number of source pixels. With x = -2, width
        // = 5 and a texture 8 wide, x0 = 0 and x1 = 3, so 3 pixels are copied, starting at source
        // pixel 2.
        int x0 = std::max(x, 0), x1 = std::min(x + width, mWidth);
        if (x0 >= x1) continue;
        std::memcpy(&mPixels[(size_t(ty) * mWidth + x0) * bpp],
                    &pixels[(size_t(row) * width + (x0 - x)) * bpp], size_t(x1 - x0) * bpp);
    }
    // Several edits before the next GpuName cost one upload, which sends the whole texture and not
    // just the region.
    mDirty = true;
    ++mVersion;
}

unsigned Texture::GpuName() {
    // 0 is GL's "no texture". The dirty flag is left as it is, so waiting pixels still go up once
    // a context exists.
    if (!GpuContext::Alive()) return 0;
    if (mName && !GpuContext::Owns(mGeneration)) mName = 0, mDirty = true;
    GLenum internal, layout, type;
    FormatOf(mFormat, internal, layout, type);
    if (Srgb && mFormat == Formats::RGBA8) internal = GL_SRGB8_ALPHA8;
    bool fresh = mName == 0;
    if (fresh) {
        glGenTextures(1, &mName);
        mGeneration = GpuContext::Generation();
    }
    glBindTexture(GL_TEXTURE_2D, mName);
    bool hasMips = Filter == Filters::Trilinear && !mGpuOnly;
    // GPU-only storage is specified once per name; doing it again would throw away what was drawn
    // into it, so mDirty alone does not lead here for such textures.
    if (fresh || (mDirty && !mGpuOnly)) {
        // Pixels are stored top row first; GL's first row is the bottom, so uv (0, 0) is the top-left
        // of the picture. Quad and mesh texture coordinates follow that rule.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Rows are stored without padding. Under GL's default alignment of 4, a 3-pixel R8 row
        // would be read as 4 bytes and the picture would skew, hence the alignment of 1.
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(internal), mWidth, mHeight, 0, layout, type,
                     mGpuOnly ? nullptr : mPixels.data());
        if (mFormat == Formats::R8) {
            // Single-channel atlases read as white with coverage in alpha.
            GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
        }
        // The upload replaces level 0 only, so the smaller levels must be rebuilt or they would
        // keep showing the old pixels.
        if (hasMips) glGenerateMipmap(GL_TEXTURE_2D);
        mDirty = false;
        ApplySampling(Filter, Wrap, hasMips);
        mAppliedFilter = Filter;
        mAppliedWrap = Wrap;
    } else if (mAppliedFilter != Filter || mAppliedWrap != Wrap) {
        ApplySampling(Filter, Wrap, hasMips);
        mAppliedFilter = Filter;
        mAppliedWrap = Wrap;
    }
    return mName;
}

Cubemap::Cubemap(int size) : mSize(std::max(1, size)), mFaces(6) {}

Cubemap::~Cubemap() {
    if (mName && GpuContext::Owns(mGeneration)) glDeleteTextures(1, &mName);
}

// Counts halvings down to 1, rounding down: size 128 gives 8 levels, size 6 gives 3 (6, 3, 1).
int Cubemap::MipCount() const {
    int count = 1;
    for (int s = mSize; s > 1; s /= 2)
        ++count;
    return count;
}

void Cubemap::SetFace(int face, const Image& image) {
    if (face < 0 || face >= 6 || image.Width != mSize || image.Height != mSize) {
        RenderLog::Warning("cubemap {}: face {} of {}x{} does not fit size {}", Name, face, image.Width,
                           image.Height, mSize);
        return;
    }
    mFaces[face] = image;
    mDirty = true;
    mReady = std::all_of(mFaces.begin(), mFaces.end(), [&](const Image& f) { return f.Width == mSize; });
}

unsigned Cubemap::GpuName() {
    if (!GpuContext::Alive()) return 0;
    if (mName && !GpuContext::Owns(mGeneration)) mName = 0, mDirty = true;
    if (mName == 0) {
        glGenTextures(1, &mName);
        mGeneration = GpuContext::Generation();
        glBindTexture(GL_TEXTURE_CUBE_MAP, mName);
        int mips = MipCount();
        // Pictures upload as 8-bit; probes draw in half floats where the driver allows.
        bool fromImages =
            std::any_of(mFaces.begin(), mFaces.end(), [](const Image& f) { return f.Width > 0; });
        GLenum storage = fromImages || !GpuContext::FloatTargets ? GL_RGBA8 : GL_RGBA16F;
        // This storage is immutable: its format and level count stay fixed for the life of the
        // name, so the faces present at this moment decide the format.
        glTexStorage2D(GL_TEXTURE_CUBE_MAP, mips, storage, mSize, mSize);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_CUBE_MAP, mName);
    // mDirty starts false, so a cubemap filled only by a probe skips this on first use, and mip
    // generation does not overwrite the levels the probe drew.
    if (mDirty) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (int f = 0; f < 6; ++f)
            if (mFaces[f].Width == mSize)
                glTexSubImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, 0, 0, mSize, mSize, GL_RGBA,
                                GL_UNSIGNED_BYTE, mFaces[f].Pixels.data());
        glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
        mDirty = false;
    }
    return mName;
}

} // namespace Engine
