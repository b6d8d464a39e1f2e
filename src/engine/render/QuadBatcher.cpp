/*
 * Turns quads into vertices on the CPU and sends them to GL in batches. A frame runs Begin, then
 * any clips and draws, then End: Draw clips a quad and queues four vertices, SlotFor assigns its
 * texture to one of four slots, and Flush uploads the queue and issues one draw call. GL objects
 * are made at the first flush that has something to draw, and made again when the context they
 * belong to has been replaced. Textures are held by plain pointer, so they must outlive the flush
 * that draws them.
 */
#include "engine/render/QuadBatcher.h"
#include "engine/render/Texture.h"
#include "engine/render/gpu/Gl.h"
#include "engine/render/gpu/GpuContext.h"
#include "engine/render/gpu/Shader.h"
#include "engine/render/pipeline/ShaderSources.h"
#include "engine/render/pipeline/ShaderVariants.h"

#include <cstring>

namespace Engine {

namespace {
// 16384 quads × 4 corners make 65536 vertices, so the highest index is 65535, the largest a
// uint16_t holds.
constexpr size_t kMaxQuadsPerDraw = 16384; // indices stay within 16 bits per batch
}

PixelRect PixelRect::Intersect(const PixelRect& a, const PixelRect& b) {
    float x0 = std::max(a.X, b.X), y0 = std::max(a.Y, b.Y);
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct QuadBatcher::Gpu {
    uint32_t Generation = 0;
    std::unique_ptr<ShaderVariants> Programs; ///< By how many texture slots a batch uses.
    unsigned Vao = 0, Vbo = 0, Ibo = 0;
    size_t Capacity = 0;
    ~Gpu() {
        // GL names mean something only in the context that made them; in another one the same
        // numbers could belong to other objects.
        if (!GpuContext::Owns(Generation)) return;
        if (Vao) glDeleteVertexArrays(1, &Vao);
        if (Vbo) glDeleteBuffers(1, &Vbo);
        if (Ibo) glDeleteBuffers(1, &Ibo);
    }
};

QuadBatcher::QuadBatcher() = default;
// Defined here, where Gpu is a complete type, as unique_ptr needs that to delete it.
QuadBatcher::~QuadBatcher() = default;

// Drops anything queued and not yet drawn. The counts of the last finished frame stay readable
// until End replaces them.
void QuadBatcher::Begin(int width, int height) {
    mWidth = std::max(1, width);
    mHeight = std::max(1, height);
    mVertices.clear();
    mClips.clear();
    mSlots = {};
    mDrawCalls = 0;
    mQuads = 0;
}

void QuadBatcher::PushClip(const PixelRect& rect) {
    // Each entry is already cut by those below it, so the top alone is the whole clip. Pushing (0,
    // 0, 100, 100) and then (50, 50, 100, 100) stores (50, 50, 50, 50).
    mClips.push_back(mClips.empty() ? rect : PixelRect::Intersect(mClips.back(), rect));
}

void QuadBatcher::PopClip() {
    if (!mClips.empty()) mClips.pop_back();
}

int QuadBatcher::SlotFor(Texture* texture) {
    for (int k = 0; k < int(mSlots.size()); ++k)
        if (mSlots[k] == texture) return k;
    for (int k = 0; k < int(mSlots.size()); ++k)
        if (!mSlots[k]) return mSlots[k] = texture, k;
    // All four slots hold other textures. Flush draws the queue and empties the slots, so this
    // texture starts the new batch in the first one.
    Flush();
    mSlots[0] = texture;
    return 0;
}

void QuadBatcher::DrawRect(const PixelRect& rect, Color color) {
    Quad quad;
    quad.Rect = rect;
    quad.SetColor(color);
    Draw(quad);
}

void QuadBatcher::Draw(const Quad& quad) {
    const PixelRect& full = quad.Rect;
    // Besides skipping empty quads, this protects the divisions by width and height in the corner
    // lambda.
    if (full.Width <= 0 || full.Height <= 0) return;
    bool turned = quad.Rotation != 0;
    PixelRect clip = mClips.empty() ? PixelRect{-1e9f, -1e9f, 2e9f, 2e9f} : mClips.back();
    // An upright quad is cut to the clip rectangle here, which saves the pixels outside it; a
    // turned one keeps its corners and the shader drops what lies outside.
    PixelRect r = turned ? full : PixelRect::Intersect(full, clip);
    // A turned quad has r equal to its full rectangle, so an empty clip has to be tested
    // separately.
    if (r.Width <= 0 || r.Height <= 0 || clip.Width <= 0 || clip.Height <= 0) return;
    Kinds kind = quad.Kind;
    // Without an image, a textured or glyph quad is drawn as a plain shape.
    if (kind != Kinds::Shape && !quad.Image) kind = Kinds::Shape;
    int slot = kind == Kinds::Shape ? 0 : SlotFor(quad.Image);
    if (mVertices.size() / 4 >= kMaxQuadsPerDraw) Flush();

    // Corner attributes of the clipped rectangle come from bilinear weights in the full one, so a
    // clipped quad looks exactly like the visible part of the unclipped one.
    float hx = full.Width * 0.5f, hy = full.Height * 0.5f;
    float cx = full.X + hx, cy = full.Y + hy;
    float px = full.X + full.Width * quad.Pivot.x, py = full.Y + full.Height * quad.Pivot.y;
    float angle = quad.Rotation * Mathf::Deg2Rad, cosA = std::cos(angle), sinA = std::sin(angle);
    auto corner = [&](float x, float y) {
        // With X = 100 and Width = 200, a left edge clipped to 150 gives s = 0.25, so colours and
        // u start a quarter of the way in.
        float s = (x - full.X) / full.Width, t = (y - full.Y) / full.Height; // 0..1, t upwards
        Color bottom = Color::LerpUnclamped(quad.Colors[0], quad.Colors[3], s);
        Color top = Color::LerpUnclamped(quad.Colors[1], quad.Colors[2], s);
        Color c = Color::LerpUnclamped(bottom, top, t);
        Vertex v;
        float sx = x, sy = y;
        if (turned) {
            float dx = x - px, dy = y - py;
            sx = px + dx * cosA - dy * sinA;
            sy = py + dx * sinA + dy * cosA;
        }
        v.Position[0] = sx, v.Position[1] = sy, v.Position[2] = 0;
        // Local stays unturned, measured from the centre of the full rectangle, so the shape keeps
        // its own axes whatever the rotation or clipping.
        v.Local[0] = x - cx, v.Local[1] = y - cy, v.Local[2] = float(int(kind));
        v.Color = c.ToRGBA32();
        v.Uv[0] = Mathf::LerpUnclamped(quad.Uv.x, quad.Uv.z, s);
        // t grows upwards while v grows downwards, so the bottom edge takes Uv.w and the top edge
        // Uv.y.
        v.Uv[1] = Mathf::LerpUnclamped(quad.Uv.w, quad.Uv.y, t);
        v.Half[0] = hx, v.Half[1] = hy;
        v.Shape[0] = std::max(quad.CornerRadius, 0.0f), v.Shape[1] = quad.Slant;
        v.Shape[2] = std::max(quad.OutlineWidth, 0.0f), v.Shape[3] = float(slot);
        v.Outline[0] = quad.OutlineColor.r, v.Outline[1] = quad.OutlineColor.g;
        v.Outline[2] = quad.OutlineColor.b, v.Outline[3] = quad.OutlineColor.a;
        v.Clip[0] = clip.X, v.Clip[1] = clip.Y, v.Clip[2] = clip.XMax(), v.Clip[3] = clip.YMax();
        return v;
    };
    // Bottom-left, top-left, top-right, bottom-right: the index pattern in Flush relies on this
    // order.
    mVertices.push_back(corner(r.X, r.Y));
    mVertices.push_back(corner(r.X, r.YMax()));
    mVertices.push_back(corner(r.XMax(), r.YMax()));
    mVertices.push_back(corner(r.XMax(), r.Y));
    ++mQuads;
}

void QuadBatcher::Flush() {
    // Without a context the queue is dropped rather than kept, and the slots are emptied so no
    // texture pointer lingers.
    if (mVertices.empty() || !GpuContext::Alive()) {
        mVertices.clear();
        mSlots = {};
        return;
    }
    if (mGpu && !GpuContext::Owns(mGpu->Generation)) mGpu.reset();
    if (!mGpu) {
        mGpu = std::make_unique<Gpu>();
        mGpu->Generation = GpuContext::Generation();
        mGpu->Programs = std::make_unique<ShaderVariants>(
            "Quads", ShaderSources::QuadVertex, ShaderSources::QuadFragment,
            std::vector<std::string>{"TWO_SLOTS", "FOUR_SLOTS"}, [](Shader& program) {
                // Ties each sampler u_Texture0 to u_Texture3 to the texture unit of the same
                // number, which is where the slots are bound below.
                for (int k = 0; k < 4; ++k)
                    program.Set("u_Texture" + std::to_string(k), k);
            });
        glGenVertexArrays(1, &mGpu->Vao);
        glGenBuffers(1, &mGpu->Vbo);
        glGenBuffers(1, &mGpu->Ibo);
        glBindVertexArray(mGpu->Vao);
        glBindBuffer(GL_ARRAY_BUFFER, mGpu->Vbo);
        constexpr GLsizei stride = sizeof(Vertex);
        auto attribute = [&](unsigned index, int size, GLenum type, bool normalise, size_t offset) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, size, type, normalise ? GL_TRUE : GL_FALSE, stride, (void*)offset);
        };
        attribute(0, 3, GL_FLOAT, false, offsetof(Vertex, Position));
        attribute(1, 3, GL_FLOAT, false, offsetof(Vertex, Local));
        // Normalised, so bytes 0..255 reach the shader as 0..1.
        attribute(2, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, Color));
        attribute(3, 2, GL_FLOAT, false, offsetof(Vertex, Uv));
        attribute(4, 2, GL_FLOAT, false, offsetof(Vertex, Half));
        attribute(5, 4, GL_FLOAT, false, offsetof(Vertex, Shape));
        attribute(6, 4, GL_FLOAT, false, offsetof(Vertex, Outline));
        attribute(7, 4, GL_FLOAT, false, offsetof(Vertex, Clip));
        // One index pattern for every batch: two triangles per quad.
        std::vector<uint16_t> indices(kMaxQuadsPerDraw * 6);
        for (size_t q = 0; q < kMaxQuadsPerDraw; ++q) {
            auto b = uint16_t(q * 4);
            // Quad 1 gets 4, 5, 6 and 4, 6, 7: two triangles sharing the diagonal from bottom-left
            // to top-right.
            uint16_t pattern[6] = {b, uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 3)};
            std::memcpy(&indices[q * 6], pattern, sizeof pattern);
        }
        // The vertex array remembers this index buffer because it is bound at this point, so later
        // draws bind only the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mGpu->Ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
    }
    // Slots fill from the first, so the last one in use tells how many the batch samples from.
    int used = 0;
    for (int k = 0; k < int(mSlots.size()); ++k)
        if (mSlots[k]) used = k + 1;
    // None or one texture picks variant 0, two pick 1, three or four pick 2.
    Shader& program = mGpu->Programs->Get(used > 2 ? 2u : used == 2 ? 1u : 0u);
    program.Use();
    program.Set("u_Screen", Vector2(float(mWidth), float(mHeight)));
    for (int k = 0; k < 4; ++k) {
        glActiveTexture(GL_TEXTURE0 + k);
        glBindTexture(GL_TEXTURE_2D, mSlots[k] ? mSlots[k]->GpuName() : 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(mGpu->Vao);
    glBindBuffer(GL_ARRAY_BUFFER, mGpu->Vbo);
    size_t bytes = mVertices.size() * sizeof(Vertex);
    // The buffer is reallocated only when a batch outgrows the largest so far; smaller ones
    // overwrite its start.
    if (bytes > mGpu->Capacity) {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), mVertices.data(), GL_DYNAMIC_DRAW);
        mGpu->Capacity = bytes;
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), mVertices.data());
    }
    // With no depth test, later quads cover earlier ones, so submission order is the layering.
    // This state is not restored afterwards; whoever draws next has to set its own.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE for the source so that coverage adds up: 0.5 over 0.5 gives 0.75, where
    // GL_SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawElements(GL_TRIANGLES, GLsizei(mVertices.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
    ++mDrawCalls;
    mVertices.clear();
    mSlots = {};
}

void QuadBatcher::End() {
    Flush();
    // Copied after the flush so that the final draw call is counted.
    mLastDrawCalls = mDrawCalls;
    mLastQuads = mQuads;
}

} // namespace Engine
